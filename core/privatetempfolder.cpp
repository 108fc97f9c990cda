// This run's private temporary folder and the removal of earlier runs' folders.
#include "core/privatetempfolder.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo {

namespace {

// Gives the process one private folder below a base folder and clears out old folders of the same
// name pattern. A request reuses the remembered folder while it still qualifies; otherwise it
// sweeps stale folders once, makes a new folder, checks it and only then records it. This record
// is shared by the whole process and has no lock, so callers must not use it from several threads
// at once.
struct State {
    QString base;
    QString folder;
    bool staleRemoved = false;
};

State &state()
{
    static State s;
    return s;
}

QString withoutTrailingSlash(QString path)
{
    // The size test keeps the root folder: "/tmp//" becomes "/tmp", but "/" stays "/".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// A folder, not a link, of this user, that nobody else may enter.
bool isOwnPrivateFolder(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    // The mask covers all group and other bits: mode 0700 passes, while 0750 leaves 0050 and
    // fails.
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0077) == 0;
}

bool olderThan(const struct stat &st, std::chrono::seconds maxAge)
{
    const std::time_t now = std::time(nullptr);
    // The comparison is strict, so with a limit of 3600 seconds an age of 3600 is kept and 3601 is
    // stale. A modification time in the future gives a negative age and is kept.
    return now - st.st_mtim.tv_sec > maxAge.count();
}

// Empties a folder opened by descriptor: its files and links go (a link is removed, never
// followed); folders inside are left, so that the folder's own removal then fails.
void removeEntries(int folderFd)
{
    // closedir also closes the descriptor given to fdopendir, so the listing gets a duplicate and
    // folderFd stays open for the calls below and for the caller to close.
    const int listFd = ::dup(folderFd);
    if (listFd < 0)
        return;
    DIR *dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat st {};
        if (::fstatat(folderFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode))
            continue;
        ::unlinkat(folderFd, name.constData(), 0);
    }
    ::closedir(dir);
}

} // namespace

QString PrivateTempFolder::namePrefix() { return QStringLiteral("karvo-print-"); }

QString PrivateTempFolder::folderBelow(const QString &base, QString *error)
{
    State &s = state();
    const QString root = withoutTrailingSlash(base);
    if (root.isEmpty()) {
        if (error)
            *error = QStringLiteral("There is no temporary folder.");
        return QString();
    }
    // A folder that was deleted or had its mode loosened since the last call fails the check, and
    // a new one is made.
    if (!s.folder.isEmpty() && s.base == root && isOwnPrivateFolder(s.folder))
        return s.folder;
    if (!s.staleRemoved) {
        // Set before the sweep, whose result is ignored, so it is tried once even if it removes
        // nothing; a later call with another base does not sweep again.
        s.staleRemoved = true;
        removeStale(root, staleAge);
    }
    // mkdtemp needs the six trailing X characters and overwrites them in this buffer, which
    // afterwards holds the real name.
    QByteArray pattern = QFile::encodeName(root + QLatin1Char('/') + namePrefix() + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(pattern.data())) {
        if (error)
            *error = QStringLiteral("The folder for print files could not be made in %1: %2")
                         .arg(root, QString::fromLocal8Bit(std::strerror(errno)));
        return QString();
    }
    const QString made = QFile::decodeName(pattern);
    if (!isOwnPrivateFolder(made)) {
        ::rmdir(pattern.constData());
        if (error)
            *error = QStringLiteral("The folder for print files in %1 is not private.").arg(root);
        return QString();
    }
    s.base = root;
    s.folder = made;
    return made;
}

int PrivateTempFolder::removeStale(const QString &base, std::chrono::seconds maxAge, const QString &keep)
{
    const QByteArray root = QFile::encodeName(withoutTrailingSlash(base));
    // Later calls work relative to this descriptor, so they stay in the same folder even if its
    // path is renamed meanwhile.
    const int baseFd = ::open(root.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (baseFd < 0)
        return 0;
    const int listFd = ::dup(baseFd);
    DIR *dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!dir) {
        if (listFd >= 0)
            ::close(listFd);
        ::close(baseFd);
        return 0;
    }
    const QByteArray prefix = QFile::encodeName(namePrefix());
    const QString keepPath = withoutTrailingSlash(keep);
    int removed = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix))
            continue;
        if (!keepPath.isEmpty() && QFile::encodeName(keepPath) == root + '/' + name)
            continue;
        struct stat st {};
        if (::fstatat(baseFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || !olderThan(st, maxAge))
            continue;
        // If the entry has become a link since the check above, O_NOFOLLOW makes the open fail and
        // it is skipped.
        const int folderFd = ::openat(baseFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folderFd < 0)
            continue;
        struct stat opened {};
        // The entry must still be the folder that was checked (not swapped in the meantime).
        if (::fstat(folderFd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino
            && opened.st_uid == ::geteuid()) {
            removeEntries(folderFd);
            // Succeeds only on an empty folder, so one that still holds a subfolder stays and is
            // not counted.
            if (::unlinkat(baseFd, name.constData(), AT_REMOVEDIR) == 0)
                ++removed;
        }
        ::close(folderFd);
    }
    ::closedir(dir);
    ::close(baseFd);
    return removed;
}

// Clears only the record: the folder stays on disk, and the next request sweeps again and makes a
// new one.
void PrivateTempFolder::forget()
{
    State &s = state();
    s.base.clear();
    s.folder.clear();
    s.staleRemoved = false;
}

} // namespace karvo
