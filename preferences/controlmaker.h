// Small helpers the two dialogs build their controls with: a framework control under its name
// with its help text and storage flag, and the caption label beside it.
#pragma once

#include "framework/labelledcontrol.h"

#include <QLabel>

namespace karvo::preferences {

template <typename T>
T *makeControl(QWidget *container, const QString &name, const QString &help, bool stored)
{
    auto *control = new T(container);
    control->setObjectName(name);
    control->setProperty("hasStorage", stored);
    control->setProperty("myHelpText", help);
    return control;
}

// The framework label beside the control; an empty caption hides it.
inline void setLabelCaption(LabelledControl *control, const QString &caption)
{
    if (!control->label())
        return;
    control->label()->setText(caption);
    control->label()->setVisible(!caption.isEmpty());
}

} // namespace karvo::preferences
