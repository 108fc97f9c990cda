// The default message boxes: QMessageBox, modal.
#include "framework/messageboxes.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace karvo {

namespace {
// Not owned: whoever installs boxes keeps them alive until another install() replaces them. While
// this is null, current() hands out the built-in QMessageBox version.
MessageBoxes *installed = nullptr;
}

MessageBoxes::Answer MessageBoxes::show(const QString &text, const QString &title, Buttons buttons, Icon icon)
{
    QMessageBox box(QApplication::activeWindow());
    // CR LF has to go first. Were lone CRs replaced before it, "a\r\nb" would become "a\n\nb" and
    // show an empty line.
    const QString shown = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Without this Qt guesses the format, and text that looks like markup would be rendered
    // instead of shown literally.
    box.setTextFormat(Qt::PlainText);
    box.setText(shown);
    // The lines stand as the caller broke them: the box would wrap a line wider than about 80
    // average characters, so its text is given the room of its widest line (within the screen).
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        const QFontMetrics metrics(label->font());
        int widest = 0;
        for (const QString &line : shown.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        const QScreen *screen = box.screen();
        // The 200 pixels leave room for the icon and margins. On a screen 1920 wide, a widest line
        // of 500 gives a minimum of 502, while one of 3000 is held to 1720 and wraps.
        const int room = screen ? screen->availableGeometry().width() - 200 : widest;
        label->setMinimumWidth(std::min(widest + 2, room));
    }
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
    if (pendingDefault_ >= 0) {
        // Indexed by the Answer value, so the order must match that enum: Answer::No is 2 and
        // picks QMessageBox::No. A button this box does not offer comes back null, and Qt's own
        // default stays.
        const QMessageBox::StandardButton standard[] = {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No,
                                                         QMessageBox::Cancel};
        if (QAbstractButton *button = box.button(standard[pendingDefault_]))
            box.setDefaultButton(qobject_cast<QPushButton *>(button));
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Ok: return Answer::Ok;
    default:
        // Any other result becomes the most cautious answer the caller offered: No for YesNo,
        // Cancel for the sets that have it.
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

MessageBoxes::Answer MessageBoxes::showWithDefault(const QString &text, const QString &title, Buttons buttons,
                                                   Icon icon, Answer defaultAnswer)
{
    // The default travels in a member because show() is virtual and has no parameter for it. It is
    // reset afterwards so that the next plain show() does not inherit it.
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
