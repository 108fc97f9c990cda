// The label.
#include "framework/clabel.h"

#include "classes/conversions.h"

namespace karvo {

clabel::clabel(QWidget *parent) : LabelledControl(parent, WithLabel)
{
    m_hasStorage = false;
    adoptPart(label(), true); // its wheel turns go to the wheel routing
}

void clabel::setValue(const QVariant &value)
{
    if (isTextValue(value))
        label()->setText(value.toString());
}

void clabel::partClicked(QWidget *part)
{
    if (part == label())
        runHook(m_myKCCommand, label(), "myKCCommand");
}

void clabel::partDoubleClicked(QWidget *) { runHook(m_myDblClick, this, "myDblClick"); }

} // namespace karvo
