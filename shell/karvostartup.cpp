// Start-up in its fixed order, the exit path and the shutdown hook.
#include "shell/karvostartup.h"

#include "classes/errorevent.h"
#include "framework/commandrunner.h"
#include "framework/oxform.h"
#include "oxlib/host/oxlibrary.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/settingsstore.h"
#include "core/updateleftovers.h"
#include "shell/editcommands.h"
#include "shell/filecommands.h"
#include "shell/karvoapplication.h"
#include "shell/karvomenus.h"
#include "shell/kvoerrorwindow.h"
#include "shell/mainstatusline.h"
#include "shell/mainwindow.h"
#include "shell/notice.h"
#include "shell/numbertext.h"
#include "shell/shell.h"
#include "shell/splash.h"
#include "shell/waitwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QSessionManager>
#include <QTimer>

#include <cstdio>

namespace karvo {

namespace {
// Takes the program from its first window to its last setting written. runKarvo creates the
// application and a KarvoStartup, whose start runs the steps in order and reports whether the
// program is running, ended or stopped by a fatal error. Later steps read the globals and settings
// that earlier ones have put in place. Ending goes through closeRequested, which closes the
// statements and writes the settings back, with quitit as the last chance on quitting. The flags
// ended_, written_ and fatal_ keep these paths from repeating or undoing each other's work.
KarvoStartup *running = nullptr;

// Also stored in the settings when no driver is found. At the next start it is tried as a path
// like other values, and if no such file exists the search is made again.
const QString notFound = QStringLiteral("{Not Found}");

// The file name is taken from the globals at the time of the call, so these helpers follow a
// change of fName.
QString setting(const QString &key) { return readCFG(globals().fName, key); }
bool writeSetting(const QString &key, const QString &value) { return writeCFG(globals().fName, key, value); }

const QString waitText = QStringLiteral("Restoring settings....Please Wait");
const int waitRow = 20;
const int waitColumn = 20;
const QString settingUpText = QStringLiteral("Setting Up Karvo - Please Wait.....");
} // namespace

KarvoStartup::KarvoStartup(const QString &version, QObject *parent) : QObject(parent), version_(version)
{
    // current() hands out this pointer. The object constructed last takes the place.
    running = this;
}

// Withdraws what connectServices installed before the objects behind it go. The main window is
// deleted last, when the library and the shell no longer hold it.
KarvoStartup::~KarvoStartup()
{
    if (running == this)
        running = nullptr;
    // statusLine_ owns the installed object and is destroyed after this body, so the installed
    // pointer has to be taken back here.
    if (statusLine_)
        StatusLine::install(nullptr);
    oxform::installFileChooser({});
    // These names must match the ones connectServices registers; a window added there needs its
    // name here too.
    for (const char *name : {"kvoError", "pleaseBePatient", "updateSystem", "loadingPreview"})
        CommandRunner::unregisterWindow(QString::fromLatin1(name));
    if (ox::OxLibrary::instance().isLoaded()) {
        // The installed runner captures this object, so it must not stay in the library, which is
        // reached through a shared instance.
        ox::OxLibrary::instance().setCommandRunner({});
        ox::OxLibrary::instance().setMainWindow(nullptr);
    }
    Shell::instance().setMainWindow(nullptr);
    delete mainWindow_;
}

KarvoStartup *KarvoStartup::current() { return running; }

QString KarvoStartup::fatalMessage(int number, const QString &message, int line, const QString &program)
{
    return QStringLiteral("Fatal Start-Up Error - Call Support\n\n\n") + QStringLiteral("Error Number : ")
        + tenWide(number) + QStringLiteral("\nError Message: ") + message + QStringLiteral("\nLine Number  : ")
        + tenWide(line) + QStringLiteral("\nProgram      : ") + program;
}

// Shows the fatal text in the main window and returns. It does not end the program, so callers
// must stop their own work and report Fatal; the event loop then keeps the text on show until the
// quit callback runs.
void KarvoStartup::myError(int number, const QString &message, int line, const QString &program)
{
    // The shutdown hook is gone: nothing is written to the settings.
    fatal_ = true;
    written_ = true;
    fatalText_ = fatalMessage(number, message, line, program);
    WaitWindow::clear();
    // An error may come before startSteps has made the window, so one is created here to carry the
    // text.
    if (!mainWindow_) {
        mainWindow_ = new MainWindow;
        Shell::instance().setMainWindow(mainWindow_);
    }
    mainWindow_->showFatalText(fatalText_, [] { QCoreApplication::quit(); });
    mainWindow_->show();
}

// The status must also concern the settings file: trouble with another store does not count as
// unreadable settings. QFileInfo compares the files, so two spellings of one path still match.
bool KarvoStartup::settingsUnreadable() const
{
    return storeUnreadable() && QFileInfo(storeStatus().file) == QFileInfo(globals().fName);
}

// Turns an exception from the steps into the fatal text. There is no source line to report at this
// point, hence the 0.
KarvoStartup::Result KarvoStartup::start()
{
    try {
        return startSteps();
    } catch (const std::exception &e) {
        myError(ErrorEvent::unexpectedFailure(), QString::fromLocal8Bit(e.what()), 0, QStringLiteral("MAIN"));
    } catch (...) {
        myError(ErrorEvent::unexpectedFailure(), QStringLiteral("Unexpected failure"), 0, QStringLiteral("MAIN"));
    }
    return Result::Fatal;
}

// The order matters: hooks before anything that can fail, the settings check before values are
// relied on, and the restoring of saved settings before the recent files, scripts, print driver
// and folders are read.
KarvoStartup::Result KarvoStartup::startSteps()
{
    // Steps 1 to 5: options, the shutdown hook, the globals.
    globals() = Globals();
    mainWindow_ = new MainWindow;
    Shell::instance().setMainWindow(mainWindow_);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &KarvoStartup::quitit);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        // Open statements may ask about their changes: that needs the session's leave, and
        // without it the session does not end (nothing changed is dropped unasked).
        const bool mustAsk = !Shell::instance().statementWindows().isEmpty();
        if (mustAsk && !manager.allowsInteraction()) {
            manager.cancel();
            return;
        }
        // Without open statements nothing has to be asked, so this runs without the session's
        // leave. A refusal to close cancels the end of the session.
        if (!closeRequested())
            manager.cancel();
        // Gives back the leave obtained above, also after a cancel, so that other programs can
        // have their turn to ask the user.
        if (mustAsk)
            manager.release();
    });
    mainWindow_->setCloseHandler([this] { return closeRequested(); });
    // On false the fatal text is already showing, so there is nothing more to report.
    if (!connectServices())
        return Result::Fatal;
    globals().verString = version_;
    mainWindow_->setStatusText(settingUpText);

    globals().mainmessagetext = setting(QStringLiteral("mainmessagetext"));
    // Stands right after the first read of the settings, before window placement and the other
    // steps use values from that file.
    if (settingsUnreadable()) {
        myError(15, storeStatus().message.isEmpty() ? QStringLiteral("Inis/karvo.dbf is not a settings table")
                                                    : storeStatus().message,
                8, QStringLiteral("MAIN"));
        return Result::Fatal;
    }
    mainWindow_->setWindowTitle(QStringLiteral("Kvo Uniform Settlement Statement - Build ") + globals().verString);
    placeMainWindow();
    Splash::open(QStringLiteral("Karvo Build ") + globals().verString);
    restoreSavedSettings();
    readRecentFiles();
    globals().scriptFile = resolvePath(setting(QStringLiteral("scriptfile")));
    if (!restoreSavedScripts()) {
        // With both flags set, a later close request is granted at once and writeBack leaves the
        // settings alone.
        ended_ = true;
        written_ = true;
        return Result::Ended;
    }
    // On success restoreSavedScripts leaves its wait text up; it is taken down here.
    WaitWindow::clear();
    globals().currReportToPrint = setting(QStringLiteral("currentReportToPrint"));
    settlePrintDriver();
    settleStartFolders();
    loadAutoCalcGlobals(globals().fName);

    auto *menus = new KarvoMenus(mainWindow_->menuBar(), mainWindow_);
    mainWindow_->setMenus(menus);
    // Comes after readRecentFiles, because the File popup copies the recent files when it is
    // built.
    menus->createMenu();
    mainWindow_->setStatusText(globals().mainmessagetext);
    // The keyboard belongs to the main window from the start, also without a window manager.
    mainWindow_->activateWindow();
    return Result::Running;
}

// Installs the hooks through which other parts reach the shell. It returns false only when the
// library is not loaded, and by then the earlier hooks are in place; the destructor removes them.
bool KarvoStartup::connectServices()
{
    statusLine_ = std::make_unique<MainStatusLine>();
    StatusLine::install(statusLine_.get());
    oxform::installFileChooser([](const QString &folder, bool allowChange) { return getFName(folder, allowChange); });
    installEditServices();
    CommandRunner::registerWindow(QStringLiteral("kvoError"), [](const QString &argument) {
        kvoError(int(leadingNumber(argument)));
        return CommandResult();
    });
    const std::pair<const char *, void (*)()> notices[] = {
        {"pleaseBePatient", pleaseBePatient}, {"updateSystem", updateSystem}, {"loadingPreview", loadingPreview}};
    // The function pointer is copied into each callback, so the callbacks do not depend on the
    // local array after this method returns.
    for (const auto &[name, open] : notices)
        CommandRunner::registerWindow(QString::fromLatin1(name), [open](const QString &) {
            open();
            return CommandResult();
        });
    ox::OxLibrary &library = ox::OxLibrary::instance();
    if (!library.isLoaded()) {
        myError(1, library.loadError(), 3, QStringLiteral("MAIN"));
        return false;
    }
    library.setMainWindow(mainWindow_);
    // A command oxlib sends runs as a hook of the main window; nothing of a failure goes back
    // across the library's interface. Its only command is the download progress: painted as it
    // comes, since the download blocks the event loop until it is done (a few times a second).
    library.setCommandRunner([this, painted = QElapsedTimer()](const QString &command) mutable {
        CommandRunner::runHook(command, mainWindow_, QStringLiteral("oxlib command"));
        // The timer lives inside the stored callback and so keeps its value between commands. The
        // first command finds it invalid and paints; if others follow 40 and 110 ms after that
        // paint, just the second of them paints.
        if (!painted.isValid() || painted.elapsed() >= 100) {
            Shell::instance().paintStatusNow();
            painted.start();
        }
    });
    return true;
}

// The stored numbers stay in the globals as read, because writeBack falls back on them when the
// window ends minimized or maximized.
void KarvoStartup::placeMainWindow()
{
    Globals &g = globals();
    g.screenstate = int(leadingNumber(setting(QStringLiteral("lastScreenState"))));
    g.last1top = int(leadingNumber(setting(QStringLiteral("last1Top"))));
    g.last1left = int(leadingNumber(setting(QStringLiteral("last1Left"))));
    g.last1width = int(leadingNumber(setting(QStringLiteral("last1Width"))));
    g.last1height = int(leadingNumber(setting(QStringLiteral("last1Height"))));
    // A window of no width or height is of no use: the first placement's size stands in.
    const int width = g.last1width > 0 ? g.last1width : 1024;
    const int height = g.last1height > 0 ? g.last1height : 768;
    // Set before showing, so that a maximized or minimized window has this placement to return to.
    // The states 2, 1 and 0 are those writeBack stores.
    mainWindow_->move(g.last1left, g.last1top);
    mainWindow_->resize(width, height);
    if (g.screenstate == 2)
        mainWindow_->showMaximized();
    else if (g.screenstate == 1)
        mainWindow_->showMinimized();
    else
        mainWindow_->show();
}

void KarvoStartup::restoreSavedSettings()
{
    if (!QFileInfo(UpdateLeftovers::savedSettingsPath()).isFile())
        return;
    WaitWindow::show(waitText, waitRow, waitColumn);
    UpdateLeftovers::restoreSettings(globals().fName);
    WaitWindow::clear();
}

// Leaves out files that no longer exist and closes the gaps. If just the first and third exist,
// the list is first, third, empty, empty. Paths keep their stored spelling; resolving serves only
// the test.
void KarvoStartup::readRecentFiles()
{
    QStringList list;
    for (int n = 1; n <= 4; ++n) {
        const QString path = setting(QStringLiteral("lastFour#") + QString::number(n));
        if (!path.isEmpty() && QFileInfo(resolvePath(path)).isFile())
            list.append(path);
    }
    while (list.size() < 4)
        list.append(QString());
    globals().lastfour = list;
}

// False means that the start must end. Of the outcomes of restoring, NoTableSlot alone leads
// there, after its message has been shown.
bool KarvoStartup::restoreSavedScripts()
{
    if (!QFileInfo(UpdateLeftovers::savedScriptsPath()).isFile())
        return true;
    WaitWindow::show(waitText, waitRow, waitColumn);
    if (UpdateLeftovers::restoreScripts(globals().scriptFile) == UpdateLeftovers::Outcome::NoTableSlot) {
        WaitWindow::clear();
        kvoErrorBlocking(16);
        return false;
    }
    return true;
}

// Prefers the stored driver if its file exists, then an executable file at the default place, and
// else records notFound. The setting is written only when the stored one was of no use.
void KarvoStartup::settlePrintDriver()
{
    Globals &g = globals();
    const QString stored = setting(QStringLiteral("currentPrintDriver"));
    const QString path = stored.isEmpty() ? QString() : resolvePath(stored);
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        g.currentPrintDriver = path;
        return;
    }
    const QFileInfo beside(resolvePath(QStringLiteral("\\KarvoPrintDriver")));
    g.currentPrintDriver = (beside.isFile() && beside.isExecutable()) ? beside.filePath() : notFound;
    writeSetting(QStringLiteral("currentPrintDriver"), g.currentPrintDriver);
}

void KarvoStartup::settleStartFolders()
{
    auto folder = [](const QString &stored) {
        // A leading backslash marks a folder that goes through resolvePath; other values, an empty
        // one included, are kept as stored.
        return stored.startsWith(QLatin1Char('\\')) ? resolvePath(stored) : stored;
    };
    globals().currStartDir = folder(setting(QStringLiteral("currStartDir")));
    globals().defStartDir = folder(setting(QStringLiteral("defaultStartDir")));
}

bool KarvoStartup::closeStatementWindows()
{
    // Guarded copies are taken first, since closing a window can change the shell's list or
    // destroy another window in it. A window that refuses does not stop the loop, but it stays in
    // the list and makes the result false.
    QList<QPointer<QMdiSubWindow>> windows;
    for (QMdiSubWindow *w : Shell::instance().statementWindows())
        windows.append(w);
    for (const QPointer<QMdiSubWindow> &w : windows)
        if (w)
            w->close();
    return Shell::instance().statementWindows().isEmpty();
}

void KarvoStartup::writeBack()
{
    if (written_ || !mainWindow_)
        return;
    // Set before the writes, so a second call does nothing even if a write failed halfway.
    written_ = true;
    const Globals &g = globals();
    const int state = mainWindow_->isMinimized() ? 1 : mainWindow_->isMaximized() ? 2 : 0;
    int top = g.last1top, left = g.last1left, width = g.last1width, height = g.last1height;
    // A minimized or maximized window's present size is not the one to restore, so the placement
    // read at start is written again. Only a normal window supplies new numbers.
    if (state == 0) {
        top = mainWindow_->y();
        left = mainWindow_->x();
        width = mainWindow_->width();
        height = mainWindow_->height();
    }
    writeSetting(QStringLiteral("lastScreenState"), tenWide(state));
    writeSetting(QStringLiteral("last1Top"), tenWide(top));
    writeSetting(QStringLiteral("last1Left"), tenWide(left));
    writeSetting(QStringLiteral("last1Width"), tenWide(width));
    writeSetting(QStringLiteral("last1Height"), tenWide(height));
    for (int n = 1; n <= 4; ++n)
        writeSetting(QStringLiteral("lastFour#") + QString::number(n), g.lastfour.value(n - 1));
    writeSetting(QStringLiteral("currStartDir"), g.currStartDir);
}

// Can be called repeatedly: once ended_ is set, the answer is yes without further work. A refusal
// leaves both flags unset, so a later attempt closes and writes as usual.
bool KarvoStartup::closeRequested()
{
    if (ended_)
        return true;
    if (Shell::instance().endingRefused()) {
        Shell::instance().setStatusText(QStringLiteral("Karvo is being updated and cannot close until the update is done"));
        return false;
    }
    if (!closeStatementWindows())
        return false;
    writeBack();
    ended_ = true;
    return true;
}

bool KarvoStartup::exitProgram()
{
    if (!closeRequested())
        return false;
    // Closing the window asks closeRequested again through the close handler, which now agrees at
    // once because ended_ is set.
    if (mainWindow_)
        mainWindow_->close();
    QCoreApplication::quit();
    return true;
}

// Writes the settings when the program quits without having passed closeRequested; after a normal
// close written_ makes it do nothing. After a fatal error it is skipped altogether.
void KarvoStartup::quitit()
{
    if (!fatal_)
        ErrorEvent::guard(this, QStringLiteral("quitit"), [this] { writeBack(); });
}

int runKarvo(int argc, char **argv, const char *version)
{
    // The application must be constructed before startup, whose windows need it. Locals are
    // destroyed in reverse, so those windows are gone before the application is.
    KarvoApplication app(argc, argv);
    KarvoStartup startup(QString::fromUtf8(version));
    const KarvoStartup::Result result = startup.start();
    // Leaves without entering the event loop, since restoreSavedScripts has already shown its
    // message.
    if (result == KarvoStartup::Result::Ended)
        return 1;
    // The start-up benchmark's signal: with KARVO_STARTUP_PROBE set, "ready" goes to standard
    // output at the first turn of the event loop.
    if (qEnvironmentVariableIsSet("KARVO_STARTUP_PROBE"))
        QTimer::singleShot(0, &app, [] {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        });
    // Runs after a fatal start as well, so that the fatal text can be read; the exit code is then
    // 1 whatever the loop returns.
    const int code = QApplication::exec();
    return result == KarvoStartup::Result::Fatal ? 1 : code;
}

} // namespace karvo
