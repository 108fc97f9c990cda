// KarvoPrintDriver: prints one job file that Karvo's print run wrote. Needs no display.
#include "printdriver/cupsprintersink.h"
#include "printdriver/driverarguments.h"
#include "printdriver/driverrun.h"

#include <QDateTime>
#include <QDir>
#include <QGuiApplication>

int main(int argc, char **argv)
{
    // Fonts and painting need a GUI application, but never a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    karvo::printdriver::CupsPrinterSink cups;
    karvo::printdriver::DriverRun run({QDir::currentPath(), [] { return QDateTime::currentDateTime(); }, &cups});
    return run.run(karvo::printdriver::DriverArguments::parse(QCoreApplication::arguments().mid(1)));
}
