// Writing a download as a new file and renaming it into place.
#include "update/downloadwriter.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo::update {

namespace {

// Saves bytes through a temporary file that takes the destination's name only once it is complete.
// write() creates that file, writeAll() repeats partial or interrupted writes until nothing is
// left, and a failure after the creation unlinks it again.
bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

bool DownloadWriter::write(const QString &destination, const QByteArray &bytes)
{
    const QFileInfo target(destination);
    if (!target.dir().exists())
        return false;
    // The same folder keeps both names on one file system, which rename() needs. mkostemp() puts
    // the real name into pattern.
    QByteArray pattern = QFile::encodeName(target.absolutePath() + QStringLiteral("/.karvo-download-XXXXXX"));
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // mkostemp() creates the file as 0600, hence the fchmod().
    const bool written = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes.constData(), bytes.size())
        && ::fsync(fd) == 0 && ::fstat(fd, &st) == 0 && st.st_size == bytes.size();
    // Closed even after a failed write, so the descriptor does not leak.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(pattern.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        ::unlink(pattern.constData());
        return false;
    }
    return true;
}

} // namespace karvo::update
