// The inner spinner of ccspinner (Spinner1): a number shown in its stored value text, that
// takes any typed text (the number it begins with; an empty text is 0) and any size, so that a
// window's own rule can refuse values.
#pragma once

#include <QDoubleSpinBox>

namespace karvo {

class SpinArea : public QDoubleSpinBox {
    Q_OBJECT
    // The window's picture ("999"); kept for the window, the spinner takes any text.
    Q_PROPERTY(QString InputMask MEMBER inputMask_)

public:
    explicit SpinArea(QWidget *parent = nullptr);

    // Writes the number without counting as a user change.
    void setValueByCode(double value);
    QString shownText() const;

    QString textFromValue(double value) const override;
    double valueFromText(const QString &text) const override;
    QValidator::State validate(QString &text, int &pos) const override;
    void fixup(QString &) const override {}

private:
    QString inputMask_;
};

} // namespace karvo
