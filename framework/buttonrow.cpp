// Numbered buttons in a column (options) or a row (commands).
#include "framework/buttonrow.h"

#include "framework/objecttree.h"

#include <QBoxLayout>
#include <QFocusEvent>
#include <QPushButton>
#include <QRadioButton>

namespace karvo {

// Keeps a list of numbered buttons in step with a button group whose ids are the same numbers,
// counted from 1. A user's click arrives through the group, is stored as the value and only then
// announced with pressed, while a value written by code is stored silently. For options the value
// is mirrored in the checked states; for commands it is just a number.
ButtonRow::ButtonRow(Kind kind, QWidget *parent) : QFrame(parent), kind_(kind)
{
    auto *layout = new QBoxLayout(kind == Kind::Options ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(2, 2, 2, 2);
    group_.setExclusive(kind == Kind::Options);
    connect(&group_, &QButtonGroup::idClicked, this, [this](int id) {
        // Compared before the store: pressing option 3 while the value is 3 reports changed as
        // false.
        const bool changed = value_ != id;
        value_ = id;
        emit pressed(id, changed);
    });
    setButtonCount(1);
    setValue(1);
}

void ButtonRow::setButtonCount(int count)
{
    count = std::max(count, 0);
    while (buttons_.size() > count) {
        QAbstractButton *b = buttons_.takeLast();
        group_.removeButton(b);
        delete b;
    }
    while (buttons_.size() < count) {
        const int number = int(buttons_.size()) + 1;
        const QString name = (kind_ == Kind::Options ? QStringLiteral("Option%1") : QStringLiteral("Command%1")).arg(number);
        QAbstractButton *b = kind_ == Kind::Options ? static_cast<QAbstractButton *>(new QRadioButton(name, this))
                                                    : static_cast<QAbstractButton *>(new QPushButton(name, this));
        b->setObjectName(name);
        group_.addButton(b, number);
        layout()->addWidget(b);
        b->show(); // shown with the row, also when the row is already on screen
        ObjectTree::adopt(this, b);
        buttons_.append(b);
    }
    // Applies the kept value to the new set: with value 3, growing from 2 to 3 options checks the
    // third.
    if (kind_ == Kind::Options)
        setValue(value_);
    emit buttonsChanged();
}

QAbstractButton *ButtonRow::button(int number) const
{
    return number >= 1 && number <= buttons_.size() ? buttons_.at(number - 1) : nullptr;
}

void ButtonRow::setValue(int number)
{
    value_ = number;
    if (kind_ != Kind::Options)
        return;
    // An exclusive group refuses to uncheck its checked button, so 0 could not clear the options
    // without this.
    group_.setExclusive(false);
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_.at(i)->setChecked(i + 1 == number);
    group_.setExclusive(true);
}

void ButtonRow::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    QAbstractButton *target = kind_ == Kind::Options ? button(value_) : nullptr;
    // A disabled choice falls back to the first button; if that is disabled too, the focus is not
    // passed on.
    if (!target || !target->isEnabled())
        target = button(1);
    if (target && target->isEnabled())
        target->setFocus(event->reason());
}

} // namespace karvo
