// A save builds the new statement beside the old one and swaps it in only when every record
// has been written, so that a failed save never leaves half a statement behind.
#include "statement/statementfile.h"

#include "dbf/dbftable.h"
#include "core/paths.h"
#include "core/settingsstore.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo::statement {

namespace {

// The file a save replaces: a symbolic link is followed to the file it names (a chain of them
// too), so that the link stays a link and its target gets the new statement.
QString writeTarget(const QString &path)
{
    QString file = path;
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(file);
        if (!info.isSymLink())
            return file;
        file = info.symLinkTarget(); // absolute, also for a relative link and a dangling one
    }
    return {}; // a loop of links
}

// A free name beside the file for the copy under construction: short whatever the length of
// the file's own name, hidden, and with the table extension the engine expects.
QString sideName(const QString &target)
{
    QTemporaryFile reserve(QFileInfo(target).absolutePath() + QStringLiteral("/.karvo-XXXXXX.dbf"));
    reserve.setAutoRemove(false);
    if (!reserve.open())
        return {};
    const QString name = reserve.fileName();
    reserve.close();
    QFile::remove(name);
    return name;
}

bool failed(const QString &side, const QString &message, QString *why)
{
    if (!side.isEmpty()) {
        QFile::remove(side);
        QFile::remove(dbf::DbfTable::memoPath(side));
    }
    if (why)
        *why = message;
    return false;
}

// The copy takes the mode, owner and group of the file it replaces (owner and group where the
// process may give them), so that a save widens nothing.
bool takeOwnership(const QString &from, const QString &to)
{
    struct stat st {};
    if (::stat(QFile::encodeName(from).constData(), &st) != 0)
        return errno == ENOENT; // nothing to take after
    const QByteArray name = QFile::encodeName(to);
    if (::chown(name.constData(), st.st_uid, st.st_gid) != 0)
        (void)!::chown(name.constData(), uid_t(-1), st.st_gid); // a member of the group keeps the group
    return ::chmod(name.constData(), st.st_mode & 07777) == 0;
}

// Flushes a file or a folder to the disk.
bool flushToDisk(const QString &path, bool folder)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

} // namespace

StatementFile::Contents StatementFile::read(const QString &path, const QStringList &keys)
{
    Contents contents;
    contents.caption = readCFG(path, QString::fromLatin1(captionKey));
    contents.clock = readCFG(path, QString::fromLatin1(clockKey));
    for (const QString &key : keys)
        contents.values.insert(key, readCFG(path, key));
    return contents;
}

bool StatementFile::write(const QString &path, const QString &caption, const QString &clock,
                          const QList<std::pair<QString, QString>> &values, QString *why)
{
    if (path.trimmed().isEmpty())
        return failed({}, QStringLiteral("no file name"), why);
    const QString target = writeTarget(resolvePath(path));
    if (target.isEmpty())
        return failed({}, resolvePath(path) + QStringLiteral(": the symbolic links form a loop"), why);
    const bool exists = QFileInfo::exists(target);
    // Replacing the file would otherwise also replace one the user may not write.
    if (exists && ::access(QFile::encodeName(target).constData(), W_OK) != 0)
        return failed({}, target + QStringLiteral(": the file may not be written"), why);
    const QString side = sideName(target);
    if (side.isEmpty())
        return failed({}, QFileInfo(target).absolutePath() + QStringLiteral(": cannot write there"), why);

    if (exists) {
        const dbf::Status copied = dbf::DbfTable::copyTable(target, side);
        if (copied != dbf::Status::Ok)
            return failed(side, target + ": " + dbf::statusText(copied), why);
    } else if (!makeCFG(side)) {
        return failed(side, storeStatus().message, why);
    }

    auto put = [&](const QString &key, const QString &value) {
        return writeCFG(side, key, value);
    };
    bool ok = put(QString::fromLatin1(captionKey), caption) && put(QString::fromLatin1(clockKey), clock);
    for (qsizetype i = 0; ok && i < values.size(); ++i)
        ok = put(values[i].first, values[i].second);
    if (!ok) {
        // The store names the copy; the user knows the file.
        const QString reason = storeStatus().message;
        const QString copyName = QFileInfo(side).fileName() + QStringLiteral(": ");
        return failed(side, target + QStringLiteral(": ") + (reason.startsWith(copyName) ? reason.mid(copyName.size()) : reason),
                      why);
    }

    const QString sideMemo = dbf::DbfTable::memoPath(side);
    const bool memo = QFileInfo::exists(sideMemo);
    const QString targetMemo = dbf::DbfTable::memoPath(target);
    if (!takeOwnership(target, side) || (memo && !takeOwnership(targetMemo, sideMemo)))
        return failed(side, target + QStringLiteral(": its permissions cannot be kept"), why);
    // On the disk before it takes the file's place: a power cut leaves the old or the new
    // statement, never an empty one.
    if (!flushToDisk(side, false) || (memo && !flushToDisk(sideMemo, false)))
        return failed(side, target + QStringLiteral(": cannot be written to the disk"), why);

    // rename() replaces the old file in one step. A memo file goes first: the copy's memo holds
    // every block of the old one, so the old table still reads should the table's rename fail.
    if (memo && std::rename(QFile::encodeName(sideMemo).constData(), QFile::encodeName(targetMemo).constData()) != 0)
        return failed(side, targetMemo + QStringLiteral(": cannot be replaced"), why);
    if (std::rename(QFile::encodeName(side).constData(), QFile::encodeName(target).constData()) != 0)
        return failed(side, target + QStringLiteral(": cannot be replaced"), why);
    if (!flushToDisk(QFileInfo(target).absolutePath(), true))
        return failed({}, target + QStringLiteral(": the folder cannot be written to the disk"), why);
    return true;
}

} // namespace karvo::statement
