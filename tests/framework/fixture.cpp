// The framework test window.
#include "tests/framework/fixture.h"

#include "framework/objecttree.h"
#include "core/globals.h"
#include "core/settingsstore.h"

#include <QApplication>
#include <QTest>

namespace karvo::test {

void clickIndicator(QWidget *button) { QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2)); }

void FrameworkTest::SetUp()
{
    folder = std::make_unique<StartFolder>();
    ASSERT_TRUE(folder->isValid());
    // Values left by an earlier test are dropped before the new start folder is set.
    globals() = Globals();
    globals().cwd = folder->path();
    StatusLine::install(&status);
    MessageBoxes::install(&boxes);
    NounChooser::install(&chooser);
    window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("testForm"));
    window->resize(400, 600);
    ObjectTree::adopt(nullptr, window.get());
    // The window owns the controller; the member is a plain pointer, valid until TearDown() resets
    // the window.
    controller = new TestController(window.get());
    window->show();
    QApplication::setActiveWindow(window.get());
}

void FrameworkTest::TearDown()
{
    // The window goes first, while the scripted status line, boxes and chooser are still installed
    // for anything its controls do as they end.
    window.reset();
    // Objects waiting for deleteLater() are deleted now; otherwise they could live on into the
    // next test.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    StatusLine::install(nullptr);
    MessageBoxes::install(nullptr);
    NounChooser::install(nullptr);
    folder.reset();
}

QString FrameworkTest::makeTable(const QString &relative, const QList<std::pair<QString, QString>> &pairs)
{
    const QString path = folder->file(relative);
    EXPECT_TRUE(makeCFG(path)) << relative.toStdString();
    for (const auto &[key, value] : pairs)
        EXPECT_TRUE(writeCFG(path, key, value)) << key.toStdString();
    return path;
}

} // namespace karvo::test
