// The multi-line inner editor: the value beside the document, user edits and refusals.
#include "framework/editarea.h"

#include "framework/editkeys.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

namespace karvo {

namespace {

const QString crlf = QStringLiteral("\r\n");

// The document shows every line break of the value as one.
QString toDocument(const QString &value)
{
    QString t = value;
    t.replace(crlf, QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// What the agent put in: every line break becomes a carriage return and a line feed.
QString withStoredBreaks(const QString &text)
{
    QString t = toDocument(text);
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), crlf);
    return t;
}

// The length of one value character at i: a carriage return and line feed count as one step.
int stepAt(const QString &value, int i)
{
    return value.at(i) == QLatin1Char('\r') && i + 1 < value.size() && value.at(i + 1) == QLatin1Char('\n') ? 2 : 1;
}

} // namespace

EditArea::EditArea(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The program's Undo is the Edit command's; the document keeps no history of its own.
    setUndoRedoEnabled(false);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (byCode_)
            return;
        // The raw text keeps no-break spaces, which the plain text turns into blanks.
        const QString now = withStoredBreaks(document()->toRawText());
        // An input method's pending text, or a refused drop, changes the layout and not the text.
        if (now == withStoredBreaks(value_))
            return;
        value_ = now;
        if (changed)
            changed();
        if (userEdited)
            userEdited();
    });
}

void EditArea::setTextByCode(const QString &text)
{
    // The totals rewrite many boxes with the text they already hold; laying the document
    // out again for that costs more than the whole calculation.
    if (text == value_)
        return;
    value_ = text;
    byCode_ = true;
    setPlainText(toDocument(text));
    byCode_ = false;
    chooseSelection({int(value_.size()), 0}, false);
    if (changed)
        changed();
}

int EditArea::documentToValue(int position) const
{
    int i = 0;
    for (int d = 0; d < position && i < value_.size(); ++d)
        i += stepAt(value_, i);
    return i;
}

int EditArea::valueToDocument(int position) const
{
    int d = 0;
    for (int i = 0; i < position && i < value_.size(); ++d)
        i += stepAt(value_, i);
    return d;
}

EditArea::Selection EditArea::shownSelection() const
{
    const QTextCursor c = textCursor();
    const int from = documentToValue(c.selectionStart());
    return {from, documentToValue(c.selectionEnd()) - from};
}

void EditArea::setSelection(int start, int length)
{
    const int from = std::clamp(start, 0, int(value_.size()));
    const int to = std::clamp(from + std::max(length, 0), from, int(value_.size()));
    // A position inside a carriage return and line feed moves past the pair.
    const int docFrom = valueToDocument(from);
    const int docTo = valueToDocument(to);
    chooseSelection({documentToValue(docFrom), documentToValue(docTo) - documentToValue(docFrom)},
                    !hasFocus() && window()->focusWidget() == this);
    if (hasFocus()) {
        QTextCursor c = textCursor();
        c.setPosition(docFrom);
        c.setPosition(docTo, QTextCursor::KeepAnchor);
        setTextCursor(c);
    }
}

QString EditArea::selectedText() const { return value_.mid(selStart(), selLength()); }

bool EditArea::insertByUser(const QString &text)
{
    const QString stored = withStoredBreaks(text);
    if (!acceptsInsertion(stored, int(value_.size()), selLength()))
        return false;
    if (const auto &kept = keptSelection()) {
        QTextCursor c = textCursor();
        c.setPosition(valueToDocument(kept->start));
        c.setPosition(valueToDocument(kept->start + kept->length), QTextCursor::KeepAnchor);
        setTextCursor(c);
    }
    insertPlainText(toDocument(stored));
    return true;
}

bool EditArea::replaceSelection(const QString &text) { return insertByUser(text); }

void EditArea::removeNextCharacter()
{
    QTextCursor c = textCursor();
    if (const auto &kept = keptSelection())
        c.setPosition(valueToDocument(kept->start));
    c.clearSelection();
    if (!c.atEnd()) {
        c.deleteChar();
        setTextCursor(c);
    }
}

bool EditArea::event(QEvent *event)
{
    // The Edit commands' keys come to the box, which runs the commands.
    if (event->type() == QEvent::ShortcutOverride && EditKeys::commandOf(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void EditArea::keyPressEvent(QKeyEvent *event)
{
    if (const auto command = EditKeys::commandOf(event)) {
        if (EditKeys::run(*command) || *command == EditKeys::Command::Undo || *command == EditKeys::Command::Redo) {
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (isCommandKey(event)) {
        event->ignore();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & Qt::ControlModifier)) {
        // One kind of line break, whatever Shift says.
        if (!isReadOnly())
            insertByUser(QStringLiteral("\n"));
        event->accept();
        return;
    }
    const QString typed = typedText(event);
    if (!typed.isEmpty() && !isReadOnly() && !acceptsInsertion(typed, int(value_.size()), selLength())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void EditArea::inputMethodEvent(QInputMethodEvent *event)
{
    // Composed characters (dead keys, input methods) are typed text as well.
    if (!event->commitString().isEmpty()
        && !acceptsInsertion(withStoredBreaks(event->commitString()), int(value_.size()), selLength())) {
        QInputMethodEvent refused(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&refused);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

bool EditArea::canInsertFromMimeData(const QMimeData *source) const { return source->hasText(); }

void EditArea::insertFromMimeData(const QMimeData *source)
{
    // Pasting and dropping both come here.
    if (source->hasText())
        insertByUser(source->text());
}

void EditArea::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    if (const auto kept = takeKeptSelection())
        setSelection(kept->start, kept->length);
}

void EditArea::focusOutEvent(QFocusEvent *event)
{
    const Selection shown = shownSelection();
    QPlainTextEdit::focusOutEvent(event);
    keepSelection(shown);
    // A box without the focus shows no selection.
    QTextCursor c = textCursor();
    if (c.hasSelection()) {
        c.clearSelection();
        setTextCursor(c);
    }
}

void EditArea::contextMenuEvent(QContextMenuEvent *event)
{
    // The box's right click is its own (a hook or the noun menu).
    event->ignore();
}

} // namespace karvo
