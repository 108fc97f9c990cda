// The labelled command button.
#include "framework/ccmndbtn.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace karvo {

ccmndbtn::ccmndbtn(QWidget *parent) : LabelledControl(parent, WithLabel)
{
    m_value = false;
    button_ = new QPushButton(QStringLiteral("Command1"), this);
    setInner(button_, QStringLiteral("Command1"));
    connect(button_, &QPushButton::clicked, this, [this] { runHook(m_myKCCommand, button_, "myKCCommand"); });
}

void ccmndbtn::partFocusIn(QWidget *part, Qt::FocusReason)
{
    if (part != button_)
        return;
    gotFocusSteps(button_, false);
}

void ccmndbtn::partFocusOut(QWidget *part, Qt::FocusReason)
{
    if (part == button_)
        runHook(m_myLostFocus, button_, "myLostFocus");
}

namespace {
// Drops the key events that reach the program while it lives.
class KeyDrain : public QObject {
public:
    KeyDrain() { qApp->installEventFilter(this); }
    ~KeyDrain() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
    }
};
} // namespace

void ccmndbtn::discardTypeAhead()
{
    // Keys posted by the program, and the keys the keyboard has delivered but the program has
    // not handled yet, which only come through the event loop.
    QCoreApplication::removePostedEvents(nullptr, QEvent::KeyPress);
    QCoreApplication::removePostedEvents(nullptr, QEvent::KeyRelease);
    KeyDrain drain;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool ccmndbtn::partKeyPress(QWidget *part, QKeyEvent *event)
{
    if (part != button_)
        return false;
    // The Tab itself still moves the focus on.
    if (m_ignoreTabs && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab))
        discardTypeAhead();
    // Enter presses the button that has the focus, in every window (the toolkit does so only
    // in dialogs of its own).
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && button_->isEnabled()) {
        button_->click();
        return true;
    }
    return false;
}

void ccmndbtn::mouseReleaseEvent(QMouseEvent *event)
{
    LabelledControl::mouseReleaseEvent(event);
    // A click on the control outside its label and button is the button's click.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (!childAt(event->position().toPoint()))
        button_->click();
}

} // namespace karvo
