// The table tool's writer, on the dbf engine.
#include "tools/karvo-tables/tablewriter.h"

#include "dbf/dbftable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace karvo::tools {

namespace {

// Removes the table and its memo file. A file that does not exist is no problem, as the results
// are ignored.
void removeTable(const QString &path)
{
    QFile::remove(path);
    QFile::remove(dbf::DbfTable::memoPath(path));
}

bool hasMemo(const dbf::FieldList &fields)
{
    for (const dbf::Field &field : fields) {
        if (field.type == dbf::FieldType::Memo)
            return true;
    }
    return false;
}

} // namespace

// Expects two fields, key then value, and an empty error: a message already in it would keep the
// general one below from being set.
bool writeTable(const QString &path, const dbf::FieldList &fields,
                const QList<std::pair<QString, QString>> &records, QString &error)
{
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath())) {
        error = target.absolutePath() + QStringLiteral(": cannot create the folder");
        return false;
    }
    // For "a/b.dbf" this is "a/b.part.dbf". It lies in the target's folder, so the final step is a
    // rename within one folder.
    const QString temporary = target.absolutePath() + QLatin1Char('/') + target.completeBaseName()
                              + QStringLiteral(".part.") + target.suffix();
    // Clears what an interrupted earlier run may have left under this name.
    removeTable(temporary);
    dbf::Status status = dbf::DbfTable::create(temporary, fields);
    if (status != dbf::Status::Ok) {
        error = path + QStringLiteral(": ") + dbf::statusText(status);
        return false;
    }
    {
        // The block ends the table's life before its files are renamed or removed.
        dbf::DbfTable table;
        status = table.open(temporary, dbf::DbfTable::Mode::Exclusive);
        // The status is tested before each record, so a failed open or append ends the loop.
        for (qsizetype i = 0; status == dbf::Status::Ok && i < records.size(); ++i) {
            const auto &[key, value] = records.at(i);
            status = table.append({{fields.at(0).name, key}, {fields.at(1).name, value}}).status;
            if (status != dbf::Status::Ok)
                error = QStringLiteral("%1: record \"%2\": %3").arg(path, key, dbf::statusText(status));
        }
        if (status != dbf::Status::Ok && error.isEmpty())
            error = path + QStringLiteral(": ") + dbf::statusText(status);
    }
    if (status != dbf::Status::Ok) {
        removeTable(temporary);
        return false;
    }
    // QFile::rename does not replace an existing file, so the old table goes first. Its memo file
    // goes too, even when the new table has none.
    removeTable(path);
    const bool memo = hasMemo(fields);
    if (!QFile::rename(temporary, path)
        || (memo && !QFile::rename(dbf::DbfTable::memoPath(temporary), dbf::DbfTable::memoPath(path)))) {
        error = path + QStringLiteral(": cannot put the table in place");
        removeTable(temporary);
        return false;
    }
    return true;
}

} // namespace karvo::tools
