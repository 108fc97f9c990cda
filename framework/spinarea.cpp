// The inner spinner.
#include "framework/spinarea.h"

#include "classes/conversions.h"

#include <QLineEdit>

namespace karvo {

SpinArea::SpinArea(QWidget *parent) : QDoubleSpinBox(parent)
{
    setDecimals(6);
    setRange(-1e12, 1e12);
    setSingleStep(1);
    setKeyboardTracking(false); // a value counts once committed: an arrow step or the end of editing
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

void SpinArea::setValueByCode(double value)
{
    const QSignalBlocker blocker(this);
    setValue(value);
}

QString SpinArea::shownText() const { return lineEdit()->text(); }

QString SpinArea::textFromValue(double value) const { return numberToStoredText(value); }

double SpinArea::valueFromText(const QString &text) const { return readNumber(text); }

QValidator::State SpinArea::validate(QString &, int &) const { return QValidator::Acceptable; }

} // namespace karvo
