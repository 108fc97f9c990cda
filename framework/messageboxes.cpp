// The default message boxes: QMessageBox, modal.
#include "framework/messageboxes.h"

#include <QApplication>
#include <QMessageBox>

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
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Ok: return Answer::Ok;
    default:
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

MessageBoxes *MessageBoxes::current()
{
    static MessageBoxes standard;
    return installed ? installed : &standard;
}

void MessageBoxes::install(MessageBoxes *boxes) { installed = boxes; }

} // namespace karvo
