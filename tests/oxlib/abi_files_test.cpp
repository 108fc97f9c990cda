// Files, folders, the open-file dialog, shell execution and path splitting through the C interface.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QAbstractItemView>
#include <QApplication>
#include <cstring>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "tests/oxlib/testhost.h"
#include "tests/support/environmentguard.h"

using karvo::test::Arg;
using karvo::test::Result;
using karvo::test::TestHost;

namespace {

// Calls library functions by name through one shared TestHost and compares the typed results, and
// what happened on disk or on screen, with what is expected. Arguments travel as a list of Arg
// values, so a test can leave some out or pass the wrong type as easily as good ones. Some
// functions depend on an earlier call, as the file size does on the last init. Tests that change
// process-wide state, such as the umask, the file-size limit or the URL handlers, put it back
// themselves. Dialog tests arm a timer-driven script before the call that blocks.
Result call(const char *name, std::vector<Arg> args = {}) { return TestHost::instance().call(name, args); }
std::string text(const char *name, std::vector<Arg> args = {})
{
    const Result r = call(name, args);
    // A result of another kind is recorded as a failure, but the test goes on with whatever text
    // the result holds.
    EXPECT_EQ(r.kind, Result::Text) << name;
    return r.text;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A short write counts as failure too. The file is closed when `f` goes out of scope, so its
    // bytes are out before the caller uses the path.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // The marker keeps a file that cannot be opened apart from an empty one, which matters where a
    // test expects an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// Stands in for the desktop: QDesktopServices calls the `open` slot by its name, so the class has
// to be a QObject with that slot and the name must match the one registered. Q_OBJECT in a source
// file is also why the moc output is included at the end.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

TEST(OxlibFolders, SpecialFoldersComeFromTheDesktopsStandardPlaces)
{
    auto place = [](QStandardPaths::StandardLocation l) { return QStandardPaths::writableLocation(l).toStdString(); };
    const struct {
        int csidl;
        std::string expected;
    } cases[] = {
        {0, place(QStandardPaths::DesktopLocation)},
        {0x10, place(QStandardPaths::DesktopLocation)},
        {5, place(QStandardPaths::DocumentsLocation)},
        {0x28, place(QStandardPaths::HomeLocation)},
        {0x11, "ERROR02"}, // no file-system path
        {999, "ERROR01"},
        {-1, "ERROR01"},
    };
    for (const auto &c : cases) {
        const std::string got = text("OXL_SpecialDirectoryGet", {Arg::num(c.csidl)});
        EXPECT_EQ(got, c.expected) << c.csidl;
        // Only the root folder, a single character long, may end in a slash.
        EXPECT_TRUE(got.size() <= 1 || got.back() != '/') << got;
    }
    // A call without a number gets the same answer as a number that is not known.
    EXPECT_EQ(text("OXL_SpecialDirectoryGet"), "ERROR01");
}

TEST(OxlibFolders, TempFolderEndsWithASeparator)
{
    QTemporaryDir dir;
    karvo::test::EnvironmentGuard env;
    env.set("TMPDIR", QFile::encodeName(dir.path()));
    // The temporary folder may be reached through a symbolic link, so the expected path is the
    // resolved one.
    EXPECT_EQ(text("OXL_GetTempFolder"), QDir(dir.path()).canonicalPath().toStdString() + "/");
}

TEST(OxlibTempNames, FormsFolderPrefixFourHexDigitsAndTmp)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    // Only the low 16 bits of the number reach the name, padded to four hex digits: 1 gives 0001,
    // 0x1ABCD gives ABCD and -1 gives FFFF. A slash already at the end of the folder is not
    // doubled, and the prefix must be text of one to three characters. The 259-byte folder passes
    // the folder check but leaves no room for the name, hence ERROR03 where 260 bytes give
    // ERROR01.
    const struct {
        std::vector<Arg> args;
        std::string expected;
    } cases[] = {
        {{Arg::text(folder), Arg::text("kvo"), Arg::num(1)}, folder + "/kvo0001.TMP"},
        {{Arg::text(folder + "/"), Arg::text("kvo"), Arg::num(0x1ABCD)}, folder + "/kvoABCD.TMP"},
        {{Arg::text(folder), Arg::text("k"), Arg::num(-1)}, folder + "/kFFFF.TMP"},
        {{Arg::text(folder), Arg::text("kvox"), Arg::num(1)}, "ERROR02"},
        {{Arg::text(folder), Arg::text(""), Arg::num(1)}, "ERROR02"},
        {{Arg::text(folder), Arg::num(1), Arg::num(1)}, "ERROR02"},
        {{Arg::text(""), Arg::text("kvo"), Arg::num(1)}, "ERROR01"},
        {{Arg::text(std::string(260, 'a')), Arg::text("kvo"), Arg::num(1)}, "ERROR01"},
        {{Arg::text("/" + std::string(258, 'a')), Arg::text("kvo"), Arg::num(1)}, "ERROR03"}, // name too long
        {{Arg::text(folder), Arg::text("kvo")}, "ERROR03"},
        {{Arg::text(folder + "/missing"), Arg::text("kvo"), Arg::num(0)}, "ERROR03"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text("OXL_GetTempFilename", c.args), c.expected);
    EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "a given number only forms the name";
}

TEST(OxlibTempNames, NumberZeroCreatesANewPrivateFile)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    // With an empty mask the file gets exactly the mode the call asks for. Under a usual mask such
    // as 077, a file created with 0666 would come out as 0600 as well and prove nothing.
    const mode_t oldMask = umask(0);
    const std::string first = text("OXL_GetTempFilename", {Arg::text(folder), Arg::text("kvo"), Arg::num(0)});
    const std::string second = text("OXL_GetTempFilename", {Arg::text(folder), Arg::text("kvo"), Arg::num(0)});
    // Put back before the first ASSERT, which could leave the function early.
    umask(oldMask);
    ASSERT_EQ(first.rfind(folder + "/kvo", 0), 0u) << first;
    // The parts are one separator, three letters of prefix, four digits and the four characters of
    // `.TMP`, so 12 more than the folder.
    EXPECT_EQ(first.size(), folder.size() + 1 + 3 + 4 + 4);
    EXPECT_EQ(first.substr(first.size() - 4), ".TMP");
    // The first file still exists when the second is asked for, so its name is taken.
    EXPECT_NE(first, second);
    for (const std::string &name : {first, second}) {
        struct stat st {};
        ASSERT_EQ(stat(name.c_str(), &st), 0) << name;
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
        EXPECT_EQ(st.st_size, 0);
    }
}

TEST(OxlibPaths, FilenamesplitTakesDriveFolderNameAndExtension)
{
    const struct {
        std::string path;
        // In the order of the part numbers, so part 1 is `parts[0]`: drive, folder, name,
        // extension. The last dot of the file name starts the extension, which makes
        // `archive.tar.gz` end in `.gz` and turns all of `.bashrc` into an extension. A dot in a
        // folder name, as in `/dir.d/file`, does not count. A folder too long for its part comes
        // back empty while the other parts are still given.
        std::string parts[4];
    } cases[] = {
        {"C:\\dir\\sub\\name.ext", {"C:", "\\dir\\sub\\", "name", ".ext"}},
        {"/home/agent/Statements/smith.dbf", {"", "/home/agent/Statements/", "smith", ".dbf"}},
        {"/home/agent/readme", {"", "/home/agent/", "readme", ""}},
        {"archive.tar.gz", {"", "", "archive.tar", ".gz"}},
        {"/dir.d/file", {"", "/dir.d/", "file", ""}},
        {"/folder/", {"", "/folder/", "", ""}},
        {"C:name.txt", {"C:", "", "name", ".txt"}},
        {".bashrc", {"", "", "", ".bashrc"}},
        {"", {"", "", "", ""}},
        {"/" + std::string(300, 'a') + "/x.y", {"", "", "x", ".y"}}, // folder too long for its part
    };
    for (const auto &c : cases) {
        for (int part = 1; part <= 4; ++part)
            EXPECT_EQ(text("OXL_filenamesplit", {Arg::text(c.path), Arg::num(part)}), c.parts[part - 1])
                << c.path << " part " << part;
        for (int part : {0, 5, -3})
            EXPECT_EQ(text("OXL_filenamesplit", {Arg::text(c.path), Arg::num(part)}), "");
    }
    // The length is 1 + 200 + 1 + 570 + 2 = 774, the longest path still split. One more byte,
    // added below, makes even the short extension come back empty.
    const std::string at774 = "/" + std::string(200, 'a') + "/" + std::string(570, 'b') + ".x";
    ASSERT_EQ(at774.size(), 774u);
    EXPECT_EQ(text("OXL_filenamesplit", {Arg::text(at774), Arg::num(4)}), ".x");
    EXPECT_EQ(text("OXL_filenamesplit", {Arg::text(at774 + "y"), Arg::num(4)}), "");
    EXPECT_EQ(text("OXL_filenamesplit", {Arg::text("a.b")}), "");
}

TEST(OxlibFiles, StringToFileWritesEveryByteAndFileInfoSizeSeesThem)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/data.bin";
    // The length is given because the data holds zero bytes; built from the literal alone, the
    // string would end after `ab`.
    const std::string data("ab\0cd\0\0ef", 9);
    // The old content is longer than the new, so bytes left over from it would show in the
    // comparison.
    ASSERT_TRUE(writeFile(path, "an older and longer content"));
    const Result r = call("OXL_StringToFile", {Arg::text(path.toStdString()), Arg::text(data)});
    EXPECT_EQ(r.kind, Result::Logical);
    EXPECT_TRUE(r.logical);
    EXPECT_EQ(readFile(path), QByteArray(data.data(), 9));
    // The size call takes no path and answers for the last init, so the init has to come first.
    EXPECT_TRUE(call("OXL_FileInfoInit", {Arg::text(path.toStdString())}).logical);
    const Result size = call("OXL_FileInfoSize");
    EXPECT_EQ(size.integer, 9);
    EXPECT_EQ(size.width, 10);

    EXPECT_TRUE(call("OXL_StringToFile", {Arg::text(path.toStdString()), Arg::text("")}).logical);
    EXPECT_EQ(readFile(path), QByteArray());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"data.bin"}) << "no temporary file left";
}

TEST(OxlibFiles, StringToFileFailuresGiveFalseAndKeepTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/keep.txt";
    ASSERT_TRUE(writeFile(path, "old"));
    const std::string p = path.toStdString();
    // The last two entries name the good file but pass a number or no content, so the check below
    // shows that arguments are refused before the file is touched.
    const std::vector<std::vector<Arg>> bad = {
        {Arg::text(dir.path().toStdString() + "/no/such/folder.txt"), Arg::text("x")},
        {Arg::text(dir.path().toStdString()), Arg::text("x")}, // a folder
        {Arg::text(""), Arg::text("x")},
        {Arg::text("/" + std::string(259, 'a')), Arg::text("x")},
        {Arg::text(p), Arg::num(3)},
        {Arg::text(p)},
    };
    for (const auto &args : bad) {
        const Result r = call("OXL_StringToFile", args);
        EXPECT_EQ(r.kind, Result::Logical);
        EXPECT_FALSE(r.logical);
    }
    EXPECT_EQ(readFile(path), "old");

    // A write that falls short (the file-size limit) keeps the old file whole.
    signal(SIGXFSZ, SIG_IGN);
    // Going over the limit normally raises SIGXFSZ, which ends the process. With the signal
    // ignored, the write fails with an error that the library can report.
    rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
    // again.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Result r = call("OXL_StringToFile", {Arg::text(p), Arg::text(std::string(100000, 'z'))});
    // The limit holds for the whole process, so it is lifted before anything else writes a file.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(r.logical);
    EXPECT_EQ(readFile(path), "old");
    // The part written before the limit struck must not stay behind under another name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.txt"});
}

// A path of exactly n bytes to `file` in `folder`, padded with extra slashes.
std::string pathOfLength(const QString &folder, const char *file, std::size_t n)
{
    const std::string base = folder.toStdString();
    // Repeated slashes count as one, so the padded path still leads to the same file. With a
    // 20-byte folder, a one-letter file and n = 259, 238 slashes are put between them. The length
    // n must be at least that of folder and file together, because the subtraction is unsigned and
    // would wrap.
    return base + std::string(n - base.size() - std::strlen(file), '/') + file;
}

TEST(OxlibFiles, PathsUpTo259BytesAreTakenAnd260Refused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeFile(dir.path() + "/f", "four"));
    const std::string at259 = pathOfLength(dir.path(), "f", 259);
    const std::string at260 = pathOfLength(dir.path(), "f", 260);
    EXPECT_TRUE(call("OXL_FileInfoInit", {Arg::text(at259)}).logical);
    EXPECT_FALSE(call("OXL_FileInfoInit", {Arg::text(at260)}).logical);
    EXPECT_TRUE(call("OXL_StringToFile", {Arg::text(at259), Arg::text("12345")}).logical);
    EXPECT_FALSE(call("OXL_StringToFile", {Arg::text(at260), Arg::text("123456")}).logical);
    // The refused write carried a sixth character, so the five found here come from the accepted
    // one.
    EXPECT_EQ(readFile(dir.path() + "/f"), "12345");
    // With an empty file name the result is the folder itself, ending in slashes. At 259 bytes the
    // folder is accepted but the finished name is too long, giving ERROR03; one more slash makes
    // the folder itself too long, giving ERROR01.
    const std::string folder259 = pathOfLength(dir.path(), "", 259);
    EXPECT_EQ(text("OXL_GetTempFilename", {Arg::text(folder259), Arg::text("kvo"), Arg::num(1)}), "ERROR03");
    EXPECT_EQ(text("OXL_GetTempFilename", {Arg::text(folder259 + "/"), Arg::text("kvo"), Arg::num(1)}), "ERROR01");
}

TEST(OxlibFiles, FileInfoSizeIsMinusOneAfterAFailedInit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeFile(dir.path() + "/f", "12345"));
    // A good init comes first so that there is a size of 5 which a failed init must not leave
    // standing.
    ASSERT_TRUE(call("OXL_FileInfoInit", {Arg::text((dir.path() + "/f").toStdString())}).logical);
    EXPECT_EQ(call("OXL_FileInfoSize").integer, 5);
    // The 260 slashes would name the root folder, which exists, so that entry can fail only for
    // its length.
    for (const auto &args : std::vector<std::vector<Arg>>{
             {Arg::text((dir.path() + "/missing").toStdString())}, {Arg::text("")},
             {Arg::text(std::string(260, '/'))}, {Arg::num(1)}, {}}) {
        EXPECT_FALSE(call("OXL_FileInfoInit", args).logical);
        EXPECT_EQ(call("OXL_FileInfoSize").integer, -1);
    }
    EXPECT_TRUE(call("OXL_FileInfoInit", {Arg::text(dir.path().toStdString())}).logical) << "a folder has a status";
}

TEST(OxlibShell, OpensOnlyWebAddressesAndFilesThatAreNotPrograms)
{
    UrlRecorder recorder;
    // The handlers catch what would otherwise be passed to the real desktop, so the test starts no
    // browser or viewer.
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    QTemporaryDir dir;
    const QString doc = dir.path() + "/letter.txt";
    const QString script = dir.path() + "/run.sh";
    const QString launcher = dir.path() + "/app.desktop";
    const QString binary = dir.path() + "/tool";
    ASSERT_TRUE(writeFile(doc, "Dear agent"));
    ASSERT_TRUE(writeFile(script, "#!/bin/sh\necho hi\n"));
    ASSERT_TRUE(QFile(script).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(writeFile(launcher, "[Desktop Entry]\nType=Application\nExec=true\n"));
    // A real program without its execute bit: the refusal expected for it cannot come from the
    // file's permissions.
    ASSERT_TRUE(QFile::copy("/bin/true", binary));
    ASSERT_TRUE(QFile(binary).setPermissions(QFile::ReadOwner | QFile::WriteOwner)); // no execute bit
    const std::string d = dir.path().toStdString();

    // The verb and the scheme are matched without regard to letter case, and a relative file name
    // is looked up in the given folder. A wrong verb or scheme gives "no association", an address
    // without a host or a file that is not there gives "not found", and anything that could run
    // gives "access denied".
    const struct {
        std::string verb, file, folder;
        int expected;       // 0: success (more than 32)
        QString openedUrl;  // what the desktop was asked to open
    } cases[] = {
        {"open", "http://example.com/karvo?x=1", "", 0, "http://example.com/karvo?x=1"},
        {"OPEN", "HTTPS://example.com/", "", 0, "https://example.com/"},
        {"open", doc.toStdString(), "", 0, QUrl::fromLocalFile(doc).toString()},
        {"open", "letter.txt", d, 0, QUrl::fromLocalFile(doc).toString()},
        {"print", "http://example.com/", "", OXLIB_SHELL_NO_ASSOCIATION, {}},
        {"", "http://example.com/", "", OXLIB_SHELL_NO_ASSOCIATION, {}},
        {"open", "ftp://example.com/file", "", OXLIB_SHELL_NO_ASSOCIATION, {}},
        {"open", "mailto:agent@example.com", "", OXLIB_SHELL_NO_ASSOCIATION, {}},
        {"open", "http://", "", OXLIB_SHELL_FILE_NOT_FOUND, {}},
        {"open", d + "/missing.txt", "", OXLIB_SHELL_FILE_NOT_FOUND, {}},
        {"open", "", "", OXLIB_SHELL_FILE_NOT_FOUND, {}},
        {"open", script.toStdString(), "", OXLIB_SHELL_ACCESS_DENIED, {}},
        {"open", launcher.toStdString(), "", OXLIB_SHELL_ACCESS_DENIED, {}},
        {"open", binary.toStdString(), "", OXLIB_SHELL_ACCESS_DENIED, {}},
    };
    for (const auto &c : cases) {
        // Emptied for each case, so the count below covers this call alone.
        recorder.opened.clear();
        const Result r = call("OXL_shellexecute", {Arg::text(c.verb), Arg::text(c.file), Arg::text(""),
                                                   Arg::text(c.folder), Arg::num(9)});
        ASSERT_EQ(r.kind, Result::Integer);
        EXPECT_EQ(r.width, 10);
        if (c.expected == 0) {
            EXPECT_GT(r.integer, 32) << c.file;
            // Fatal on failure, because `first()` must not be called on an empty list.
            ASSERT_EQ(recorder.opened.size(), 1) << c.file;
            EXPECT_EQ(recorder.opened.first().toString(), c.openedUrl);
        } else {
            EXPECT_EQ(r.integer, c.expected) << c.verb << " " << c.file;
            EXPECT_TRUE(recorder.opened.isEmpty()) << c.file;
        }
    }
    // The address is 13 + 250 = 263 bytes long, over the 259 that paths are allowed, though its
    // scheme would be accepted.
    const Result tooLong = call("OXL_shellexecute", {Arg::text("open"), Arg::text("http://e.com/" + std::string(250, 'a')),
                                                     Arg::text(""), Arg::text(""), Arg::num(9)});
    EXPECT_LE(tooLong.integer, 32);
    EXPECT_TRUE(recorder.opened.isEmpty());
    // The registration is process-wide and refers to the local recorder, so it is removed while
    // the recorder still exists.
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

namespace {

// Answers the next modal file dialog: picks `file` (or cancels when it is empty) and notes what it offered.
struct DialogScript {
    // Empty means cancel, which is what a script does when no file is set.
    QString file;
    QStringList filters;
    QString selectedFilter;
    QString title;
    QStringList shown; // the names the file list shows, once the folder has loaded
    // Set once a dialog has been read and answered, and from then on `answer()` only repeats the
    // answer for that same dialog.
    bool seen = false;
    // Counts the waits of one phase, first for the folder to load and then for the dialog to
    // close. At 20 ms each, 250 of them come to about five seconds.
    int polls = 0;
    // Turns null when the dialog is deleted, so a later dialog at the same address is not mistaken
    // for it.
    QPointer<QFileDialog> answered; // the dialog this script is answering
    QObject context; // ends the polling when the script goes

    void arm()
    {
        // Each shot fires once and has to be armed again. Since `context` is a member, a pending
        // shot is dropped with the script and the lambda never uses a dead `this`.
        QTimer::singleShot(20, &context, [this] { answer(); });
    }
    void answer()
    {
        // The timer fires inside the event loop that the modal dialog runs, so the script works
        // while the library call is still blocked.
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (seen) {
            // Until that dialog has gone (never another one): an answer it was not ready for is
            // given again.
            if (answered && dialog == answered && ++polls < 250) {
                act(dialog);
                arm();
            }
            return;
        }
        // Waiting for a dialog to appear is not counted; it goes on until one opens or the script
        // is destroyed.
        if (!dialog) {
            arm();
            return;
        }
        // Wait for the folder to load (the dialog reads it in the background).
        auto *view = dialog->findChild<QAbstractItemView *>(QStringLiteral("listView"));
        // No rows may mean that the folder is still loading or that it is empty, so the wait has a
        // limit and the script then goes on with what there is.
        if (view && view->model()->rowCount(view->rootIndex()) == 0 && ++polls < 250) {
            arm();
            return;
        }
        if (view) {
            shown.clear();
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                shown.append(view->model()->index(row, 0, view->rootIndex()).data().toString());
        }
        seen = true;
        filters = dialog->nameFilters();
        selectedFilter = dialog->selectedNameFilter();
        title = dialog->windowTitle();
        answered = dialog;
        // The count starts anew because the second phase has its own limit.
        polls = 0;
        act(dialog);
        arm();
    }
    void act(QFileDialog *dialog) const
    {
        if (file.isEmpty()) {
            dialog->reject();
        } else {
            // As the user does: the name typed into the dialog's file name box (selectFile()
            // leaves that box alone while it has the focus).
            dialog->setDirectory(QFileInfo(file).absolutePath());
            // The box is looked up by the name it has in Qt's own dialog. The folder is set before
            // it is filled, because only the bare file name is typed in.
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(QFileInfo(file).fileName());
            else
                dialog->selectFile(file);
            // QFileDialog declares `accept()` protected, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        }
    }
};

} // namespace

TEST(OxlibOpenFileDialog, GivesTheChosenPathOrNothingOnCancel)
{
    QTemporaryDir dir;
    const QString driver = dir.path() + "/KarvoPrintDriver";
    ASSERT_TRUE(writeFile(driver, "x"));
    // The execute bit is what lets this file through the `*.exe` filter although it has no such
    // ending; `notes.txt` lacks the bit and must not be listed.
    ASSERT_TRUE(QFile(driver).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(writeFile(dir.path() + "/notes.txt", "not a program"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("bin"));
    // Each filter is a label and a pattern, both ended by a zero byte. The 29 bytes are 9 + 6 + 10
    // + 4, and without the length the string would stop after the first label.
    const std::string filter("Programs\0*.exe\0All files\0*.*\0", 29);

    DialogScript choose;
    choose.file = driver;
    // Armed before the call, which does not return until the dialog is closed.
    choose.arm();
    const std::string chosen = text("OXL_GetOpenFileDialog", {Arg::text(filter), Arg::text("Find the print driver"),
                                                              Arg::text(dir.path().toStdString()), Arg::num(4 + 4096)});
    EXPECT_TRUE(choose.seen);
    EXPECT_EQ(chosen, driver.toStdString());
    EXPECT_EQ(choose.filters.size(), 2);
    EXPECT_TRUE(choose.selectedFilter.startsWith("Programs")) << choose.selectedFilter.toStdString();
    EXPECT_TRUE(choose.filters.value(1).startsWith("All files"));
    EXPECT_EQ(choose.title, "Find the print driver");
    // "*.exe" offers folders and executable files.
    choose.shown.sort();
    // The loading order is not fixed, so the names were sorted; capital letters come before small
    // ones, which puts `bin` last.
    EXPECT_EQ(choose.shown, (QStringList{"KarvoPrintDriver", "bin"}));

    // With no file set, the script rejects the dialog, and the call then gives an empty text.
    DialogScript cancel;
    cancel.arm();
    EXPECT_EQ(text("OXL_GetOpenFileDialog", {Arg::text(""), Arg::text(""), Arg::text(""), Arg::num(0)}), "");
    EXPECT_TRUE(cancel.seen);
}

TEST(OxlibOpenFileDialog, RefusedArgumentsOpenNoDialog)
{
    DialogScript guard; // cancels a dialog that should not have opened
    // If a dialog did open, its event loop would fire this timer and the script would cancel it,
    // so the test would fail at the end and not hang.
    guard.arm();
    // The first three calls each have one text of a refused length: 1024 bytes of filter, 256 of
    // title or 260 of folder. The last has a number where the filter belongs and nothing after it.
    EXPECT_EQ(text("OXL_GetOpenFileDialog", {Arg::text(std::string(1024, 'x')), Arg::text(""), Arg::text(""), Arg::num(0)}), "");
    EXPECT_EQ(text("OXL_GetOpenFileDialog", {Arg::text(""), Arg::text(std::string(256, 't')), Arg::text(""), Arg::num(0)}), "");
    EXPECT_EQ(text("OXL_GetOpenFileDialog", {Arg::text(""), Arg::text(""), Arg::text(std::string(260, '/')), Arg::num(0)}), "");
    EXPECT_EQ(text("OXL_GetOpenFileDialog", {Arg::num(1)}), "");
    QApplication::processEvents();
    EXPECT_FALSE(guard.seen);
}

#include "abi_files_test.moc"
