// The labelled edit box: the working field of nearly every window, with the edit commands'
// selection interface, the text search searchMe and the right-click noun menu.
#pragma once

#include "framework/edittext.h"
#include "framework/labelledcontrol.h"

#include <QColor>
#include <QList>
#include <QPair>

#include <utility>

namespace karvo {

class ceditbox : public LabelledControl {
    Q_OBJECT
    Q_PROPERTY(QString myRightClick MEMBER m_myRightClick)
    Q_PROPERTY(int searchLastPos MEMBER m_searchLastPos)
    Q_PROPERTY(bool saveOnProgrammaticChange MEMBER m_saveOnProgrammaticChange)
    Q_PROPERTY(double myTopValue MEMBER m_myTopValue)
    Q_PROPERTY(double myBotValue MEMBER m_myBotValue)
    Q_PROPERTY(QString arrowUpKey MEMBER m_arrowUpKey)
    Q_PROPERTY(QString arrowDownKey MEMBER m_arrowDownKey)
    Q_PROPERTY(int SelStart READ selStart WRITE setSelStart)
    Q_PROPERTY(int SelLength READ selLength WRITE setSelLength)
    Q_PROPERTY(QString SelText READ selText WRITE setSelText)
    Q_PROPERTY(bool multiLine READ multiLine WRITE setMultiLine)

public:
    explicit ceditbox(QWidget *parent = nullptr);

    // The inner editor: one line, or several for a multi-line box. Code writes go through
    // setValue (or EditText::setTextByCode); an edit through the editor is the agent's.
    EditText *edit() const { return edit_; }
    QWidget *editWidget() const { return edit_->widget(); }

    QVariant value() const override;
    void setValue(const QVariant &value) override;
    QString valueType() const override;
    // A text box's stored text is its text: no conversion on the way in or out.
    void loadStoredText(const QString &text) override;
    QString storedText() const override;

    int selStart() const { return edit_->selStart(); }
    void setSelStart(int start) { edit_->setSelection(start, 0); }
    int selLength() const { return edit_->selLength(); }
    void setSelLength(int length) { edit_->setSelection(edit_->selStart(), length); }
    QString selText() const { return edit_->selectedText(); }
    void setSelText(const QString &text);
    bool multiLine() const { return edit_->multiLine(); }
    void setRightClick(const QString &rule) { m_myRightClick = rule; }
    // A multi-line box gets a multi-line editor in place of the one-line one.
    void setMultiLine(bool on);

    // Whether the text changed (by code or by the agent) since the last call.
    bool takeTextChanged() { return std::exchange(textChanged_, false); }

    // The colours of the text and of the box (the number check's).
    void setColours(const QColor &text, const QColor &background);

    // searchMe(text[, match case[, start]]): 1-based position of the first hit at or after
    // start + 1, or 0; arguments of the wrong number or type, or an unsearchable box, give 0.
    int searchMe(const QVariantList &args);
    Q_INVOKABLE int searchMe(const QVariant &text) { return searchMe(QVariantList{text}); }
    Q_INVOKABLE int searchMe(const QVariant &text, const QVariant &matchCase) { return searchMe(QVariantList{text, matchCase}); }
    Q_INVOKABLE int searchMe(const QVariant &text, const QVariant &matchCase, const QVariant &start)
    {
        return searchMe(QVariantList{text, matchCase, start});
    }

    // Opens the noun menu of a "MENU:" rule and puts the chosen word into the box.
    void popupMenu(const QVariantList &args);
    Q_INVOKABLE void popupMenu(const QString &rule) { popupMenu(QVariantList{rule}); }
    // Runs the menu built from workArray: the chosen word, the current value for the closing
    // entry, or true when nothing was chosen.
    Q_INVOKABLE QVariant popupMenusDoMenu(const QVariant &currentValue);
    // A right click on Edit1 or Label1.
    void rightClick(QWidget *part);

    // The (key, data) pairs of the last menu table read.
    QList<QPair<QVariant, QVariant>> workArray;

signals:
    // The text changed, written by code or edited by the agent.
    void textChanged();

protected:
    QVariant innerValue() const override { return edit_->text(); }
    void setInnerValue(const QVariant &value) override;
    QString innerType() const override { return QStringLiteral("C"); }
    void programmaticChange() override;
    void selectAllText() override;

    void partFocusIn(QWidget *part, Qt::FocusReason reason) override;
    void partFocusOut(QWidget *part, Qt::FocusReason reason) override;
    bool partKeyPress(QWidget *part, QKeyEvent *event) override;
    bool partContextMenu(QWidget *part, const QPoint &globalPos) override;

private:
    void makeEditor(bool multiLine);

    EditText *edit_ = nullptr;
    bool textChanged_ = true;
    QString m_myRightClick;
    int m_searchLastPos = 0;
    bool m_saveOnProgrammaticChange = false;
    double m_myTopValue = 0;
    double m_myBotValue = 0;
    QString m_arrowUpKey;
    QString m_arrowDownKey;
};

} // namespace karvo
