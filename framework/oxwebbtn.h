// The link button: a framework command button that adds nothing and opens nothing.
#pragma once

#include "framework/ccmndbtn.h"

namespace karvo {

class oxwebbtn : public ccmndbtn {
    Q_OBJECT

public:
    explicit oxwebbtn(QWidget *parent = nullptr) : ccmndbtn(parent) {}
};

} // namespace karvo
