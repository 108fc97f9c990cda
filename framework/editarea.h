// The inner edit box of ceditbox (Edit1): a plain-text box that tells user edits from code
// writes and refuses, typed or pasted, what a table field cannot hold (more than its 254
// characters, a character Windows-1252 cannot hold), with a note on the status line.
#pragma once

#include <QPlainTextEdit>

namespace karvo {

class EditArea : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString value READ text)
    Q_PROPERTY(QString format MEMBER format_)

public:
    static constexpr int maxChars = 254;

    explicit EditArea(QWidget *parent = nullptr);

    // The text with line breaks as carriage return and line feed.
    QString text() const;
    // Writes the text without counting as a user edit.
    void setTextByCode(const QString &text);
    // Selection in positions of text() (a line break counts two).
    int selStart() const;
    int selLength() const;
    void setSelection(int start, int length);
    QString selectedValueText() const;

    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool on) { multiLine_ = on; }

    // Whether inserting text in place of the selection is allowed; sets the note when not.
    bool acceptsInsertion(const QString &inserted) const;

    static QString refusedCharacterNote();
    static QString tooLongNote();

signals:
    void userEdited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    int documentToValue(int position) const;
    int valueToDocument(int position) const;

    bool byCode_ = false;
    bool multiLine_ = false;
    QString format_;
};

} // namespace karvo
