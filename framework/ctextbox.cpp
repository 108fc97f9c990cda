// The labelled text box.
#include "framework/ctextbox.h"

#include "framework/incdec.h"

namespace karvo {

// Puts an EditLine inside the labelled control and turns its edits, focus changes and keys into
// framework steps and hooks. Each part handler first checks that the event came from the line
// itself.
ctextbox::ctextbox(QWidget *parent) : LabelledControl(parent, WithLabel | WithStepper)
{
    edit_ = new EditLine(this);
    setInner(edit_, QStringLiteral("Text1"));
    edit_->userEdited = [this] { userChanged(edit_); };
}

void ctextbox::setInnerValue(const QVariant &value)
{
    edit_->setTextByCode(value.toString());
    edit_->update();
}

void ctextbox::partFocusIn(QWidget *part, Qt::FocusReason)
{
    if (part != edit_)
        return;
    gotFocusSteps(edit_, false);
}

void ctextbox::partFocusOut(QWidget *part, Qt::FocusReason)
{
    if (part != edit_)
        return;
    runHook(m_myLostFocus, edit_, "myLostFocus");
}

bool ctextbox::partKeyPress(QWidget *part, QKeyEvent *event)
{
    if (part != edit_ || isModifierKey(event))
        return false;
    // Stored before the hook runs, so the hook can read the current key's code.
    m_myKeypress = keyCode(event);
    // A stepping key returns early without running myKCCommand; with m_myIncDec empty, Up and Tab
    // reach the hook like other keys.
    if (!m_myIncDec.isEmpty() && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Tab)) {
        stepInner(event->key() == Qt::Key_Tab);
        return true;
    }
    runHook(m_myKCCommand, edit_, "myKCCommand");
    return false;
}

} // namespace karvo
