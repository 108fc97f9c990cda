// The labelled spinner.
#include "framework/ccspinner.h"

#include "framework/incdec.h"

#include <QLineEdit>

namespace karvo {

// Holds a number in a spin area and keeps two kinds of change apart: what the area reports as
// committed goes to userChanged, while writes by code are converted and set through
// setValueByCode.
ccspinner::ccspinner(QWidget *parent) : LabelledControl(parent, WithLabel | WithStepper, QStringLiteral("Label1"))
{
    spin_ = new SpinArea(this);
    setInner(spin_, QStringLiteral("Spinner1"));
    connect(spin_, &SpinArea::committed, this, [this] { userChanged(spin_); });
}

void ccspinner::setValue(const QVariant &value) { setInnerValue(convertWrite(value)); }

// Goes by way of text, so that the number 12 and the text "12" take the same path before being
// read as type N.
void ccspinner::setInnerValue(const QVariant &value)
{
    // A text that is no number gives 0.
    spin_->setValueByCode(incdec::textToData(incdec::dataToText(value), QStringLiteral("N")).toDouble());
    spin_->update();
}

void ccspinner::selectAllText()
{
    if (m_myselectallonfocus && !spin_->shownText().isEmpty())
        spin_->selectAll();
}

void ccspinner::partFocusIn(QWidget *part, Qt::FocusReason)
{
    if (part != spin_)
        return;
    gotFocusSteps(spin_, true);
    selectAllText();
    spin_->update();
}

void ccspinner::partFocusOut(QWidget *part, Qt::FocusReason)
{
    if (part != spin_)
        return;
    spin_->interpretText(); // the typed value counts before the lost-focus hook reads it
    lostFocusSteps(spin_);
}

bool ccspinner::partKeyPress(QWidget *part, QKeyEvent *event)
{
    // Unlike a plain call, the result is passed on; keys of other parts never reach
    // familyKeyPress.
    return part == spin_ && familyKeyPress(event, spin_, true);
}

} // namespace karvo
