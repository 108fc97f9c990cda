// The one-line inner editor of an edit box or text box: a line edit that keeps its value
// exactly as given, refuses on every input path what a table field cannot hold, types nothing
// for Alt keys, runs the Edit commands for their keys, and shows its selection only while it
// has the focus (the selection is kept while it has not).
#pragma once

#include "framework/edittext.h"

#include <QLineEdit>

#include <optional>

namespace karvo {

class EditLine : public QLineEdit, public EditText {
    Q_OBJECT
    Q_PROPERTY(QString value READ text)
    Q_PROPERTY(QString format MEMBER format_)

public:
    explicit EditLine(QWidget *parent = nullptr);
    ~EditLine() override;

    QWidget *widget() override { return this; }
    bool multiLine() const override { return false; }

    QString text() const override { return QLineEdit::text(); }
    void setTextByCode(const QString &text) override;

    void setSelection(int start, int length) override;
    QString selectedText() const override;

    bool replaceSelection(const QString &text) override;
    void removeNextCharacter() override;

    bool isReadOnly() const override { return QLineEdit::isReadOnly(); }
    void setReadOnly(bool on) override { QLineEdit::setReadOnly(on); }

    // Enter moves the focus on, unless the window has a default button to press.
    static bool windowHasDefaultButton(const QWidget *widget);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    class Guard;
    Selection shownSelection() const override;

    Guard *guard_ = nullptr;
    QString format_;
    bool byCode_ = false;
};

} // namespace karvo
