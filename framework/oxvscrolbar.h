// The vertical scroll bar: the up button goUpBtn at the top, the down button goDownBtn at the
// bottom and the thumb Image1 between them. Its creation step keeps what the window set.
#pragma once

#include "framework/oxscrollbar.h"

namespace karvo {

class oxvscrolbar : public oxscrollbar {
    Q_OBJECT

public:
    explicit oxvscrolbar(QWidget *parent = nullptr);
    // Starts with no drag under way and valueChanged on, so that every release runs the hook;
    // runs no creation step of its parents.
    void creationStep() override;
};

} // namespace karvo
