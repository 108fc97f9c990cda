// The labelled combo box.
#include "framework/ccombobox.h"

#include <QLineEdit>

namespace karvo {

// Offers an editable combo box whose value is read from the item at the current index, not from
// the edit line. Choosing an item and typing both end in userChanged, and typed text is not added
// to the list. Writes by code search the items and select with signals blocked.
ccombobox::ccombobox(QWidget *parent) : LabelledControl(parent, WithLabel | WithStepper)
{
    m_hasDefault = true;
    combo_ = new QComboBox(this);
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    setInner(combo_, QStringLiteral("combo1"));
    connect(combo_, &QComboBox::activated, this, [this] { userChanged(combo_); });
    connect(combo_->lineEdit(), &QLineEdit::textEdited, this, [this] { userChanged(combo_); });
}

QVariant ccombobox::innerValue() const
{
    const int index = combo_->currentIndex();
    // No selection reads as an empty text, not as a null value.
    return index < 0 ? QString() : combo_->itemText(index);
}

QVariant ccombobox::value() const
{
    const QVariant text = innerValue();
    return convertsValue() && !m_myType.isEmpty() ? stringToData(text.toString(), m_myType) : text;
}

void ccombobox::setValue(const QVariant &value)
{
    const QString wanted = dataToString(value);
    int found = -1;
    // The loop runs on after a match so that the last one wins: with items A, B, A the value A
    // selects index 2.
    for (int i = 0; i < combo_->count(); ++i)
        if (sameItemText(combo_->itemText(i), wanted))
            found = i;
    if (found < 0)
        return;
    const QSignalBlocker blocker(combo_);
    combo_->setCurrentIndex(found);
    combo_->update();
}

void ccombobox::partFocusIn(QWidget *part, Qt::FocusReason)
{
    if (part != combo_)
        return;
    gotFocusSteps(combo_, false);
}

bool ccombobox::partKeyPress(QWidget *part, QKeyEvent *event)
{
    if (part == combo_)
        familyKeyPress(event, combo_, false);
    return false;
}

} // namespace karvo
