// The labelled option group.
#include "framework/coptiongroup.h"

#include "framework/incdec.h"

#include <QApplication>

namespace karvo {

// Presents a row of option buttons as a labelled control whose value is the chosen option's
// number. A press reports a user change if there was one, then runs the command hook either way.
// The options are watched once here and again whenever the row's buttons change.
coptiongroup::coptiongroup(QWidget *parent) : LabelledControl(parent, WithLabel | WithStepper)
{
    m_myDefault = QStringLiteral("1");
    group_ = new ButtonRow(ButtonRow::Kind::Options, this);
    setInner(group_, QStringLiteral("Optiongroup1"));
    watchOptions();
    connect(group_, &ButtonRow::pressed, this, [this](int, bool changed) {
        if (changed)
            userChanged(group_);
        runHook(m_myKCCommand, group_, "myKCCommand");
    });
    connect(group_, &ButtonRow::buttonsChanged, this, &coptiongroup::watchOptions);
}

void coptiongroup::watchOptions()
{
    // Buttons are numbered from 1, so the count itself is a valid index.
    for (int i = 1; i <= group_->buttonCount(); ++i) {
        QAbstractButton *option = group_->button(i);
        setShowsNoHelp(option, true); // the options show no help text
        watchPart(option);
    }
}

void coptiongroup::setInnerValue(const QVariant &value)
{
    // The int cast drops a fraction: a converted 2.7 chooses option 2.
    const int number = int(incdec::textToData(incdec::dataToText(value), QStringLiteral("N")).toDouble());
    group_->setValue(number);
    group_->update();
}

void coptiongroup::partFocusOut(QWidget *part, Qt::FocusReason)
{
    if (part->parentWidget() != group_)
        return;
    // Moving between the options stays inside the group.
    QWidget *next = QApplication::focusWidget();
    // With no focus widget at all, next is null and the hook runs.
    if (next && (next == group_ || group_->isAncestorOf(next)))
        return;
    runHook(m_myLostFocus, this, "myLostFocus");
}

} // namespace karvo
