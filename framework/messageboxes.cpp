// The default message boxes: QMessageBox, modal.
#include "framework/messageboxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace karvo {

namespace {
MessageBoxes *installed = nullptr;
}

MessageBoxes::Answer MessageBoxes::show(const QString &text, const QString &title, Buttons buttons, Icon icon)
{
    QMessageBox box(QApplication::activeWindow());
    box.setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    box.setWindowTitle(title);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Stop: box.setIcon(QMessageBox::Critical); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    if (pendingDefault_ >= 0) {
        const QMessageBox::StandardButton standard[] = {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No,
                                                         QMessageBox::Cancel};
        if (QAbstractButton *button = box.button(standard[pendingDefault_]))
            box.setDefaultButton(qobject_cast<QPushButton *>(button));
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return buttons == Buttons::YesNoCancel ? Answer::Cancel : (buttons == Buttons::YesNo ? Answer::No : Answer::Ok);
    }
}

MessageBoxes::Answer MessageBoxes::showWithDefault(const QString &text, const QString &title, Buttons buttons,
                                                   Icon icon, Answer defaultAnswer)
{
    pendingDefault_ = int(defaultAnswer);
    const Answer answer = show(text, title, buttons, icon);
    pendingDefault_ = -1;
    return answer;
}

MessageBoxes *MessageBoxes::current()
{
    static MessageBoxes standard;
    return installed ? installed : &standard;
}

void MessageBoxes::install(MessageBoxes *boxes) { installed = boxes; }

} // namespace karvo
