// The button group: one hook for a row of buttons; the hook reads the pressed button's number
// as the running object's value.
#pragma once

#include "framework/buttonrow.h"
#include "framework/labelledcontrol.h"

namespace karvo {

class ccmndgroup : public LabelledControl {
    Q_OBJECT

public:
    explicit ccmndgroup(QWidget *parent = nullptr);

    // Has no default to apply.
    void setToDefault() override {}

    ButtonRow *group() const { return group_; }

protected:
    QVariant innerValue() const override { return group_->value(); }
    void setInnerValue(const QVariant &value) override { group_->setValue(value.toInt()); }

private:
    void markHelpParts();

    ButtonRow *group_ = nullptr;
};

} // namespace karvo
