// The multi-line inner editor of an edit box (Edit1 of the names and addresses): a plain-text
// box whose value keeps the line breaks and characters it was given until the agent edits it
// (a line break the agent types is a carriage return and a line feed), refuses what a table
// field cannot hold, types nothing for Alt keys, runs the Edit commands for their keys and
// shows its selection only while it has the focus.
#pragma once

#include "framework/edittext.h"

#include <QPlainTextEdit>

#include <optional>

namespace karvo {

class EditArea : public QPlainTextEdit, public EditText {
    Q_OBJECT
    Q_PROPERTY(QString value READ text)
    Q_PROPERTY(QString format MEMBER format_)

public:
    explicit EditArea(QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    bool multiLine() const override { return true; }

    QString text() const override { return value_; }
    void setTextByCode(const QString &text) override;

    void setSelection(int start, int length) override;
    QString selectedText() const override;

    bool replaceSelection(const QString &text) override;
    void removeNextCharacter() override;

    bool isReadOnly() const override { return QPlainTextEdit::isReadOnly(); }
    void setReadOnly(bool on) override { QPlainTextEdit::setReadOnly(on); }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Positions of the document and of the value (a line break of the value may be two
    // characters, the document's is one).
    int documentToValue(int position) const;
    int valueToDocument(int position) const;
    Selection shownSelection() const override;
    // Inserts text the agent gave (value line breaks or "\n") in place of the selection.
    bool insertByUser(const QString &text);

    QString value_;
    bool byCode_ = false;
    QString format_;
};

} // namespace karvo
