// Size and time from one stat, then a hash of the bytes: a save of the same size within the
// same clock tick still shows.
#include "statement/filefingerprint.h"

#include <QCryptographicHash>
#include <QFile>

#include <sys/stat.h>

namespace karvo::statement {

FileFingerprint FileFingerprint::of(const QString &path)
{
    FileFingerprint f;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return f;
    f.exists = true;
    f.size = st.st_size;
    f.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (file.open(QIODevice::ReadOnly) && hash.addData(&file))
        f.hash = hash.result();
    return f;
}

} // namespace karvo::statement
