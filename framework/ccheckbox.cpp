// The labelled check box.
#include "framework/ccheckbox.h"

namespace karvo {

// Wraps one check box in the labelled control and turns values into its checked state. A user's
// click first reports the change through userChanged and then runs the click hook, while writes by
// code set the state with signals blocked and do neither. The focus shows as a background colour,
// set on entry and replaced on leaving.
ccheckbox::ccheckbox(QWidget *parent) : LabelledControl(parent, WithLabel | WithStepper)
{
    m_hasDefault = true;
    m_myKeypress = 0;
    check_ = new QCheckBox(QStringLiteral("Check1"), this);
    check_->setAutoFillBackground(true);
    setInner(check_, QStringLiteral("Check1"));
    setFocusProxy(check_);
    connect(check_, &QCheckBox::clicked, this, [this] {
        userChanged(check_);
        runHook(m_myKCCommand, check_, "myKCCommand");
    });
}

void ccheckbox::setValue(const QVariant &value) { setInnerValue(value); }

void ccheckbox::setInnerValue(const QVariant &value)
{
    const QSignalBlocker blocker(check_);
    // The comparison is exact, so a lower-case t clears the box.
    check_->setChecked(dataToString(value) == QLatin1String("T"));
    check_->update();
}

void ccheckbox::setBackColor(const QColor &color)
{
    QPalette p = check_->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Button, color);
    check_->setPalette(p);
}

void ccheckbox::partFocusIn(QWidget *part, Qt::FocusReason)
{
    if (part != check_)
        return;
    gotFocusSteps(check_, false);
    setBackColor(focusColor());
    check_->update();
}

void ccheckbox::partFocusOut(QWidget *part, Qt::FocusReason)
{
    if (part != check_)
        return;
    setBackColor(idleColor());
}

bool ccheckbox::partKeyPress(QWidget *part, QKeyEvent *event)
{
    if (part != check_)
        return false;
    // Called for its effects only: the result is dropped and the answer is false for each key.
    familyKeyPress(event, check_, false);
    return false;
}

void ccheckbox::partClicked(QWidget *part)
{
    // A click on the caption label runs the box's click hook and leaves the value alone.
    if (isLabel(part))
        runHook(m_myKCCommand, check_, "myKCCommand");
}

} // namespace karvo
