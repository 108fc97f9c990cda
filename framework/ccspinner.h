// The labelled spinner: a number, stepped by its arrows, typed, or by the stepping keys.
#pragma once

#include "framework/labelledcontrol.h"
#include "framework/spinarea.h"

namespace karvo {

class ccspinner : public LabelledControl {
    Q_OBJECT

public:
    explicit ccspinner(QWidget *parent = nullptr);

    // The inner spinner. Code writes go through setValue (or SpinArea::setValueByCode): a number
    // set on the spinner directly counts as the user's.
    SpinArea *spinner() const { return spin_; }

    QVariant value() const override { return convertRead(spin_->value()); }
    void setValue(const QVariant &value) override;
    QString valueType() const override { return m_myType.isEmpty() ? QStringLiteral("N") : m_myType; }

protected:
    QVariant innerValue() const override { return spin_->value(); }
    void setInnerValue(const QVariant &value) override;
    QString innerType() const override { return QStringLiteral("N"); }
    void selectAllText() override;

    void partFocusIn(QWidget *part, Qt::FocusReason reason) override;
    void partFocusOut(QWidget *part, Qt::FocusReason reason) override;
    bool partKeyPress(QWidget *part, QKeyEvent *event) override;

private:
    SpinArea *spin_ = nullptr;
};

} // namespace karvo
