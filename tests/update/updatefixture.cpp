// The update test fixture.
#include "tests/support/quietshell.h"
#include "tests/update/updatefixture.h"

#include "core/globals.h"
#include "core/privatetempfolder.h"
#include "core/settingsstore.h"
#include "framework/ccmndbtn.h"
#include "framework/ceditbox.h"
#include "shell/karvomenus.h"
#include "shell/kvoerrorwindow.h"
#include "shell/mainwindow.h"
#include "shell/shell.h"
#include "statement/karvoform.h"
#include "tests/update/testsigner.h"
#include "update/signatureverifier.h"
#include "update/updatekvo.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace karvo::test {

namespace {

// Starts the real program inside a private folder tree, serves updates to it from a local HTTP
// server, and drives its update dialog through the menu and the access keys. SetUp() redirects the
// environment before the program starts, and TearDown() closes the program before it puts the
// environment back. In between, a test calls publish(), openDialog(), checkForUpdate() and
// applyUpdate() in that order, then looks at messages, error windows and files. The scripted boxes
// answer questions from a queue, so answers must be queued before the step that asks. A variable
// changed here or in a test has to be in this list to be restored.
const char *const environment[] = {"HOME", "XDG_CONFIG_HOME", "TMPDIR", "KARVO_OXLIB_ONLINE", "KARVO_OXLIB_TIMEOUT_MS",
                                   "http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                                   "ALL_PROXY", "no_proxy"};

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void UpdateFixture::SetUp()
{
    ASSERT_TRUE(root_.isValid());
    ASSERT_TRUE(folder.isValid());
    ASSERT_NE(server.port(), 0);
    // The value "\x01" marks a variable that was not set at all, so that TearDown() can remove it
    // again instead of leaving it set but empty.
    for (const char *name : environment)
        savedEnvironment_.append({QByteArray(name), qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray("\x01")});
    // A proxy configured on the machine would otherwise come between the program and the local
    // server. Both spellings go, since programs differ in which one they read.
    for (const char *name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    qputenv("no_proxy", "*");
    QDir().mkpath(desktopFolder());
    QDir().mkpath(tempFolder());
    qputenv("HOME", QFile::encodeName(homeFolder()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(homeFolder() + QStringLiteral("/.config")));
    qputenv("TMPDIR", QFile::encodeName(tempFolder()));
    qputenv("KARVO_OXLIB_ONLINE", "1");
    qputenv("KARVO_OXLIB_TIMEOUT_MS", "3000");
    // The text $HOME is written to the file as it stands, not expanded here. Read against the HOME
    // set above, it means desktopFolder().
    setDesktopDir(QStringLiteral("$HOME/Desktop"));

    // These objects are shared by the whole process, so each test starts from fresh globals. The
    // box presenters go in before start(), so a box shown while the program starts is captured
    // too.
    globals() = Globals();
    quietShell();
    MessageBoxes::install(&boxes);
    previousErrorBoxes_ = ErrorBoxPresenter::setCurrent(&errorBoxes);
    statement::KarvoForm::install();
    update::UpdateKvo::install();
    startup = std::make_unique<KarvoStartup>(QStringLiteral("1.0.0"));
    ASSERT_EQ(startup->start(), KarvoStartup::Result::Running);
    // Written after start(), so start() itself has run without these two settings.
    setSetting(QStringLiteral("updateURL"), url(QStringLiteral("guide.dbf")));
    setSetting(QStringLiteral("updateSigner"), QStringLiteral("karvo-test"));
}

void UpdateFixture::TearDown()
{
    // A test's callback may hold references to local variables of the test body, which no longer
    // exist at this point.
    boxes.onShow = {};
    // Closing the windows below may ask questions. Eight of them get No, and any further one falls
    // back to the default of ScriptedBoxes::show().
    boxes.answers = QList<MessageBoxes::Answer>(8, MessageBoxes::Answer::No);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<update::UpdateKvo *>(w))
            d->close();
    closeErrorWindows();
    // The program goes before the shell is reset, and settle() then runs the remaining events and
    // deletions while the scripted boxes are still installed to take any question.
    startup.reset();
    Shell::instance().reset();
    settle();
    MessageBoxes::install(nullptr);
    ErrorBoxPresenter::setCurrent(previousErrorBoxes_);
    PrivateTempFolder::forget();
    for (const auto &[name, value] : savedEnvironment_) {
        if (value == "\x01")
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    }
}

QString UpdateFixture::setting(const QString &key) const { return readCFG(folder.file(QStringLiteral("Inis/karvo.dbf")), key); }

void UpdateFixture::setSetting(const QString &key, const QString &value) const
{
    ASSERT_TRUE(writeCFG(folder.file(QStringLiteral("Inis/karvo.dbf")), key, value)) << key.toStdString();
}

// The file is truncated and holds this one line, so a second call replaces the desktop set in
// SetUp().
void UpdateFixture::setDesktopDir(const QString &value) const
{
    const QString config = homeFolder() + QStringLiteral("/.config");
    QDir().mkpath(config);
    QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly | QIODevice::Truncate));
    dirs.write(QStringLiteral("XDG_DESKTOP_DIR=\"%1\"\n").arg(value).toUtf8());
}

// The bytes come from a real table file that is written, read back and removed. The counter gives
// each table its own name: t1.dbf, then t2.dbf. The scratch folder is left out of
// outsideTokenFolders(), so this work never counts as something the program wrote.
QByteArray UpdateFixture::table(const QList<QPair<QString, QString>> &entries)
{
    const QString scratch = root_.path() + QStringLiteral("/scratch");
    QDir().mkpath(scratch);
    const QString path = scratch + QStringLiteral("/t%1.dbf").arg(++scratch_);
    EXPECT_TRUE(makeCFG(path));
    for (const auto &[key, value] : entries)
        EXPECT_TRUE(writeCFG(path, key, value)) << key.toStdString();
    const QByteArray bytes = fileBytes(path);
    QFile::remove(path);
    return bytes;
}

QString UpdateFixture::url(const QString &name) const
{
    return QString::fromStdString(server.base()) + QStringLiteral("/karvo/") + name;
}

// The single quotes keep the shell from splitting or expanding the marker's path.
QByteArray UpdateFixture::installerScript() const
{
    return QStringLiteral("#!/bin/sh\necho installed > '%1'\n").arg(marker()).toUtf8();
}

Publication UpdateFixture::standardUpdate() const
{
    Publication p;
    p.actions = {QStringLiteral("savesettings"), QStringLiteral("download"), QStringLiteral("execwithclose {temp}setup.sh")};
    QByteArray withNuls;
    // Every fifth byte is NUL, starting with the first: i = 0 gives NUL, 1 gives B, 4 gives E, 5
    // gives NUL again. Code that treated the content as a C string would stop at once.
    for (int i = 0; i < 70000; ++i)
        withNuls.append(i % 5 == 0 ? '\0' : char('A' + i % 26));
    // The order is relied on elsewhere: extra.bin becomes download1 and setup.sh download2 in the
    // version file, and tests change downloads[0] or "download2sig" accordingly.
    p.downloads = {{QStringLiteral("extra.bin"), withNuls, QStringLiteral("{cwd}\\Kvoforms\\extra.bin"), false},
                   {QStringLiteral("setup.sh"), installerScript(), QStringLiteral("{temp}setup.sh"), true}};
    return p;
}

void UpdateFixture::publish(const Publication &p)
{
    auto apply = [](QList<QPair<QString, QString>> entries, const QList<QPair<QString, QString>> &overrides) {
        for (const auto &[key, value] : overrides) {
            bool replaced = false;
            for (qsizetype i = entries.size() - 1; i >= 0; --i)
                if (entries[i].first == key) {
                    if (value == QLatin1String("<none>"))
                        entries.removeAt(i);
                    else
                        entries[i].second = value;
                    replaced = true;
                }
            if (!replaced && value != QLatin1String("<none>"))
                entries.append({key, value});
        }
        return entries;
    };

    QList<QPair<QString, QString>> version{{QStringLiteral("programName"), p.programName},
                                           {QStringLiteral("version"), p.fileVersion},
                                           {QStringLiteral("numactions"), QString::number(p.actions.size())}};
    // Keys count from 1 while the list counts from 0, so actions[0] is published as action1.
    for (qsizetype i = 0; i < p.actions.size(); ++i)
        version.append({QStringLiteral("action%1").arg(i + 1), p.actions[i]});
    version.append({QStringLiteral("numdownloads"), QString::number(p.downloads.size())});
    for (qsizetype i = 0; i < p.downloads.size(); ++i) {
        const Publication::Download &d = p.downloads[i];
        const QString key = QStringLiteral("download%1").arg(i + 1);
        version.append({key, url(d.name)});
        version.append({key + QStringLiteral("to"), d.to});
        version.append({key + QStringLiteral("sha256"), update::SignatureVerifier::sha256Hex(d.bytes).toUpper()});
        if (d.installer)
            version.append({key + QStringLiteral("sig"), TestSigner::sign(d.bytes)});
        TestHttpServer::Reply reply;
        reply.body = d.bytes.toStdString();
        server.route("/karvo/" + d.name.toStdString(), reply);
    }
    // Overrides go in before the file is signed below, so an altered version file still carries a
    // matching signature. A test can thus reach the checks that follow the signature. To break the
    // signature itself, a test overrides update1sig in the guide.
    const QByteArray versionFile = table(apply(version, p.versionOverrides));
    versionBytes_.insert(p.fileVersion, versionFile);
    const QList<QPair<QString, QString>> guide{{QStringLiteral("numupdates"), QStringLiteral("1")},
                                               {QStringLiteral("update1"), p.guideVersion},
                                               {QStringLiteral("update1guide"), url(QStringLiteral("version.dbf"))},
                                               {QStringLiteral("update1sig"), TestSigner::sign(versionFile)}};
    TestHttpServer::Reply guideReply;
    guideReply.body = table(apply(guide, p.guideOverrides)).toStdString();
    server.route("/karvo/guide.dbf", guideReply);
    TestHttpServer::Reply versionReply;
    versionReply.body = versionFile.toStdString();
    server.route("/karvo/version.dbf", versionReply);
}

// Gives nullptr when the pad is missing or disabled, or when triggering it left no visible dialog.
// The dialog is then activated, because the access keys are sent to the widget that has the focus.
update::UpdateKvo *UpdateFixture::openDialog()
{
    QAction *pad = startup->mainWindow()->menus()->updatePad();
    if (!pad || !pad->isEnabled())
        return nullptr;
    pad->trigger();
    update::UpdateKvo *found = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<update::UpdateKvo *>(w); d && d->isVisible())
            found = d;
    if (found) {
        QApplication::setActiveWindow(found);
        (void)QTest::qWaitForWindowActive(found, 1000);
    }
    return found;
}

bool UpdateFixture::pressByKey(update::UpdateKvo *dialog, ccmndbtn *button, Qt::Key key)
{
    // An access key presses its button a moment later (the button shows the press first); the
    // button's work is done when its clicked signal has reached the spy, connected after it.
    QSignalSpy clicked(button->button(), &QPushButton::clicked);
    QApplication::setActiveWindow(dialog);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, key, Qt::AltModifier);
    // The wait keeps handling events, so the button's work runs inside it. False means no click
    // was seen within 60 seconds.
    return QTest::qWaitFor([&clicked] { return clicked.count() > 0; }, 60000);
}

void UpdateFixture::checkForUpdate(update::UpdateKvo *dialog)
{
    ASSERT_TRUE(pressByKey(dialog, dialog->updateBtn(), Qt::Key_U)); // Alt+U: Check For Update
}

void UpdateFixture::applyUpdate(update::UpdateKvo *dialog)
{
    ASSERT_TRUE(pressByKey(dialog, dialog->applyBtn(), Qt::Key_A)); // Alt+A: Apply Update
}

QString UpdateFixture::messages(const update::UpdateKvo *dialog) { return dialog->messagesBox()->value().toString(); }

// Sorted because the order of top-level widgets is not defined. Duplicates stay: two windows with
// error 41 give {41, 41}, which does not equal {41}.
QList<int> UpdateFixture::errorNumbers()
{
    QList<int> numbers;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<KvoErrorWindow *>(w); e && e->isVisible())
            numbers.append(e->theError());
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void UpdateFixture::closeErrorWindows()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<KvoErrorWindow *>(w); e && e->isVisible())
            e->close();
    // Widgets that are deleted later after closing are destroyed here, so they do not turn up in
    // the next search of the top-level widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the event loop for at least the given time. The deferred deletions need the separate call
// at the end, because processEvents() does not handle them at this level. With 0 only that call is
// made.
void UpdateFixture::settle(int msecs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < msecs)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Taken before and after an action, two equal lists mean that no file appeared, vanished or
// changed its size. Sorting makes them comparable, as the iterator promises no order. The trailing
// slash in the prefixes keeps a sibling such as "tmp2" in the list.
QStringList UpdateFixture::outsideTokenFolders() const
{
    QStringList files;
    QDirIterator it(root_.path(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.startsWith(tempFolder() + QLatin1Char('/')) || path.startsWith(desktopFolder() + QLatin1Char('/'))
            || path.startsWith(root_.path() + QStringLiteral("/scratch/")))
            continue;
        files.append(path + QLatin1Char(' ') + QString::number(QFileInfo(path).size()));
    }
    files.sort();
    return files;
}

} // namespace karvo::test
