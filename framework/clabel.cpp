// The label.
#include "framework/clabel.h"

#include "classes/conversions.h"

namespace karvo {

// Presents its caption as its value and keeps nothing in storage. A single click must land on the
// label part to run its hook, while a double click runs its own from any part.
clabel::clabel(QWidget *parent) : LabelledControl(parent, WithLabel)
{
    m_hasStorage = false;
    setLabelPassesWheel(true);
}

QVariant clabel::value() const { return captionText(); }

void clabel::setValue(const QVariant &value)
{
    if (isTextValue(value))
        setCaptionText(value.toString());
}

void clabel::partClicked(QWidget *part)
{
    if (isLabel(part))
        runHook(m_myKCCommand, part, "myKCCommand");
}


void clabel::partDoubleClicked(QWidget *) { runHook(m_myDblClick, this, "myDblClick"); }

} // namespace karvo
