// A bare command button.
#include "framework/cgroupbtn.h"

#include <QHBoxLayout>

namespace karvo {

// Fills the control with one push button inside a one-pixel margin and hands it to the base class
// through adoptPart.
cgroupbtn::cgroupbtn(QWidget *parent) : oxbase(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    button_ = new QPushButton(QStringLiteral("Command1"), this);
    button_->setObjectName(QStringLiteral("Command1"));
    layout->addWidget(button_);
    adoptPart(button_, false);
}

} // namespace karvo
