// Access keys of the windows in the window area.
#include "framework/accesskeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QShortcut>

namespace karvo {

namespace {

// Alt, maybe with Shift, and a letter or a digit.
bool isAccessKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods != Qt::AltModifier)
        return false;
    const int key = event->key();
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

const QMdiSubWindow *windowOfArea(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (auto *sub = qobject_cast<const QMdiSubWindow *>(w))
            return sub;
    return nullptr;
}

} // namespace

void AccessKeys::install()
{
    static QPointer<AccessKeys> filter;
    if (filter || !qApp)
        return;
    filter = new AccessKeys(qApp);
    qApp->installEventFilter(filter);
}

std::function<void()> AccessKeys::actionFor(const QWidget *focus, const QKeyEvent *event)
{
    if (!isAccessKey(event))
        return {};
    const QMdiSubWindow *window = windowOfArea(focus);
    if (!window)
        return {};
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(event->key())));
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(w); button && QKeySequence::mnemonic(button->text()) == wanted) {
            // The button takes the focus, so the field being left finishes first, then it is pressed.
            return [b = QPointer<QAbstractButton>(button)] {
                if (!b)
                    return;
                if (b->focusPolicy() != Qt::NoFocus)
                    b->setFocus(Qt::ShortcutFocusReason);
                if (b)
                    b->click();
            };
        }
        if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy() && label->buddy()->isVisible()
                                                    && label->buddy()->isEnabled()
                                                    && QKeySequence::mnemonic(label->text()) == wanted) {
            return [buddy = QPointer<QWidget>(label->buddy())] {
                if (buddy)
                    buddy->setFocus(Qt::ShortcutFocusReason);
            };
        }
    }
    // Shortcuts a window made for its captions.
    for (QShortcut *shortcut : window->findChildren<QShortcut *>()) {
        auto *owner = qobject_cast<QWidget *>(shortcut->parent());
        if (shortcut->isEnabled() && shortcut->key() == wanted && owner && owner->isVisible())
            return [s = QPointer<QShortcut>(shortcut)] {
                if (s)
                    emit s->activated();
            };
    }
    return {};
}

bool AccessKeys::eventFilter(QObject *watched, QEvent *event)
{
    // The override goes to the focused widget and on to its parents while nothing accepts it.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The override comes first: accepting it keeps the menu bar from seeing the key, and the
        // key press itself then comes to the focused control, where it is taken below.
        if (auto action = actionFor(qobject_cast<QWidget *>(watched), key)) {
            pending_ = std::move(action);
            pendingKey_ = key->key();
            event->accept();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress && pending_) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == pendingKey_ && isAccessKey(key)) {
            auto action = std::move(pending_);
            pending_ = {};
            action();
            return true;
        }
        pending_ = {};
    }
    return QObject::eventFilter(watched, event);
}

} // namespace karvo
