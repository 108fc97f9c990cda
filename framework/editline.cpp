// The one-line inner editor.
#include "framework/editline.h"

#include "framework/editkeys.h"
#include "framework/statusline.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QValidator>

namespace karvo {

// Judges each change the line edit is about to make by what it adds: the toolkit consults it
// for typing, input methods, pasting and dropping alike, and undoes a change it refuses.
class EditLine::Guard : public QValidator {
public:
    explicit Guard(EditLine *line) : QValidator(line), line_(line) {}

    State validate(QString &input, int &) const override
    {
        if (line_->byCode_)
            return Acceptable;
        const QString &before = accepted;
        const qsizetype shorter = std::min(input.size(), before.size());
        qsizetype head = 0;
        while (head < shorter && input.at(head) == before.at(head))
            ++head;
        qsizetype tail = 0;
        while (tail < shorter - head && input.at(input.size() - 1 - tail) == before.at(before.size() - 1 - tail))
            ++tail;
        const QString added = input.mid(head, input.size() - head - tail);
        if (added.isEmpty())
            return Acceptable; // removing needs no check
        if (!EditText::isEnterable(added)) {
            refusal = refusedCharacterNote();
            return Invalid;
        }
        if (input.size() > maxChars && input.size() > before.size()) {
            refusal = tooLongNote();
            return Invalid;
        }
        return Acceptable;
    }

    // The text the line held after its last change.
    QString accepted;
    // Why the last change was refused; taken by the editor after each event.
    mutable QString refusal;

private:
    EditLine *line_;
};

EditLine::EditLine(QWidget *parent) : QLineEdit(parent)
{
    guard_ = new Guard(this);
    setValidator(guard_);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &now) {
        guard_->accepted = now;
        if (changed)
            changed();
    });
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (userEdited)
            userEdited();
    });
}

EditLine::~EditLine() = default;

void EditLine::setTextByCode(const QString &text)
{
    // The totals rewrite many boxes with the text they already hold.
    if (text == QLineEdit::text())
        return;
    byCode_ = true;
    QLineEdit::setText(text);
    byCode_ = false;
    chooseSelection({int(text.size()), 0}, false);
}

EditLine::Selection EditLine::shownSelection() const
{
    if (hasSelectedText())
        return {selectionStart(), int(QLineEdit::selectedText().size())};
    return {cursorPosition(), 0};
}

void EditLine::setSelection(int start, int length)
{
    const int size = int(QLineEdit::text().size());
    const int from = std::clamp(start, 0, size);
    const int count = std::clamp(length, 0, size - from);
    chooseSelection({from, count}, !hasFocus() && window()->focusWidget() == this);
    if (hasFocus()) {
        if (count == 0)
            setCursorPosition(from);
        else
            QLineEdit::setSelection(from, count);
    }
}

QString EditLine::selectedText() const { return QLineEdit::text().mid(selStart(), selLength()); }

bool EditLine::replaceSelection(const QString &text)
{
    if (!acceptsInsertion(text, int(QLineEdit::text().size()), selLength()))
        return false;
    if (const auto &kept = keptSelection())
        QLineEdit::setSelection(kept->start, kept->length);
    insert(text);
    return true;
}

void EditLine::removeNextCharacter()
{
    if (const auto &kept = keptSelection())
        setCursorPosition(kept->start);
    del();
}

bool EditLine::windowHasDefaultButton(const QWidget *widget)
{
    for (const QPushButton *button : widget->window()->findChildren<QPushButton *>())
        if (button->isDefault() && button->isVisible() && button->isEnabled())
            return true;
    return false;
}

bool EditLine::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // The Edit commands' keys come to the box, which runs the commands.
        if (EditKeys::commandOf(static_cast<QKeyEvent *>(event))) {
            event->accept();
            return true;
        }
    }
    if (!guard_)
        return QLineEdit::event(event);
    guard_->refusal.clear();
    const bool handled = QLineEdit::event(event);
    if (!guard_->refusal.isEmpty()) {
        StatusLine::current()->setText(guard_->refusal);
        guard_->refusal.clear();
    }
    return handled;
}

void EditLine::keyPressEvent(QKeyEvent *event)
{
    if (const auto command = EditKeys::commandOf(event)) {
        if (EditKeys::run(*command) || *command == EditKeys::Command::Undo || *command == EditKeys::Command::Redo) {
            // Without the program's commands the toolkit's own undo still stays out.
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (isCommandKey(event)) {
        event->ignore();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & Qt::ControlModifier)) {
        if (windowHasDefaultButton(this)) {
            event->ignore();
            return;
        }
        focusNextChild();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EditLine::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // The kept selection comes back (or the one the box's entry step chose).
    if (const auto kept = takeKeptSelection())
        setSelection(kept->start, kept->length);
}

void EditLine::focusOutEvent(QFocusEvent *event)
{
    const Selection shown = shownSelection();
    QLineEdit::focusOutEvent(event);
    keepSelection(shown);
    // A box without the focus shows no selection.
    if (hasSelectedText())
        deselect();
}

void EditLine::contextMenuEvent(QContextMenuEvent *event)
{
    // The toolkit's menu would bring its own Undo and clipboard commands; the box's right
    // click is its own (a hook or the noun menu).
    event->ignore();
}

} // namespace karvo
