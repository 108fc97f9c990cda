// The label: its value is its caption; a click runs myKCCommand, a double click myDblClick.
#pragma once

#include "framework/labelledcontrol.h"

namespace karvo {

class clabel : public LabelledControl {
    Q_OBJECT

public:
    explicit clabel(QWidget *parent = nullptr);

    // Has no default to apply.
    void setToDefault() override {}

    QVariant value() const override;
    // Only a text changes the caption.
    void setValue(const QVariant &value) override;

protected:
    void partClicked(QWidget *part) override;
    void partDoubleClicked(QWidget *part) override;
};

} // namespace karvo
