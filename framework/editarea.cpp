// The inner edit box: user edits, refusals and the selection in value positions.
#include "framework/editarea.h"

#include "dbf/win1252.h"
#include "framework/statusline.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

namespace karvo {

namespace {

// Length in the stored form: a line break is a carriage return and a line feed.
int storedLength(const QString &documentText)
{
    int n = int(documentText.size());
    for (const QChar c : documentText)
        if (c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            ++n;
    return n;
}

} // namespace

EditArea::EditArea(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!byCode_)
            emit userEdited();
    });
}

QString EditArea::refusedCharacterNote()
{
    return QStringLiteral("That character cannot be stored in a Karvo table and was not entered.");
}

QString EditArea::tooLongNote()
{
    return QStringLiteral("An entry holds at most %1 characters; the text was not entered.").arg(maxChars);
}

QString EditArea::text() const
{
    QString t = toPlainText();
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

void EditArea::setTextByCode(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The totals rewrite many boxes with the text they already hold; laying the document
    // out again for that costs more than the whole calculation.
    if (t == toPlainText())
        return;
    byCode_ = true;
    setPlainText(t);
    byCode_ = false;
}

int EditArea::documentToValue(int position) const
{
    const QString t = toPlainText();
    int extra = 0;
    for (int i = 0; i < position && i < t.size(); ++i)
        if (t.at(i) == QLatin1Char('\n'))
            ++extra;
    return position + extra;
}

int EditArea::valueToDocument(int position) const
{
    const QString t = toPlainText();
    int value = 0;
    int i = 0;
    for (; i < t.size() && value < position; ++i)
        value += t.at(i) == QLatin1Char('\n') ? 2 : 1;
    return i;
}

int EditArea::selStart() const { return documentToValue(textCursor().selectionStart()); }

int EditArea::selLength() const
{
    const QTextCursor c = textCursor();
    return documentToValue(c.selectionEnd()) - documentToValue(c.selectionStart());
}

void EditArea::setSelection(int start, int length)
{
    const int docLength = int(toPlainText().size());
    const int from = std::clamp(valueToDocument(std::max(start, 0)), 0, docLength);
    const int to = std::clamp(valueToDocument(std::max(start, 0) + std::max(length, 0)), from, docLength);
    QTextCursor c = textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString EditArea::selectedValueText() const
{
    QString t = textCursor().selectedText();
    t.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return t;
}

bool EditArea::acceptsInsertion(const QString &inserted) const
{
    if (!dbf::isWin1252(inserted)) {
        StatusLine::current()->setText(refusedCharacterNote());
        return false;
    }
    const int selected = storedLength(textCursor().selectedText());
    if (storedLength(toPlainText()) - selected + storedLength(inserted) > maxChars) {
        StatusLine::current()->setText(tooLongNote());
        return false;
    }
    return true;
}

void EditArea::keyPressEvent(QKeyEvent *event)
{
    const bool breakKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (breakKey && !multiLine_) {
        focusNextChild();
        event->accept();
        return;
    }
    const QString typed = breakKey ? QStringLiteral("\n") : event->text();
    const bool inserts = !typed.isEmpty() && (breakKey || typed.at(0).isPrint())
                         && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (inserts && !acceptsInsertion(typed)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void EditArea::inputMethodEvent(QInputMethodEvent *event)
{
    // Composed characters (dead keys, input methods) are typed text as well.
    if (!event->commitString().isEmpty() && !acceptsInsertion(event->commitString())) {
        QInputMethodEvent refused(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&refused);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

bool EditArea::canInsertFromMimeData(const QMimeData *source) const { return source->hasText(); }

void EditArea::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText())
        return;
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); // one line break, stored as CR LF
    if (!acceptsInsertion(text))
        return;
    insertPlainText(text);
}

} // namespace karvo
