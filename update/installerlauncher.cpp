// Copying, checking and starting an installer.
#include "update/installerlauncher.h"

#include "update/signatureverifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo::update {

namespace {

// Copies an installer into a new temporary folder, checks the copy and starts it. prepare() does
// the copying and checking, sets ok only when both checksum and signature match, and cleans up
// after its own failures. start() refuses a Prepared without ok, and discard() is for a caller
// that decides not to go on. The constant limits what is read into memory; a file of exactly
// 268435456 bytes still passes.
constexpr qint64 largestInstaller = 256ll * 1024 * 1024;

bool copyPrivately(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly) || source.size() > largestInstaller)
        return false;
    const QByteArray bytes = source.readAll();
    // O_EXCL makes the open fail when the name already exists, so the copy is a new file.
    const int fd = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
    if (fd < 0)
        return false;
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    // Sets the mode whatever the umask took away at creation.
    bool ok = ::fchmod(fd, 0700) == 0;
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(left));
        ok = n > 0;
        data += n;
        left -= n;
    }
    // The call stands before ok, so the flush is tried even after a failed write and the earlier
    // failure is still kept.
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

} // namespace

InstallerLauncher::Prepared InstallerLauncher::prepare(const QString &installer, const QString &sha256,
                                                       const QString &signatureHex, const QString &signer)
{
    Prepared p;
    // A folder of its own (mkdtemp makes it 0700), which outlives the program while the
    // installer runs from it.
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/karvo-update-XXXXXX"));
    if (!::mkdtemp(pattern.data()))
        return p;
    p.folder = QFile::decodeName(pattern);
    ::chmod(pattern.constData(), 0700);
    p.program = p.folder + QLatin1Char('/') + QFileInfo(installer).fileName();
    // isFile() follows links, so a link needs its own test.
    if (!QFileInfo(installer).isFile() || QFileInfo(installer).isSymLink() || !copyPrivately(installer, p.program)) {
        discard(p);
        return Prepared{};
    }
    // The copy is what runs, so the copy is what is checked.
    QFile copy(p.program);
    const QByteArray bytes = copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray();
    // The size comparison catches a short or failed read.
    p.ok = copy.size() == bytes.size() && SignatureVerifier::matchesSha256(bytes, sha256)
        && SignatureVerifier::verify(signer, bytes, signatureHex);
    if (!p.ok) {
        discard(p);
        return Prepared{};
    }
    return p;
}

bool InstallerLauncher::start(const Prepared &prepared, const QString &workingFolder)
{
    return prepared.ok && QProcess::startDetached(prepared.program, {}, workingFolder);
}

void InstallerLauncher::discard(const Prepared &prepared)
{
    // QDir takes an empty path as the current folder, so without this test a Prepared that never
    // got a folder would have that one removed.
    if (!prepared.folder.isEmpty())
        QDir(prepared.folder).removeRecursively();
}

} // namespace karvo::update
