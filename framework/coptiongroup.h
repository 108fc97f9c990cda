// The labelled option group: the number of the chosen option.
#pragma once

#include "framework/buttonrow.h"
#include "framework/labelledcontrol.h"

namespace karvo {

// Joins the option row to the value interface of LabelledControl. Reading passes the row's number
// through convertRead; writing goes straight to setInnerValue, which does its own conversion to a
// number.
class coptiongroup : public LabelledControl {
    Q_OBJECT

public:
    explicit coptiongroup(QWidget *parent = nullptr);

    ButtonRow *group() const { return group_; }

    QVariant value() const override { return convertRead(group_->value()); }
    void setValue(const QVariant &value) override { setInnerValue(value); }
    // A set m_myType changes the reported type only; innerType stays N.
    QString valueType() const override { return m_myType.isEmpty() ? QStringLiteral("N") : m_myType; }

protected:
    QVariant innerValue() const override { return group_->value(); }
    void setInnerValue(const QVariant &value) override;
    QString innerType() const override { return QStringLiteral("N"); }
    void partFocusOut(QWidget *part, Qt::FocusReason reason) override;

private:
    void watchOptions();

    ButtonRow *group_ = nullptr;
};

} // namespace karvo
