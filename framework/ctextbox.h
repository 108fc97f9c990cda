// The labelled one-line text box Text1: the edit box's value rule and selection, stepping on the
// Up (down a step) and Tab (up a step) keys; it is never loaded. Its masks are kept and inert:
// their format codes are not those of Qt's input masks.
#pragma once

#include "framework/editline.h"
#include "framework/labelledcontrol.h"

namespace karvo {

class ctextbox : public LabelledControl {
    Q_OBJECT
    Q_PROPERTY(int SelStart READ selStart WRITE setSelStart)
    Q_PROPERTY(int SelLength READ selLength WRITE setSelLength)
    Q_PROPERTY(QString SelText READ selText WRITE setSelText)
    Q_PROPERTY(double myTopValue MEMBER m_myTopValue)
    Q_PROPERTY(double myBotValue MEMBER m_myBotValue)
    Q_PROPERTY(int searchLastPos MEMBER m_searchLastPos)

public:
    explicit ctextbox(QWidget *parent = nullptr);

    EditLine *text() const { return edit_; }

    QVariant value() const override { return convertRead(edit_->text()); }
    void setValue(const QVariant &value) override { setInnerValue(convertWrite(value)); }
    QString valueType() const override { return m_myType.isEmpty() ? QStringLiteral("C") : m_myType; }
    // The text box is never loaded.
    void loadCFG(const QString & = QString(), const QString & = QString()) override {}

    int selStart() const { return edit_->selStart(); }
    void setSelStart(int start) { edit_->setSelection(start, 0); }
    int selLength() const { return edit_->selLength(); }
    void setSelLength(int length) { edit_->setSelection(edit_->selStart(), length); }
    QString selText() const { return edit_->selectedText(); }
    void setSelText(const QString &text) { edit_->replaceSelection(text); }

protected:
    QVariant innerValue() const override { return edit_->text(); }
    void setInnerValue(const QVariant &value) override;
    QString innerType() const override { return QStringLiteral("C"); }

    void partFocusIn(QWidget *part, Qt::FocusReason reason) override;
    void partFocusOut(QWidget *part, Qt::FocusReason reason) override;
    bool partKeyPress(QWidget *part, QKeyEvent *event) override;

private:
    EditLine *edit_ = nullptr;
    double m_myTopValue = 0;
    double m_myBotValue = 0;
    int m_searchLastPos = 0;
};

} // namespace karvo
