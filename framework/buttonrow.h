// The inner button set of the option group (Optiongroup1, round options) and of the button
// group (Commandgroup1, push buttons): numbered buttons, a value and a click by number.
#pragma once

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFrame>
#include <QList>

namespace karvo {

class ButtonRow : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int ButtonCount READ buttonCount WRITE setButtonCount)
    Q_PROPERTY(int value READ value WRITE setValue)

public:
    enum class Kind { Options, Commands };

    ButtonRow(Kind kind, QWidget *parent = nullptr);

    int buttonCount() const { return int(buttons_.size()); }
    // Adds or removes buttons at the end; new ones are named and captioned Option<n>/Command<n>.
    void setButtonCount(int count);
    QAbstractButton *button(int number) const; // from 1

    // Options: the chosen option's number (0 none); commands: the last pressed button's number.
    int value() const { return value_; }
    // Written by code: emits nothing.
    void setValue(int number);

protected:
    // The row itself holds no keyboard: the focus goes on to the chosen option (the first button
    // when none is chosen), as a Tab into the row would put it.
    void focusInEvent(QFocusEvent *event) override;

signals:
    // A button was pressed by the user (mouse or keyboard); changed tells whether the value moved.
    void pressed(int number, bool changed);
    // The set of buttons changed (ButtonCount).
    void buttonsChanged();

private:
    Kind kind_;
    QButtonGroup group_;
    QList<QAbstractButton *> buttons_;
    int value_ = 0;
};

} // namespace karvo
