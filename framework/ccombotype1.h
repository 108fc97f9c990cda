// A combo box whose items come from a comma-separated value list (listValue); its value is the
// selected item's text, unconverted.
#pragma once

#include "framework/ccombobox.h"

namespace karvo {

class ccombotype1 : public ccombobox {
    Q_OBJECT

public:
    explicit ccombotype1(QWidget *parent = nullptr) : ccombobox(parent) {}

    // Replaces the items by the comma-separated list.
    void setListValue(const QString &list) override;

protected:
    bool convertsValue() const override { return false; }
};

} // namespace karvo
