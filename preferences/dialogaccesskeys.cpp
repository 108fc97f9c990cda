// The dialog's own access keys. Qt alone would move the focus between two controls that share
// a letter and press neither; here the key is claimed when Qt asks whether a shortcut may have
// it, and acted on at the key press.
#include "preferences/dialogaccesskeys.h"

#include "framework/oxpageframe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>

namespace karvo::preferences {

namespace {

using Action = std::function<void()>;

// Alt, maybe with Shift, and a letter or a digit.
bool isAccessKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const int key = event->key();
    return mods == Qt::AltModifier && ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9));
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

// What the widget does for the key, when its caption has the letter.
Action claim(QWidget *widget, const QKeySequence &wanted)
{
    if (auto *button = qobject_cast<QAbstractButton *>(widget); button && hasKey(button->text(), wanted))
        return [b = QPointer<QAbstractButton>(button)] {
            if (!b || !b->isEnabled())
                return;
            // The field being left finishes first.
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

DialogAccessKeys::DialogAccessKeys(QWidget *dialog) : QObject(dialog), dialog_(dialog) {}

void DialogAccessKeys::install(QWidget *dialog)
{
    // A key that no control of the focused widget's chain takes comes up to the dialog.
    dialog->installEventFilter(new DialogAccessKeys(dialog));
}

std::function<void()> DialogAccessKeys::actionFor(QWidget *dialog, int key)
{
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
    auto *frame = dialog->findChild<oxpageframe *>();
    QList<QWidget *> nearestFirst;
    if (QWidget *page = frame ? frame->page(frame->activePage()) : nullptr)
        nearestFirst = page->findChildren<QWidget *>();
    for (QWidget *w : dialog->findChildren<QWidget *>())
        if (!frame || !frame->isAncestorOf(w))
            nearestFirst.append(w);
    for (QWidget *w : std::as_const(nearestFirst))
        if (w->isVisible())
            if (Action action = claim(w, wanted))
                return action;
    for (int order = 1; frame && order <= frame->pageCount(); ++order)
        if (hasKey(frame->page(order)->property("Caption").toString(), wanted))
            return [f = QPointer<oxpageframe>(frame), order] {
                if (f)
                    f->setActivePage(order);
            };
    return {};
}

void DialogAccessKeys::clearPending()
{
    if (receiver_ && receiver_ != dialog_)
        receiver_->removeEventFilter(this);
    receiver_ = nullptr;
    pending_ = {};
    pendingKey_ = 0;
}

bool DialogAccessKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && watched == dialog_) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isAccessKey(key))
            return false;
        Action action = actionFor(dialog_, key->key());
        if (!action)
            return false;
        clearPending();
        pending_ = std::move(action);
        pendingKey_ = key->key();
        // The key press goes to the focused control next; it is taken there.
        receiver_ = QApplication::focusWidget();
        if (receiver_ && receiver_ != dialog_)
            receiver_->installEventFilter(this);
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && pending_ && watched == receiver_) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool claimed = key->key() == pendingKey_ && isAccessKey(key);
        Action action = std::move(pending_);
        clearPending();
        if (claimed) {
            action();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace karvo::preferences
