// The temporary work files: names, the 1000-line buffer, CR LF bytes, taken names and planted
// links, modes, failed flushes, and the removal of earlier runs' folders.
#include "shell/temptextfiles.h"

#include "core/globals.h"
#include "core/privatetempfolder.h"
#include "framework/messageboxes.h"
#include "tests/support/startfolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo::test {
namespace {

// Stands in for the real message boxes: it keeps each text for the test to compare and answers Ok
// at once, so no test waits for a user.
class CountingBoxes : public MessageBoxes {
public:
    Answer show(const QString &text, const QString &, Buttons, Icon) override
    {
        texts.append(text);
        return Answer::Ok;
    }
    QStringList texts;
};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // The file is opened without text mode, so CR LF pairs arrive unchanged. The marker text keeps
    // an unreadable file from being taken for an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Sets the access and modification times to the given number of days ago and one minute more, so
// the age is clearly past the limit: 3 days gives 259,260 seconds. A link gets the new times
// itself, not its target.
void makeOld(const QString &path, int days)
{
    const QByteArray local = QFile::encodeName(path);
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - days * 24 * 3600 - 60;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(::utimensat(AT_FDCWD, local.constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

class TempTextFiles : public ::testing::Test {
protected:
    // Points the temporary folder at this test's own directory before the remembered private
    // folder is dropped, so the next job makes its folder there. Fresh globals let each test start
    // with an empty buffer.
    void SetUp() override
    {
        oldTmp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tmp_.path()));
        globals() = Globals();
        PrivateTempFolder::forget();
        MessageBoxes::install(&boxes);
    }
    void TearDown() override
    {
        // Puts back the normal write function, which a test may have replaced with one that uses
        // its local variables. The boxes are uninstalled while the member still exists.
        setTempFileWrite({});
        MessageBoxes::install(nullptr);
        PrivateTempFolder::forget();
        qputenv("TMPDIR", oldTmp_);
    }
    // Gives the folder the jobs use below the test directory. A test may call it before the first
    // job to place files there in advance.
    QString privateFolder() const { return PrivateTempFolder::folderBelow(tmp_.path()); }
    // Adds lines "line 1" .. "line n" and finishes the job as the print run does.
    int writeJob(const QString &file, int n)
    {
        for (int i = 1; i <= n; ++i)
            addToTempTextFile(file, QStringLiteral("line %1").arg(i));
        // tempFileIndex is the next free slot, counted from 1, so the lines still waiting are one
        // fewer. After 2500 lines, two full buffers have gone out and the index is 501, so 500
        // lines are flushed here.
        return flushTempTextFile(file, globals().tempFileIndex - 1);
    }
    static QByteArray expectedLines(int n)
    {
        QByteArray bytes;
        for (int i = 1; i <= n; ++i)
            bytes += "line " + QByteArray::number(i) + "\r\n";
        return bytes;
    }

    StartFolder folder_; // oxlib is loaded from the start folder
    QTemporaryDir tmp_;
    QByteArray oldTmp_;
    CountingBoxes boxes;
};

TEST_F(TempTextFiles, NewFileIsEmptyPrivateAndNamedFromThePrefixAndNumber)
{
    const QString file = assignTempTextFileName(QStringLiteral("kvo"));
    ASSERT_FALSE(file.isEmpty());
    const QFileInfo info(file);
    EXPECT_EQ(info.absolutePath(), privateFolder());
    EXPECT_EQ(info.fileName(), QStringLiteral("kvo0001.txt"));
    EXPECT_EQ(info.size(), 0);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: the file is for its owner
    // alone, and so is the folder checked next.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(info.absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The temporary path may itself run through a link, so the resolved and the plain form are
    // both accepted.
    EXPECT_TRUE(info.absolutePath().startsWith(QDir(tmp_.path()).canonicalPath() + QStringLiteral("/karvo-print-"))
                || info.absolutePath().startsWith(tmp_.path() + QStringLiteral("/karvo-print-")));
    EXPECT_EQ(globals().tempFileIndex, 1);

    // The next job starts two numbers further on; the buffer is emptied each time.
    addToTempTextFile(file, QStringLiteral("x"));
    // The line added above was never flushed. It must not leak into the new job, so the index has
    // to go back from 2 to 1.
    EXPECT_EQ(QFileInfo(assignTempTextFileName(QStringLiteral("kvo"))).fileName(), QStringLiteral("kvo0003.txt"));
    EXPECT_EQ(globals().tempFileIndex, 1);
}

TEST_F(TempTextFiles, JobsAroundTheBufferSizeReachTheFileOnceEachWithCrLf)
{
    // The counts sit on both sides of the 1000-line limit. With 0 the final flush has nothing to
    // write and still succeeds; with 1000 the last add has already written everything; with 1001
    // one line is left over.
    for (const int lines : {0, 1, 999, 1000, 1001, 2500}) {
        SCOPED_TRACE(lines);
        const QString file = assignTempTextFileName(QStringLiteral("kvo"));
        ASSERT_FALSE(file.isEmpty());
        EXPECT_EQ(writeJob(file, lines), tempfile::Flushed);
        EXPECT_EQ(readAll(file), expectedLines(lines));
        EXPECT_EQ(tempTextFileFailure(), 0);
    }
}

TEST_F(TempTextFiles, ExactlyAThousandLinesFlushWhileTheLastIsAdded)
{
    const QString file = assignTempTextFileName(QStringLiteral("kvo"));
    for (int i = 1; i < 1000; ++i)
        ASSERT_EQ(addToTempTextFile(file, QStringLiteral("line %1").arg(i)), tempfile::Ok);
    // The first 999 lines are held in memory only, so the file is still empty.
    EXPECT_EQ(QFileInfo(file).size(), 0);
    EXPECT_EQ(addToTempTextFile(file, QStringLiteral("line 1000")), tempfile::Ok);
    EXPECT_EQ(readAll(file), expectedLines(1000));
    // The add that filled the buffer also emptied it. The final flush therefore gets a count of 0
    // and must succeed without writing the lines a second time.
    EXPECT_EQ(globals().tempFileIndex, 1);
    EXPECT_EQ(flushTempTextFile(file, 0), tempfile::Flushed);
    EXPECT_EQ(readAll(file), expectedLines(1000));
}

TEST_F(TempTextFiles, TakenNamesAndPlantedLinksAreSkippedAndNeverFollowed)
{
    // The private folder is made before the first job, so the first two names can be occupied in
    // advance.
    const QString dir = privateFolder();
    ASSERT_FALSE(dir.isEmpty());
    QFile taken(dir + QStringLiteral("/kvo0001.txt"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("someone else's");
    taken.close();
    const QString target = tmp_.path() + QStringLiteral("/target.txt");
    QFile outside(target);
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("keep me");
    outside.close();
    // The first argument is the existing file and the second the new link. The link takes the
    // second name and leads out of the private folder.
    ASSERT_TRUE(QFile::link(target, dir + QStringLiteral("/kvo0002.txt")));

    const QString file = assignTempTextFileName(QStringLiteral("kvo"));
    // Both occupied names are passed over, and the contents checked below show that neither file
    // was emptied or written on the way.
    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("kvo0003.txt"));
    EXPECT_EQ(QFileInfo(file).size(), 0);
    EXPECT_EQ(readAll(taken.fileName()), QByteArray("someone else's"));
    EXPECT_EQ(readAll(target), QByteArray("keep me"));

    // A flush through a link is refused, with the path in a box, and the target stays.
    addToTempTextFile(file, QStringLiteral("x"));
    // One line is waiting, so this flush has something to write and would change the target if it
    // followed the link. The single text in the boxes also shows that skipping the names earlier
    // raised no message.
    EXPECT_EQ(flushTempTextFile(dir + QStringLiteral("/kvo0002.txt"), 1), tempfile::CannotOpen);
    EXPECT_EQ(boxes.texts, QStringList{dir + QStringLiteral("/kvo0002.txt")});
    EXPECT_EQ(readAll(target), QByteArray("keep me"));
}

TEST_F(TempTextFiles, FlushNamesArgumentsAndCharacters)
{
    const QString file = assignTempTextFileName(QStringLiteral("kvo"));
    // Both special characters exist in Windows-1252, as the bytes E9 and 80, and those single
    // bytes are expected in the file further down.
    ASSERT_EQ(addToTempTextFile(file, QStringLiteral("caf\u00e9 \u20ac")), tempfile::Ok);
    // ".txt" is added to a name without it, and not to one that ends in ".TXT".
    EXPECT_EQ(flushTempTextFile(file.chopped(4), 1), tempfile::Flushed);
    // With another .txt added, the renamed file would not be found and the flush would return
    // NoFile.
    const QString upper = file.chopped(4) + QStringLiteral(".TXT");
    ASSERT_TRUE(QFile::rename(file, upper));
    EXPECT_EQ(flushTempTextFile(upper, 1), tempfile::Flushed);
    // The line appears twice because a flush adds to the end of the file and leaves the buffered
    // line in place, so the second call with a count of 1 writes it again.
    EXPECT_EQ(readAll(upper), QByteArray("caf\xe9 \x80\r\ncaf\xe9 \x80\r\n"));

    // A flush writes to an existing file and does not create one, so an unknown name is an error.
    EXPECT_EQ(flushTempTextFile(tmp_.path() + QStringLiteral("/missing"), 1), tempfile::NoFile);
    const int index = globals().tempFileIndex;
    // Text that is not a string is refused, and so is a file name that is not one. The third call
    // fails on a character that Windows-1252 lacks.
    EXPECT_EQ(addToTempTextFile(QVariant(upper), QVariant(12)), tempfile::NotText);
    EXPECT_EQ(addToTempTextFile(QVariant(3), QVariant(QStringLiteral("x"))), tempfile::NotText);
    EXPECT_EQ(addToTempTextFile(upper, QStringLiteral("\u4e2d")), tempfile::NotWindows1252);
    // A refused line takes no slot in the buffer.
    EXPECT_EQ(globals().tempFileIndex, index);
    // The failure remembered is still that of the flush to the missing file; the three refused
    // adds have not replaced it.
    EXPECT_EQ(tempTextFileFailure(), tempfile::NoFile);
    // The four-letter prefix is refused with an empty name, while three-letter kvo works.
    EXPECT_EQ(QFileInfo(assignTempTextFileName(QStringLiteral("kvox"))).fileName(), QString());
}

TEST_F(TempTextFiles, AFailedFlushDuringTheJobIsRememberedAtTheEnd)
{
    // The disk fills up after 300 lines: every later write fails.
    int written = 0;
    // The replacement is called once for each line. After 300 calls it reports failure without
    // writing, so no partial line reaches the file. A short write counts as a failure too.
    setTempFileWrite([&written](int fd, QByteArrayView bytes) {
        if (written >= 300)
            return false;
        ++written;
        return ::write(fd, bytes.data(), static_cast<size_t>(bytes.size())) == bytes.size();
    });
    const QString file = assignTempTextFileName(QStringLiteral("kvo"));
    int failedAdd = 0;
    for (int i = 1; i <= 1001; ++i) {
        const int code = addToTempTextFile(file, QStringLiteral("line %1").arg(i));
        if (code != tempfile::Ok)
            failedAdd = i;
    }
    // Add 1000 fills the buffer and starts the write that fails. failedAdd keeps the last failing
    // number, so 1000 also shows that add 1001 was accepted into an emptied buffer.
    EXPECT_EQ(failedAdd, 1000);
    setTempFileWrite({}); // room again: the final flush works, the job stays incomplete
    EXPECT_EQ(flushTempTextFile(file, globals().tempFileIndex - 1), tempfile::Flushed);
    EXPECT_EQ(tempTextFileFailure(), tempfile::WriteFailed);
    EXPECT_EQ(readAll(file), expectedLines(300) + "line 1001\r\n");

    // The next job starts clean.
    assignTempTextFileName(QStringLiteral("kvo"));
    EXPECT_EQ(tempTextFileFailure(), 0);
}

TEST_F(TempTextFiles, AGoneFolderIsMadeAgain)
{
    const QString first = assignTempTextFileName(QStringLiteral("kvo"));
    ASSERT_FALSE(first.isEmpty());
    const QString dir = QFileInfo(first).absolutePath();
    // Checks the folder's name before the recursive removal, so a wrong path stops the test
    // instead of being deleted.
    ASSERT_TRUE(QFileInfo(dir).fileName().startsWith(PrivateTempFolder::namePrefix()));
    ASSERT_TRUE(QDir(dir).removeRecursively());
    const QString second = assignTempTextFileName(QStringLiteral("kvo"));
    ASSERT_FALSE(second.isEmpty());
    // The new job must notice that the remembered folder is gone and make another under a
    // different name.
    EXPECT_NE(QFileInfo(second).absolutePath(), dir);
    EXPECT_TRUE(QFileInfo::exists(second));
}

TEST_F(TempTextFiles, OnlyThisUsersStaleFoldersAreRemovedAndLinksAreNotFollowed)
{
    const QString base = tmp_.path();
    // Sets the mode explicitly, so the folders do not depend on the umask of the test run.
    auto makeFolder = [&](const QString &name) {
        const QString path = base + QLatin1Char('/') + name;
        EXPECT_TRUE(QDir().mkpath(path));
        ::chmod(QFile::encodeName(path).constData(), 0700);
        return path;
    };
    const QString outsideDir = makeFolder(QStringLiteral("outside"));
    const QString outsideFile = outsideDir + QStringLiteral("/precious.txt");
    QFile precious(outsideFile);
    ASSERT_TRUE(precious.open(QIODevice::WriteOnly));
    precious.write("precious");
    precious.close();

    const QString stale = makeFolder(QStringLiteral("karvo-print-stale01"));
    QFile job(stale + QStringLiteral("/kvo0001.txt"));
    ASSERT_TRUE(job.open(QIODevice::WriteOnly));
    job.close();
    // Removing the stale folder must delete this link and leave the file it points at.
    ASSERT_TRUE(QFile::link(outsideFile, stale + QStringLiteral("/link.txt")));
    makeOld(stale + QStringLiteral("/kvo0001.txt"), 3);
    // The folder is aged after its contents are in place, because adding an entry would renew its
    // modification time.
    makeOld(stale, 3);

    // These folders each miss one condition: the first has the right name but is new, the second
    // is old but has another name.
    const QString fresh = makeFolder(QStringLiteral("karvo-print-fresh01"));
    const QString otherName = makeFolder(QStringLiteral("someone-else"));
    makeOld(otherName, 3);
    makeOld(outsideDir, 3);
    // A link with the folders' name, old, pointing at a folder of ours: neither goes.
    ASSERT_TRUE(QFile::link(outsideDir, base + QStringLiteral("/karvo-print-link01")));
    makeOld(base + QStringLiteral("/karvo-print-link01"), 3);
    QString foreign;
    // Giving a folder to another user needs root. For other users foreign stays empty and its
    // check below is skipped.
    if (::geteuid() == 0) {
        foreign = makeFolder(QStringLiteral("karvo-print-foreign"));
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 4321, 4321), 0);
        makeOld(foreign, 3);
    }

    // Only the first stale folder meets the conditions of name, age, owner and being a real
    // folder, so the count is 1.
    EXPECT_EQ(PrivateTempFolder::removeStale(base, PrivateTempFolder::staleAge), 1);
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo(fresh).isDir());
    EXPECT_TRUE(QFileInfo(otherName).isDir());
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/karvo-print-link01")).isSymLink());
    EXPECT_EQ(readAll(outsideFile), QByteArray("precious"));
    if (!foreign.isEmpty()) {
        EXPECT_TRUE(QFileInfo(foreign).isDir());
    }

    // The first job of a run clears them too.
    const QString staleAgain = makeFolder(QStringLiteral("karvo-print-stale02"));
    makeOld(staleAgain, 2);
    // Makes the next job count as the first of a run, which is when old folders are cleared.
    PrivateTempFolder::forget();
    ASSERT_FALSE(assignTempTextFileName(QStringLiteral("kvo")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(staleAgain));
    EXPECT_TRUE(QFileInfo(fresh).isDir());
}

} // namespace
} // namespace karvo::test
