// The labelled check box: a logical, or "T"/"F" with myType "C".
#pragma once

#include "framework/labelledcontrol.h"

#include <QCheckBox>

namespace karvo {

// Presents a check box as a labelled control with two readings of its state: value passes it
// through convertRead, innerValue gives the bare logical. The type falls back to L when myType is
// empty.
class ccheckbox : public LabelledControl {
    Q_OBJECT

public:
    explicit ccheckbox(QWidget *parent = nullptr);

    QCheckBox *box() const { return check_; }

    QVariant value() const override { return convertRead(check_->isChecked()); }
    // True exactly when the value's stored value text is "T".
    void setValue(const QVariant &value) override;
    QString valueType() const override { return m_myType.isEmpty() ? QStringLiteral("L") : m_myType; }

    // The constructor applies neither colour, so the idle one first appears when the focus has
    // been in the box and leaves it.
    static QColor focusColor() { return QColor(0, 255, 255); }
    static QColor idleColor() { return QColor(192, 192, 192); }

protected:
    QVariant innerValue() const override { return check_->isChecked(); }
    void setInnerValue(const QVariant &value) override;
    QString innerType() const override { return QStringLiteral("L"); }

    void partFocusIn(QWidget *part, Qt::FocusReason reason) override;
    void partFocusOut(QWidget *part, Qt::FocusReason reason) override;
    bool partKeyPress(QWidget *part, QKeyEvent *event) override;
    void partClicked(QWidget *part) override;

private:
    void setBackColor(const QColor &color);

    // Created in the constructor with this control as its Qt parent, which deletes it.
    QCheckBox *check_ = nullptr;
};

} // namespace karvo
