// A combo box without behaviour of its own.
#pragma once

#include "framework/ccombobox.h"

namespace karvo {

class ccombotype0 : public ccombobox {
    Q_OBJECT

public:
    explicit ccombotype0(QWidget *parent = nullptr) : ccombobox(parent) {}
};

} // namespace karvo
