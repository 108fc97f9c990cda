// The labelled combo box: the text of the selected item; writing selects the last equal item.
#pragma once

#include "framework/labelledcontrol.h"

#include <QComboBox>

namespace karvo {

class ccombobox : public LabelledControl {
    Q_OBJECT
    Q_PROPERTY(QString listValue READ listValue WRITE setListValue)

public:
    explicit ccombobox(QWidget *parent = nullptr);

    QComboBox *combo() const { return combo_; }

    QVariant value() const override;
    // The last item whose text equals the value's stored text (trailing blanks ignored) is
    // selected; with none the selection stays.
    void setValue(const QVariant &value) override;
    QString valueType() const override { return m_myType.isEmpty() ? QStringLiteral("C") : m_myType; }

    QString listValue() const { return m_listValue; }
    virtual void setListValue(const QString &list) { m_listValue = list; }

protected:
    QVariant innerValue() const override;
    void setInnerValue(const QVariant &value) override { setValue(value); }
    QString innerType() const override { return QStringLiteral("C"); }
    // Whether value() converts the item's text to myType.
    virtual bool convertsValue() const { return true; }

    void partFocusIn(QWidget *part, Qt::FocusReason reason) override;
    bool partKeyPress(QWidget *part, QKeyEvent *event) override;

    QString m_listValue;

private:
    QComboBox *combo_ = nullptr;
};

} // namespace karvo
