// Access keys of the windows in the window area.
#include "framework/accesskeys.h"

#include "framework/oxpageframe.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QShortcut>

namespace karvo {

namespace {

using Action = std::function<void()>;

// Alt, maybe with Shift, and a letter or a digit.
bool isAccessKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods != Qt::AltModifier)
        return false;
    const int key = event->key();
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

// The window whose controls' keys count: the window of the main window's area that holds the
// focus, or a window of its own; never the main window (its menu bar has the other letters).
QWidget *windowOf(const QWidget *focus)
{
    for (const QWidget *w = focus; w; w = w->parentWidget())
        if (auto *sub = qobject_cast<const QMdiSubWindow *>(w))
            return const_cast<QMdiSubWindow *>(sub);
    QWidget *top = focus ? focus->window() : nullptr;
    return top && !qobject_cast<QMainWindow *>(top) ? top : nullptr;
}

bool hasKey(const QString &caption, const QKeySequence &wanted) { return QKeySequence::mnemonic(caption) == wanted; }

// The field takes the focus; a field made of options takes it at its chosen option.
void focusField(QWidget *field)
{
    if (field->focusPolicy() != Qt::NoFocus) {
        field->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    const QList<QAbstractButton *> options = field->findChildren<QAbstractButton *>();
    for (QAbstractButton *option : options)
        if (option->isChecked() && option->isEnabled()) {
            option->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    for (QAbstractButton *option : options)
        if (option->isEnabled()) {
            option->setFocus(Qt::ShortcutFocusReason);
            return;
        }
}

// What the widget does for the key, when its caption has the letter. A caption whose field is
// disabled keeps its key and does nothing, so the key never falls through to another control
// of the same letter (Alt+O on a disabled Orientation must not press Ok).
Action claim(QWidget *widget, const QKeySequence &wanted)
{
    if (auto *button = qobject_cast<QAbstractButton *>(widget); button && button->isEnabled()
                                                               && hasKey(button->text(), wanted))
        return [b = QPointer<QAbstractButton>(button)] {
            if (!b || !b->isEnabled())
                return;
            // The button takes the focus, so the field being left finishes first, then it is pressed.
            if (b->focusPolicy() != Qt::NoFocus)
                b->setFocus(Qt::ShortcutFocusReason);
            if (b)
                b->click();
        };
    if (auto *label = qobject_cast<QLabel *>(widget); label && label->buddy() && hasKey(label->text(), wanted))
        return [field = QPointer<QWidget>(label->buddy())] {
            if (!field || !field->isVisible() || !field->isEnabled())
                return;
            focusField(field);
            if (auto *box = qobject_cast<QCheckBox *>(field.data()))
                box->click();
        };
    return {};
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
    QWidget *window = windowOf(focus);
    if (!window)
        return {};
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(event->key())));
    // The control nearest the agent has a letter that two captions share: the shown page's own
    // controls in their order, then the rest of the window (its buttons below the pages), then
    // the page tabs.
    auto *frame = window->findChild<oxpageframe *>();
    QList<QWidget *> nearestFirst;
    if (QWidget *page = frame ? frame->page(frame->activePage()) : nullptr)
        nearestFirst = page->findChildren<QWidget *>();
    for (QWidget *w : window->findChildren<QWidget *>())
        if (!frame || !frame->isAncestorOf(w))
            nearestFirst.append(w);
    for (QWidget *w : std::as_const(nearestFirst))
        if (w->isVisible())
            if (Action action = claim(w, wanted))
                return action;
    // Shortcuts a window made for its captions.
    for (QShortcut *shortcut : window->findChildren<QShortcut *>()) {
        auto *owner = qobject_cast<QWidget *>(shortcut->parent());
        if (shortcut->isEnabled() && shortcut->key() == wanted && owner && owner->isVisible())
            return [s = QPointer<QShortcut>(shortcut)] {
                if (s)
                    emit s->activated();
            };
    }
    if (frame && frame->tabsShown())
        for (int order = 1; order <= frame->pageCount(); ++order)
            if (hasKey(frame->page(order)->property("Caption").toString(), wanted))
                return [f = QPointer<oxpageframe>(frame), order] {
                    if (f)
                        f->setActivePage(order);
                };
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
