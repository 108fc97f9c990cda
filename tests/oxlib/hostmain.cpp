// Test entry of the program-side loader: a private start folder (KARVO_HOME) made before anything loads
// the library, and a widget application on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/startfolder.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    karvo::test::StartFolder folder;
    if (!folder.isValid())
        return 2;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
