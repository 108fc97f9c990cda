// The temporary work files: naming, the 1000-line buffer and the appends.
#include "shell/temptextfiles.h"

#include "core/globals.h"
#include "core/privatetempfolder.h"
#include "dbf/win1252.h"
#include "framework/messageboxes.h"
#include "oxlib/host/oxfunctions.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo {

namespace {

// Gathers text lines in the shared 1000-slot buffer and appends them to a file in blocks. The
// assign function creates the file and sets the index to 1; each add fills the slot at the index,
// and the 1000th starts a flush. Every flush opens the file by name and closes it again, so no
// descriptor lives between calls. The state here lasts as long as the program: the failure code is
// cleared per job, the installed write function is not.
struct JobState {
    int failure = 0;
    TempFileWrite write;
};

JobState &job()
{
    static JobState s;
    return s;
}

void remember(int code)
{
    // Keeps the first negative code, so later failures in the same job cannot hide the original
    // cause.
    if (code < 0 && job().failure == 0)
        job().failure = code;
}

bool writeAll(int fd, QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as failure too; otherwise the loop could spin forever.
        if (n <= 0)
            return false;
        // One write may take only part of the bytes: if 60 of 100 go out, the next round sends the
        // remaining 40.
        data += n;
        left -= n;
    }
    return true;
}

bool isError(const QString &oxlibText) { return oxlibText.startsWith(QLatin1String("ERROR")); }

// The buffer's slots 1 to 1000, as QStringList indexes 0 to 999.
QStringList &buffer()
{
    QStringList &lines = globals().tempfilearray;
    // Grows the list but never shortens it, so indexes 0 to 999 are valid for every caller.
    if (lines.size() < tempfile::LineCount)
        lines.resize(tempfile::LineCount);
    return lines;
}

// Creates the file exclusively: an existing name, a link included, is never opened.
enum class Create { Made, Taken, Failed };
Create createExclusive(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0600);
    if (fd >= 0)
        return ::close(fd) == 0 ? Create::Made : Create::Failed;
    // Only an existing name is worth another number; any other error ends the search.
    return errno == EEXIST ? Create::Taken : Create::Failed;
}

} // namespace

QString assignTempTextFileName(const QString &prefix)
{
    Globals &g = globals();
    job().failure = 0;
    // From 0, the first job uses 1 and leaves 2 behind; the next job then starts at 3.
    g.tempfilenumber = g.tempfilenumber < 1 ? 1 : g.tempfilenumber + 1;
    // Only the index goes back. Old strings stay in their slots, so a flush count must not pass
    // the last line added.
    g.tempFileIndex = 1;

    const QString base = ox::OXL_GetTempFolder();
    if (isError(base))
        return QString();
    const QString folder = PrivateTempFolder::folderBelow(base);
    if (folder.isEmpty())
        return QString();
    // The name carries the low 16 bits of the number, so 65,536 tries cover every name.
    for (int tries = 0; tries < 0x10000; ++tries) {
        if ((g.tempfilenumber & 0xFFFF) == 0)
            ++g.tempfilenumber; // number 0 asks oxlib to pick a name of its own
        const QString name = ox::OXL_GetTempFilename(folder + QLatin1Char('/'), prefix, g.tempfilenumber);
        // The last four characters are exchanged for .txt, so a shorter result would leave no
        // name.
        if (isError(name) || name.size() <= 4)
            return QString();
        const QString path = name.chopped(4) + QStringLiteral(".txt");
        ++g.tempfilenumber;
        switch (createExclusive(path)) {
        case Create::Made: return path;
        case Create::Taken: continue;
        case Create::Failed: return QString();
        }
    }
    return QString();
}

int addToTempTextFile(const QVariant &file, const QVariant &line)
{
    if (file.typeId() != QMetaType::QString || line.typeId() != QMetaType::QString)
        return tempfile::NotText;
    return addToTempTextFile(file.toString(), line.toString());
}

int addToTempTextFile(const QString &file, const QString &line)
{
    if (!dbf::isWin1252(line)) {
        remember(tempfile::NotWindows1252);
        return tempfile::NotWindows1252;
    }
    Globals &g = globals();
    if (g.tempFileIndex < 1 || g.tempFileIndex > tempfile::LineCount)
        g.tempFileIndex = 1;
    buffer()[g.tempFileIndex - 1] = line;
    ++g.tempFileIndex;
    // The line in slot 1000 moves the index to 1001, which triggers the flush. The index returns
    // to 1 even on failure, so a final flush of index - 1 lines then writes none.
    if (g.tempFileIndex > tempfile::LineCount) {
        const int flushed = flushTempTextFile(file, tempfile::LineCount);
        g.tempFileIndex = 1;
        if (flushed < 1)
            return flushed;
    }
    return tempfile::Ok;
}

int flushTempTextFile(const QString &file, int count)
{
    QString path = file;
    if (!path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        path += QStringLiteral(".txt");
    const QByteArray local = QFile::encodeName(path);
    struct stat st {};
    // Looks at the name itself, so a dangling link passes here and is refused by the open below.
    if (::lstat(local.constData(), &st) != 0) {
        remember(tempfile::NoFile);
        return tempfile::NoFile;
    }
    const int fd = ::open(local.constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        remember(tempfile::CannotOpen);
        MessageBoxes::current()->show(path, QString(), MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Stop);
        return tempfile::CannotOpen;
    }
    const TempFileWrite &write = job().write;
    const QStringList &lines = buffer();
    const int last = std::min(count, tempfile::LineCount);
    for (int slot = 1; slot <= last; ++slot) {
        QByteArray bytes;
        dbf::toWin1252(lines.at(slot - 1), bytes);
        bytes.append("\r\n", 2);
        // Lines go out one by one: a failure at slot 500 leaves the 499 before it in the file.
        if (!(write ? write(fd, bytes) : writeAll(fd, bytes))) {
            ::close(fd);
            remember(tempfile::WriteFailed);
            return tempfile::WriteFailed;
        }
    }
    // Some file systems report a failed write only at close.
    if (::close(fd) != 0) {
        remember(tempfile::WriteFailed);
        return tempfile::WriteFailed;
    }
    return tempfile::Flushed;
}

int tempTextFileFailure() { return job().failure; }

void setTempFileWrite(TempFileWrite write) { job().write = std::move(write); }

} // namespace karvo
