// The program's side of oxlib: loading once from the start folder, calls by name with checked arguments,
// the typed wrappers and the host services (commands, main window).
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include "oxlib/host/oxfunctions.h"
#include "oxlib/host/oxlibrary.h"
#include "tests/oxlib/testhttpserver.h"
#include "tests/support/environmentguard.h"

using namespace karvo::ox;

namespace {

// Exercises the one OxLibrary object of the process, both directly through call() and through the
// typed wrappers on top of it. Library state and the host services are shared by all tests here,
// so tests that install a command runner or a main window take it out again before their locals go
// away. Expected values come from the program's own constants, a local HTTP server and files in
// temporary folders.
struct NamedConstant {
    const char *name;
    std::int32_t value;
};

// Each entry of the included list becomes a pair of the name as text and the program's constant of
// that name. The array therefore keeps the order of the list, which the table test relies on.
const NamedConstant programConstants[] = {
#define OXLIB_CONSTANT(name, value) {#name, karvo::ox::name},
#include "oxlib/oxconstants.def"
};

} // namespace

TEST(OxHost, LoadsTheLibraryOnceFromTheStartFolder)
{
    OxLibrary &lib = OxLibrary::instance();
    ASSERT_TRUE(lib.isLoaded()) << lib.loadError().toStdString();
    EXPECT_EQ(lib.libraryPath(), QDir(qEnvironmentVariable("KARVO_HOME")).filePath("liboxlib.so"));
    EXPECT_EQ(lib.interfaceVersion(), 5000);
    EXPECT_EQ(lib.entries().size(), entryCount);
    EXPECT_EQ(lib.openCount(), 1);
}

TEST(OxHost, ASecondComponentNeitherReloadsNorResetsTheBuffers)
{
    // Leaves a mark in three places inside the library: the work buffer, slot 3 and the file
    // information. A second load or a reset would lose at least one of them.
    ASSERT_TRUE(FILETIME_FiletimeBufferSet("0100000000000000"));
    ASSERT_TRUE(FILETIME_BufferToFiletime(3));
    ASSERT_TRUE(OXL_FileInfoInit(QDir(qEnvironmentVariable("KARVO_HOME")).filePath("liboxlib.so")));
    const std::int32_t size = OXL_FileInfoSize();

    OxLibrary::setLibraryFolder(QStringLiteral("/nowhere")); // too late to matter
    OxLibrary &again = OxLibrary::instance();
    EXPECT_EQ(&again, &OxLibrary::instance());
    EXPECT_EQ(again.openCount(), 1);
    EXPECT_TRUE(again.isLoaded());
    EXPECT_EQ(FILETIME_FiletimeBufferGet(), "0100000000000000");
    // Overwrites the buffer, so that the value read after the next copy can only come from slot 3.
    ASSERT_TRUE(FILETIME_FiletimeBufferSet("0000000000000000"));
    ASSERT_TRUE(FILETIME_FiletimeToBuffer(3));
    EXPECT_EQ(FILETIME_FiletimeBufferGet(), "0100000000000000");
    EXPECT_EQ(OXL_FileInfoSize(), size);
    EXPECT_GT(size, 0);
    // The process holds one copy of the library, the one from the start folder.
    void *handle = dlopen(QFile::encodeName(again.libraryPath()).constData(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(handle, nullptr);
    if (handle)
        dlclose(handle);
}

TEST(OxHost, TableAndProgramShareOneConstantsList)
{
    ASSERT_EQ(std::size(programConstants), 82u);
    const QList<OxEntryInfo> entries = OxLibrary::instance().entries();
    ASSERT_EQ(entries.size(), 106);
    // Constants fill the table from index 24 to its end: 24 + 82 = 106 entries, in the order of
    // the list. An entry added before them moves the offset, and a new constant changes both
    // counts.
    for (std::size_t i = 0; i < std::size(programConstants); ++i) {
        const NamedConstant &c = programConstants[i];
        EXPECT_EQ(entries[24 + static_cast<int>(i)].name, QByteArray(c.name));
        EXPECT_EQ(constantValue(c.name), c.value) << c.name;
    }
    EXPECT_EQ(CODEBASE_ERROR_BASE, 1000);
    EXPECT_EQ(DATETIME_ERROR_BASE, 10000);
}

TEST(OxHost, CallsAreCheckedAgainstTheDeclarations)
{
    OxLibrary &lib = OxLibrary::instance();
    // The odd letter case is deliberate, as names are found whatever their case. The function
    // returns how many arguments it was given, here 1 and below 0.
    const OxResult counted = lib.call("test_PCOUNT", {OxArg("x")});
    EXPECT_EQ(counted.kind, OxResult::Kind::Integer);
    EXPECT_EQ(counted.integer, 1);
    EXPECT_EQ(counted.width, 1);
    EXPECT_EQ(lib.call("TEST_pcount").integer, 0);

    // In turn: one argument too many, a number where it is not accepted, a text and then a logical
    // in place of the part number, an argument to a constant, and an unknown name.
    const struct {
        const char *name;
        QList<OxArg> args;
    } refused[] = {
        {"TEST_pcount", {OxArg("a"), OxArg("b")}},
        {"TEST_retstring", {OxArg(std::int32_t(5))}},
        {"OXL_filenamesplit", {OxArg("/a/b.c"), OxArg("4")}},
        {"OXL_filenamesplit", {OxArg("/a/b.c"), OxArg::logical(true)}},
        {"CODEBASE_ERROR_BASE", {OxArg(std::int32_t(1))}},
        {"NO_SUCH_FUNCTION", {}},
    };
    for (const auto &r : refused) {
        const OxResult result = lib.call(r.name, r.args);
        // Kind None together with an error text tells a refused call from a function that ran and
        // returned a failure value of its own.
        EXPECT_EQ(result.kind, OxResult::Kind::None) << r.name;
        EXPECT_FALSE(result.error.isEmpty()) << r.name;
    }
}

TEST(OxHost, WrappersCarryTextsNumbersAndBytes)
{
    // The second argument picks the part: 2 gives the folder with its closing slash, 4 the
    // extension with its dot.
    EXPECT_EQ(OXL_filenamesplit("/home/agent/smith.dbf", 2), "/home/agent/");
    EXPECT_EQ(OXL_filenamesplit("/home/agent/smith.dbf", 4), ".dbf");
    // The server part and the path come back in one text, parted by a caret.
    EXPECT_EQ(OXL_CrackURL("https://updates.example.com:8443/kvo/version.txt", 2),
              "https://updates.example.com:8443^/kvo/version.txt");

    QTemporaryDir dir;
    const QString name = OXL_GetTempFilename(dir.path() + "/", "kvo", 1);
    // The number is padded to four digits after the prefix, so 1 becomes 0001.
    EXPECT_EQ(name, dir.path() + "/kvo0001.TMP");
    EXPECT_EQ(OXL_GetTempFilename(dir.path(), "kvox", 1), "ERROR02");
    const QString folder = OXL_GetTempFolder();
    EXPECT_TRUE(folder.endsWith('/'));

    // The explicit length keeps the zero bytes, at which a plain C string would end. The file size
    // of 5 below shows that the wrapper passed all of them on.
    const QByteArray data("a\0b\0c", 5);
    const QString file = dir.path() + "/bytes.bin";
    EXPECT_TRUE(OXL_StringToFile(file, data));
    EXPECT_TRUE(OXL_FileInfoInit(file));
    EXPECT_EQ(OXL_FileInfoSize(), 5);

    EXPECT_TRUE(SYSTEMTIME_SystemtimeBufferSet("D4070200000001000000000000000000")); // 2004-02-01
    EXPECT_TRUE(FILETIME_SystemTimeToFiletime());
    // The way back works out the day of week anew. 1 February 2004 was a Sunday, so the field is 0
    // again and the whole text matches.
    EXPECT_EQ(FILETIME_FiletimeToSystemtime(), "D4070200000001000000000000000000");
    EXPECT_EQ(FILETIME_GetFileTime(dir.path() + "/missing"), OPERATION_FAILURE);
    EXPECT_EQ(FILETIME_GetFileTime(file), OPERATION_SUCCESS);
}

TEST(OxHost, DownloadProgressGoesToTheCommandRunner)
{
    karvo::test::EnvironmentGuard env;
    // Keeps proxy settings of the surrounding system from diverting the request away from the
    // local server.
    env.set("no_proxy", "*");
    env.unset("http_proxy");
    env.unset("HTTP_PROXY");
    env.set("KARVO_OXLIB_TIMEOUT_MS", "5000");
    karvo::test::TestHttpServer server;
    karvo::test::TestHttpServer::Reply reply;
    reply.body = std::string(200000, 'k');
    server.route("/file.bin", reply);

    QStringList statusTexts;
    // The runner receives whole commands and keeps only those that set a status text. It refers to
    // the local list, so it has to be removed once the download is over.
    OxLibrary::instance().setCommandRunner([&statusTexts](const QString &command) {
        QString text;
        if (OxLibrary::statusTextOfCommand(command, &text))
            statusTexts.append(text);
    });
    const QByteArray body = OXL_GetURL(QString::fromStdString(server.base() + "/file.bin"));
    OxLibrary::instance().setCommandRunner({});

    EXPECT_EQ(body.size(), 200000);
    // At least two messages are needed for the first, without a count, and the last, with the
    // final count, to be different ones. How many come in between is left open.
    ASSERT_GE(statusTexts.size(), 2);
    EXPECT_EQ(statusTexts.first(), "Downloading File....");
    EXPECT_EQ(statusTexts.last(), "Downloading File....Byte 200000");
    // Part 5 of the answer is the length of the body, given as text.
    EXPECT_EQ(OXL_IsURL(QString::fromStdString(server.server()), "/file.bin", 5), "200000");

    // An empty body arrives; a missing file is a failed fetch, not an empty body.
    server.route("/empty.bin", karvo::test::TestHttpServer::Reply{});
    const struct {
        const char *path;
        bool ok;
    } fetches[] = {{"/file.bin", true}, {"/empty.bin", true}, {"/missing.bin", false}};
    for (const auto &f : fetches) {
        // Starts from the opposite of the expected value, so the check fails if the call never
        // sets the flag.
        bool ok = !f.ok;
        const QByteArray got = OXL_GetURL(QString::fromStdString(server.base() + f.path), &ok);
        EXPECT_EQ(ok, f.ok) << f.path;
        // The empty and the missing file both give an empty array; only the flag tells them apart.
        EXPECT_EQ(got.isEmpty(), std::string(f.path) != "/file.bin") << f.path;
    }
}

TEST(OxHost, StatusTextOfCommandReadsOnlyTheMessageCommand)
{
    // The keywords may be in any case, but the text must stand in quotes and hold none itself. An
    // empty text is still a valid message, so success shows in the return value and not in the
    // text.
    const struct {
        const char *command;
        bool ok;
        const char *text;
    } cases[] = {
        {"SET MESSAGE TO \"Downloading File....\"", true, "Downloading File...."},
        {"set message to \"\"", true, ""},
        {"SET MESSAGE TO Downloading", false, ""},
        {"SET MESSAGE TO \"a\" b\"", false, ""},
        {"QUIT", false, ""},
    };
    for (const auto &c : cases) {
        QString text;
        EXPECT_EQ(OxLibrary::statusTextOfCommand(c.command, &text), c.ok) << c.command;
        if (c.ok) {
            EXPECT_EQ(text, c.text);
        }
    }
}

TEST(OxHost, TheOpenFileDialogBelongsToTheMainWindow)
{
    QWidget window;
    window.show();
    OxLibrary::instance().setMainWindow(&window);
    QWidget *parent = nullptr;
    bool seen = false;
    QObject context;
    // The dialog call below blocks until the dialog is closed, so this runs from a timer inside
    // the dialog's own event loop. While no file dialog is active it arms itself again every 20
    // ms; once one is, it notes the parent and then cancels the dialog.
    std::function<void()> answer = [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            // With context as the receiver, a timer still pending is dropped when context is
            // destroyed, and cannot run on locals that are gone.
            QTimer::singleShot(20, &context, answer);
            return;
        }
        seen = true;
        parent = dialog->parentWidget();
        dialog->reject();
    };
    QTimer::singleShot(20, &context, answer);
    // The filter is a pair of label and pattern, each ended by a zero byte: 9 + 1 + 3 + 1 = 14
    // bytes. A cancelled dialog returns an empty name.
    EXPECT_EQ(OXL_GetOpenFileDialog(QByteArray("All files\0*.*\0", 14), "Open", QDir::tempPath(), 4096), "");
    // The window is a local of this test, so the library must let go of it before the test
    // returns.
    OxLibrary::instance().setMainWindow(nullptr);
    EXPECT_TRUE(seen);
    EXPECT_EQ(parent, &window);
}
