// Runs the update's tests inside one application object on the offscreen platform. oxlib comes
// from the built start folder, whichever test loads it first.
#include "oxlib/host/oxlibrary.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    karvo::ox::OxLibrary::setLibraryFolder(QStringLiteral(KARVO_APP_DIR));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
