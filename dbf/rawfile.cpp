// POSIX file access for the table engine: exact transfers, checked closes, whole-or-nothing creation.
#include "dbf/rawfile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo::dbf {

// The result of this close is lost; a writer that must know whether its data arrived calls close()
// first.
RawFile::~RawFile()
{
    if (fd_ >= 0 && owned_)
        ::close(fd_);
}

// Works on a descriptor that stays the caller's: neither close() nor the destructor closes it. The
// members change only after both checks, so a refused descriptor leaves the object as it was.
Status RawFile::borrow(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return Status::ReadFailed;
    if (!S_ISREG(st.st_mode))
        return Status::NotATable;
    fd_ = fd;
    owned_ = false;
    openedSize_ = st.st_size;
    return Status::Ok;
}

Status RawFile::open(const QString &path, bool write)
{
    const QByteArray name = QFile::encodeName(path);
    fd_ = ::open(name.constData(), (write ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK); // a FIFO must not block
    if (fd_ >= 0) {
        struct stat st {};
        // Checking the open descriptor instead of the path makes sure the answer is about the very
        // file that was opened.
        if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
            openedSize_ = st.st_size;
            return Status::Ok;
        }
        ::close(fd_);
        fd_ = -1;
        return Status::NotATable;
    }
    if (errno == ENOENT || errno == ENOTDIR)
        return Status::FileNotFound;
    // A directory opened for writing fails here, while one opened for reading is caught by the
    // regular-file check above; both give NotATable.
    if (errno == EISDIR)
        return Status::NotATable;
    return write ? Status::WriteFailed : Status::ReadFailed;
}

qint64 RawFile::size() const
{
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0)
        return -1;
    return st.st_size;
}

// pread may deliver less than asked, so the loop goes on from what has arrived. Reaching the end
// of the file early is a failure, and data may then be partly filled. The descriptor's own
// position does not move.
bool RawFile::readAt(qint64 offset, char *data, qint64 n) const
{
    if (fd_ < 0 || offset < 0 || n < 0)
        return false;
    qint64 done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd_, data + done, static_cast<size_t>(n - done), offset + done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

bool RawFile::readAt(qint64 offset, QByteArray &out, qint64 n) const
{
    // Refuses sizes above 2147483584 before the array is resized.
    if (n < 0 || n > (qint64(1) << 31) - 64)
        return false;
    out.resize(n);
    return readAt(offset, out.data(), n);
}

// On false, some of the bytes may already be in the file; undoing that is up to the caller, as
// MemoFile::append does with truncate.
bool RawFile::writeAt(qint64 offset, const char *data, qint64 n)
{
    if (fd_ < 0 || offset < 0 || n < 0)
        return false;
    qint64 done = 0;
    while (done < n) {
        const ssize_t put = ::pwrite(fd_, data + done, static_cast<size_t>(n - done), offset + done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += put;
    }
    return true;
}

void RawFile::truncate(qint64 n)
{
    if (fd_ >= 0 && n >= 0)
        (void)!::ftruncate(fd_, n);
}

// Closing twice is harmless: the second call finds no descriptor and returns true. The descriptor
// is forgotten even when the close fails, so it is not closed again, and ownership returns to the
// default for the next open.
bool RawFile::close()
{
    if (fd_ < 0)
        return true;
    const int rc = owned_ ? ::close(fd_) : 0;
    fd_ = -1;
    owned_ = true;
    openedSize_ = -1;
    return rc == 0;
}

// Hands the descriptor over without closing it; from here on the caller has to close it. Gives -1
// when nothing is open.
int RawFile::release()
{
    const int fd = fd_;
    fd_ = -1;
    openedSize_ = -1;
    return fd;
}

namespace {

bool writeAll(int fd, const QByteArray &data)
{
    qint64 done = 0;
    while (done < data.size()) {
        const ssize_t put = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += put;
    }
    return true;
}

// A temporary name in the folder of `name`, short whatever the length of the name itself (a name
// near the 255-byte limit plus a suffix would pass it).
QByteArray tempNameBeside(const QByteArray &name)
{
    // The same folder means the same file system, which link and rename need: data/a.dbf gives
    // data/.karvo-XXXXXX, and mkstemp fills in the X's.
    const qsizetype slash = name.lastIndexOf('/');
    return (slash < 0 ? QByteArray() : name.left(slash + 1)) + ".karvo-XXXXXX";
}

mode_t newFileMode()
{
    // umask can be read only by setting it, so it is put back at once. A mask of 022 gives mode
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Direct exclusive creation, for file systems without hard links; removed again on failure.
Status writeNewFileDirect(const QByteArray &name, const QByteArray &data)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == EEXIST ? Status::AlreadyExists : Status::WriteFailed;
    const bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !ok) {
        ::unlink(name.constData());
        return Status::WriteFailed;
    }
    return Status::Ok;
}

} // namespace

Status writeNewFile(const QString &path, const QByteArray &data)
{
    const QByteArray name = QFile::encodeName(path);
    // Saves writing the data in vain; the link below decides, as it also fails when the name
    // appears in the meantime.
    if (::access(name.constData(), F_OK) == 0)
        return Status::AlreadyExists;
    QByteArray temp = tempNameBeside(name);
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return Status::WriteFailed;
    // mkstemp creates the file for its owner only, hence the fchmod. fsync comes before the link,
    // so the name does not appear ahead of its data.
    bool ok = ::fchmod(fd, newFileMode()) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    // close stands first so that it runs even when a step before it failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(temp.constData());
        return Status::WriteFailed;
    }
    if (::link(temp.constData(), name.constData()) == 0) {
        ::unlink(temp.constData());
        return Status::Ok;
    }
    // Kept now, because unlink may change errno.
    const int err = errno;
    ::unlink(temp.constData());
    if (err == EEXIST)
        return Status::AlreadyExists;
    if (err == EPERM || err == EOPNOTSUPP || err == ENOSYS || err == EMLINK)
        return writeNewFileDirect(name, data);
    return Status::WriteFailed;
}

Status replaceFile(const QString &path, const QByteArray &data)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return errno == ENOENT ? Status::FileNotFound : Status::WriteFailed;
    QByteArray temp = tempNameBeside(name);
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return Status::WriteFailed;
    // The mask drops the file type bits and keeps the permissions.
    bool ok = ::fchmod(fd, st.st_mode & 07777) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // rename swaps the name in one step, so whoever opens it gets the old contents or the new,
    // whole. Descriptors already open, and locks on them, stay with the old file.
    if (!ok || ::rename(temp.constData(), name.constData()) != 0) {
        ::unlink(temp.constData());
        return Status::WriteFailed;
    }
    return Status::Ok;
}

Status readWholeFile(const QString &path, QByteArray &out)
{
    RawFile f;
    const Status st = f.open(path, false);
    if (st != Status::Ok)
        return st;
    const qint64 n = f.size();
    // A file that shrinks after its size was taken gives ReadFailed; an empty one gives Ok and an
    // empty array.
    if (n < 0 || !f.readAt(0, out, n))
        return Status::ReadFailed;
    return Status::Ok;
}

bool fileExists(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // Any kind of file counts, directories too; a symbolic link whose target is gone does not.
    return ::access(name.constData(), F_OK) == 0;
}

} // namespace karvo::dbf
