// The About window's controller.
#include "shell/oxabout.h"

#include "classes/conversions.h"
#include "core/settingsstore.h"
#include "framework/ceditbox.h"

namespace karvo {

// Fills the About window's text box when the form opens: formInit has aboutText join the table's
// lines and sets the result as the box's value.
oxabout::oxabout(QWidget *window, ceditbox *aboutText) : oxform(window), aboutText_(aboutText)
{
    setObjectName(QStringLiteral("oxForm1"));
    hide();
}

QString oxabout::aboutText(const QString &table)
{
    // With a count of 0 or less the loop does not run and the text stays empty.
    const int count = int(readNumber(readCFG(table, QStringLiteral("messagelines"))));
    QString text;
    for (int line = 1; line <= count; ++line)
        text += readCFG(table, QStringLiteral("messageline") + QString::number(line)) + QLatin1Char('\r');
    return text;
}

void oxabout::formInit(int, const QVariant &, const QVariant &, const QVariant &, const QVariant &, const QVariant &)
{
    aboutText_->setValue(aboutText(QStringLiteral("\\Inis\\about.dbf")));
}

} // namespace karvo
