// The labelled command button: its click runs myKCCommand.
#pragma once

#include "framework/labelledcontrol.h"

#include <QPushButton>

namespace karvo {

class ccmndbtn : public LabelledControl {
    Q_OBJECT
    Q_PROPERTY(bool ignoreTabs MEMBER m_ignoreTabs)

public:
    explicit ccmndbtn(QWidget *parent = nullptr);

    // Has no default to apply.
    void setToDefault() override {}

    QPushButton *button() const { return button_; }
    void setIgnoreTabs(bool on) { m_ignoreTabs = on; }

    // The control's own click: the click of Command1.
    Q_INVOKABLE void click() { button_->click(); }

    // Drops every key typed ahead: those waiting to be handled now.
    static void discardTypeAhead();

protected:
    void partFocusIn(QWidget *part, Qt::FocusReason reason) override;
    void partFocusOut(QWidget *part, Qt::FocusReason reason) override;
    bool partKeyPress(QWidget *part, QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPushButton *button_ = nullptr;
    bool m_ignoreTabs = false;
};

} // namespace karvo
