// A list box without differences of its own.
#pragma once

#include "framework/clistbox.h"

namespace karvo {

class clisttype0 : public clistbox {
    Q_OBJECT

public:
    explicit clisttype0(QWidget *parent = nullptr) : clistbox(parent) {}
};

} // namespace karvo
