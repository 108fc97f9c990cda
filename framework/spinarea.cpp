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
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        typed_ = true;
        typedText_ = text;
    });
    // The box shows the number again before it announces the change, so the typed text is
    // kept from the edits. A typed text that gives the number the box held already changes no
    // value, and is committed when the editing ends.
    connect(this, &QDoubleSpinBox::valueChanged, this, &SpinArea::commit);
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        if (typed_)
            commit();
    });
    committedText_ = shownText();
}

void SpinArea::commit()
{
    committedText_ = typed_ ? typedText_ : shownText();
    typed_ = false;
    emit committed();
}

void SpinArea::setValueByCode(double value)
{
    const QSignalBlocker blocker(this);
    setValue(value);
    typed_ = false;
    committedText_ = shownText();
}

void SpinArea::stepBy(int steps)
{
    typed_ = false;
    QDoubleSpinBox::stepBy(steps);
}

QString SpinArea::shownText() const { return lineEdit()->text(); }

QString SpinArea::textFromValue(double value) const { return numberToStoredText(value); }

double SpinArea::valueFromText(const QString &text) const { return readNumber(text); }

QValidator::State SpinArea::validate(QString &text, int &) const
{
    // The number shown, as the arrows or the program wrote it, always stands.
    if (inputMask_.isEmpty() || text == textFromValue(value()))
        return QValidator::Acceptable;
    if (text.size() > inputMask_.size())
        return QValidator::Invalid;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (inputMask_.at(i) == QLatin1Char('9') && (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9')))
            return QValidator::Invalid;
    return QValidator::Acceptable;
}

} // namespace karvo
