// The inner spinner of ccspinner (Spinner1): a number shown in its stored value text, that
// takes any typed text (the number it begins with; an empty text is 0) and any size, so that a
// window's own rule can refuse values; where the window gives it a picture ("999"), only what
// the picture allows can be typed. A value counts once it is committed: an arrow step, or the
// end of editing (Enter or leaving the box), also when the typed text gives the same number.
#pragma once

#include <QDoubleSpinBox>

namespace karvo {

class SpinArea : public QDoubleSpinBox {
    Q_OBJECT
    // The window's picture: each 9 lets one digit be typed ("999": at most three digits, or
    // nothing). Empty: any text.
    Q_PROPERTY(QString InputMask MEMBER inputMask_)

public:
    explicit SpinArea(QWidget *parent = nullptr);

    // Writes the number without counting as a user change.
    void setValueByCode(double value);
    QString shownText() const;
    // The text the last commit took its number from: what the user typed ("" or "abc" as well,
    // which the box then shows as a number), or the shown text after an arrow step or a write
    // by code.
    QString committedText() const { return committedText_; }

    QString textFromValue(double value) const override;
    double valueFromText(const QString &text) const override;
    QValidator::State validate(QString &text, int &pos) const override;
    void fixup(QString &) const override {}
    // An arrow step commits the number it shows, whatever was typed before it.
    void stepBy(int steps) override;

signals:
    // A user commit (never a write by code).
    void committed();

private:
    void commit();

    QString inputMask_;
    QString committedText_;
    QString typedText_;
    bool typed_ = false;
};

} // namespace karvo
