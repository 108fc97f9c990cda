// Reading a version file from its bytes, through a private temporary copy.
#include "update/versionfile.h"

#include "classes/conversions.h"
#include "core/privatetempfolder.h"
#include "dbf/dbfrecord.h"
#include "dbf/dbftable.h"

#include <QDir>
#include <QTemporaryFile>

#include <cmath>

namespace karvo::update {

int VersionFile::countOf(const QString &text)
{
    const double value = readNumber(text);
    // The range is tested before the conversion, since casting NaN or a huge double to int is
    // undefined. 2.9 gives 2 and 100 is kept, but 100.5 gives 0.
    if (!std::isfinite(value) || value < 1 || value > 100)
        return 0;
    return int(std::floor(value));
}

VersionFile VersionFile::read(const QByteArray &bytes)
{
    VersionFile file;
    const QString folder = PrivateTempFolder::folderBelow(QDir::tempPath());
    if (folder.isEmpty())
        return file;
    // The table can only be opened by file name, hence the copy. It is removed when this function
    // returns, after the table, which is declared later, is gone.
    QTemporaryFile copy(folder + QStringLiteral("/version-XXXXXX.dbf"));
    // The flush puts the buffered bytes on disk before the table reads them.
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        return file;
    copy.close();
    dbf::DbfTable table;
    if (table.open(copy.fileName()) != dbf::Status::Ok)
        return file;
    table.scan([&file](const dbf::Record &r) {
        const QString key = r.value(QStringLiteral("theKey")).trimmed();
        // insert() would replace an earlier value, so the contains() test is what lets the first
        // record win.
        if (!key.isEmpty() && !file.values_.contains(key))
            file.values_.insert(key, r.value(QStringLiteral("theData")).trimmed());
        return true;
    });
    return file;
}

} // namespace karvo::update
