// The horizontal scroll bar: goLeftBtn pages towards the lower bound, goRightBtn towards the
// upper one, and the thumb Image1 moves left and right between them.
#pragma once

#include "framework/oxscrollbar.h"

namespace karvo {

class oxhscrollbar : public oxscrollbar {
    Q_OBJECT

public:
    explicit oxhscrollbar(QWidget *parent = nullptr);
    // The value model's creation step, then no drag and valueChanged off.
    void creationStep() override;
};

} // namespace karvo
