// Test entry point: a widget application on the offscreen platform, under a decimal-comma
// locale where one can be had, so that no conversion may lean on the process locale.
#include <QApplication>
#include <QLocale>

#include <clocale>
#include <cstdlib>

#include <gtest/gtest.h>

#include "oxlib/host/oxlibrary.h"
#include "tests/classes/testlocale.h"

namespace karvo::test {

bool decimalCommaActive = false;

} // namespace karvo::test

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Let the C library find the decimal-comma locale that the build made.
    if (!qEnvironmentVariableIsSet("LOCPATH"))
        qputenv("LOCPATH", KARVO_TEST_LOCPATH);
    // The components load oxlib from the built start folder.
    karvo::ox::OxLibrary::setLibraryFolder(QStringLiteral(KARVO_APP_DIR));
    QApplication app(argc, argv);  // Qt sets the process locale from the environment here
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const char *names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"};
    for (const char *name : names) {
        if (std::setlocale(LC_NUMERIC, name)) {
            karvo::test::decimalCommaActive = std::localeconv()->decimal_point[0] == ',';
            if (karvo::test::decimalCommaActive)
                break;
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
