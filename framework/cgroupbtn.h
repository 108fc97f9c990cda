// A single command button Command1 without label or hooks.
#pragma once

#include "framework/oxbase.h"

#include <QPushButton>

namespace karvo {

class cgroupbtn : public oxbase {
    Q_OBJECT

public:
    explicit cgroupbtn(QWidget *parent = nullptr);

    QPushButton *button() const { return button_; }

private:
    QPushButton *button_ = nullptr;
};

} // namespace karvo
