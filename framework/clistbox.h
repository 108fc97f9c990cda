// The labelled list box: the text of the selected item; writing selects the first equal item
// (trailing blanks ignored, as in the combo box).
#pragma once

#include "framework/labelledcontrol.h"

#include <QListWidget>

namespace karvo {

class clistbox : public LabelledControl {
    Q_OBJECT
    Q_PROPERTY(QString listValue READ listValue WRITE setListValue)

public:
    explicit clistbox(QWidget *parent = nullptr);

    // The inner list. Code selects through setValue: a row set on the list directly counts as
    // the user's.
    QListWidget *list() const { return list_; }

    QVariant value() const override;
    void setValue(const QVariant &value) override;
    QString valueType() const override { return m_myType.isEmpty() ? QStringLiteral("C") : m_myType; }

    QString listValue() const { return m_listValue; }
    virtual void setListValue(const QString &list) { m_listValue = list; }

protected:
    QVariant innerValue() const override;
    void setInnerValue(const QVariant &value) override { setValue(value); }
    QString innerType() const override { return QStringLiteral("C"); }

    void partFocusIn(QWidget *part, Qt::FocusReason reason) override;
    bool partKeyPress(QWidget *part, QKeyEvent *event) override;
    void partDoubleClicked(QWidget *part) override;

    QString m_listValue;

private:
    QListWidget *list_ = nullptr;
};

} // namespace karvo
