// The default message boxes: QMessageBox, modal.
#include "framework/messageboxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextDocument>

namespace karvo {

namespace {
MessageBoxes *installed = nullptr;
}

MessageBoxes::Answer MessageBoxes::show(const QString &text, const QString &title, Buttons buttons, Icon icon)
{
    QMessageBox box(QApplication::activeWindow());
    // The lines stand as the caller broke them: the box never wraps them again.
    box.setTextFormat(Qt::RichText);
    box.setText(Qt::convertFromPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                             .replace(QLatin1Char('\r'), QLatin1Char('\n')),
                                         Qt::WhiteSpacePre));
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
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return buttons == Buttons::YesNoCancel ? Answer::Cancel : (buttons == Buttons::YesNo ? Answer::No : Answer::Ok);
    }
}

MessageBoxes *MessageBoxes::current()
{
    static MessageBoxes standard;
    return installed ? installed : &standard;
}

void MessageBoxes::install(MessageBoxes *boxes) { installed = boxes; }

} // namespace karvo
