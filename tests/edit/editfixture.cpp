// The edit tests' main window.
#include "tests/edit/editfixture.h"

#include "framework/ceditbox.h"
#include "framework/ctextbox.h"
#include "framework/objecttree.h"
#include "core/globals.h"
#include "shell/kvoerrorwindow.h"
#include "shell/mainwindow.h"
#include "shell/shell.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QVBoxLayout>

namespace karvo::test {

// Builds and clears away what an edit test runs in: a private folder, reset globals and shell,
// recorders for the status line and message boxes, and a main window holding one form of input
// widgets. SetUp resets the shared state first and creates the window on top of it; TearDown
// undoes this from the window down. addWindow and focus pump the event queue before they return,
// so a test can rely on activation and focus having arrived.
void EditFixture::SetUp()
{
    folder = std::make_unique<StartFolder>();
    ASSERT_TRUE(folder->isValid());
    globals() = Globals();
    // Must follow the reset above, which would wipe the path again.
    globals().cwd = folder->path();
    StatusLine::install(&status);
    MessageBoxes::install(&boxes);
    Shell::instance().reset();
    main = new MainWindow;
    Shell::instance().setMainWindow(main);
    main->resize(800, 600);
    main->show();
    QApplication::setActiveWindow(main);
    QGuiApplication::clipboard()->clear();

    form = new QWidget;
    form->setObjectName(QStringLiteral("textForm"));
    ObjectTree::adopt(nullptr, form);
    auto *layout = new QVBoxLayout(form);
    editBox = new ceditbox(form);
    editBox->setObjectName(QStringLiteral("line101"));
    multiBox = new ceditbox(form);
    multiBox->setObjectName(QStringLiteral("lineH"));
    multiBox->setMultiLine(true);
    textBox = new ctextbox(form);
    textBox->setObjectName(QStringLiteral("text1"));
    plainLine = new QLineEdit(form);
    secondLine = new QLineEdit(form);
    spinner = new QSpinBox(form);
    for (QWidget *w : {static_cast<QWidget *>(editBox), static_cast<QWidget *>(multiBox),
                       static_cast<QWidget *>(textBox), static_cast<QWidget *>(plainLine),
                       static_cast<QWidget *>(secondLine), static_cast<QWidget *>(spinner)})
        layout->addWidget(w);
    // Without storage, a user's edit still runs the change hook but marks neither control nor
    // window as changed.
    for (QWidget *w : {static_cast<QWidget *>(editBox), static_cast<QWidget *>(multiBox)})
        w->setProperty("hasStorage", false);
    addWindow(form);
}

void EditFixture::TearDown()
{
    // Closes leftover error windows and drops their numbers; a test that cares about them has to
    // take them itself.
    takeErrorNumbers();
    delete main;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Shell::instance().reset();
    // The recorders are members of the fixture, so they are uninstalled before it dies.
    StatusLine::install(nullptr);
    MessageBoxes::install(nullptr);
    folder.reset();
}

QMdiSubWindow *EditFixture::addWindow(QWidget *widget)
{
    QMdiSubWindow *sub = main->mdiArea()->addSubWindow(widget);
    sub->resize(500, 400);
    sub->show();
    QApplication::setActiveWindow(main);
    main->mdiArea()->setActiveSubWindow(sub);
    QApplication::processEvents();
    return sub;
}

void EditFixture::focus(QWidget *widget)
{
    widget->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

QList<int> EditFixture::takeErrorNumbers()
{
    QList<int> numbers;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *error = qobject_cast<KvoErrorWindow *>(w); error && error->isVisible()) {
            numbers.append(error->theError());
            error->close();
        }
    }
    // processEvents leaves deferred deletions waiting, so they are asked for by type.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The error windows took the activation; the main window gets it back.
    QApplication::processEvents();
    // The function is static and cannot use the fixture's main member, hence the way through the
    // shell.
    if (QWidget *main = Shell::instance().mainWindow())
        QApplication::setActiveWindow(main);
    QApplication::processEvents();
    return numbers;
}

} // namespace karvo::test
