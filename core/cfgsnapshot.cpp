// One pass over a key/value table.
#include "core/cfgsnapshot.h"

#include "core/paths.h"

#include "dbf/blanks.h"
#include "dbf/dbftable.h"

#include <QFileInfo>

namespace karvo {

// Copies a key/value table into a hash in a single scan, so that many keys can be looked up
// without going back to the file. A missing file gives an empty snapshot, while a table that fails
// to open, has the wrong fields or breaks off during the scan gives no snapshot at all. Keys are
// trimmed both when stored and when looked up, and the first record of a key wins.
std::optional<CFGSnapshot> CFGSnapshot::read(const QString &file)
{
    CFGSnapshot snapshot;
    const QString path = resolvePath(file);
    if (!QFileInfo(path).isFile())
        return snapshot;
    dbf::DbfTable table;
    if (table.open(path, dbf::DbfTable::Mode::Shared) != dbf::Status::Ok)
        return std::nullopt;
    const auto fields = table.fields();
    if (!fields.ok())
        return std::nullopt;
    const int key = dbf::indexOfField(fields.value, QStringLiteral("theKey"));
    const int data = dbf::indexOfField(fields.value, QStringLiteral("theData"));
    // Both columns must exist before their types are looked at, since a negative index would reach
    // outside the list. Only the data column may be a memo.
    if (key < 0 || data < 0 || fields.value.at(key).type != dbf::FieldType::Character
        || (fields.value.at(data).type != dbf::FieldType::Character && fields.value.at(data).type != dbf::FieldType::Memo))
        return std::nullopt;
    const dbf::Status scanned = table.scan([&](const dbf::Record &record) {
        const QString name = dbf::trimBlanks(record.values.at(key)).toString();
        // The first record of a key is the one readCFG finds.
        if (!snapshot.values_.contains(name))
            snapshot.values_.insert(name, dbf::trimBlanks(record.values.at(data)).toString());
        return true;
    });
    // A partly filled snapshot is dropped, because keys beyond the break would look as if they had
    // no value.
    if (scanned != dbf::Status::Ok)
        return std::nullopt;
    return snapshot;
}

QString CFGSnapshot::value(const QString &key) const
{
    // A key that is not there gives an empty text, the same as a key whose value is blank. The
    // comparison respects case.
    return values_.value(dbf::trimBlanks(key).toString());
}

} // namespace karvo
