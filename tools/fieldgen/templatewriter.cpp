// Builds the blank statement table with the dBASE engine.
#include "templatewriter.h"

#include "dbf/dbftable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace karvo::fieldgen {

namespace {

// Deletes the file at path before reporting, so callers pass the unfinished file, never the
// target. The constant false lets them return the call directly.
bool fail(const QString &path, const QString &why, QString *error)
{
    QFile::remove(path);
    *error = why;
    return false;
}

} // namespace

bool writeTemplateTable(const FieldTable &table, const QString &path, QString *error)
{
    using dbf::DbfTable;
    using dbf::Field;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString building = path + ".new";
    // An interrupted run can leave this file behind; creation has to start without it.
    QFile::remove(building);
    dbf::Status status = DbfTable::create(building, {Field::character("theKey", 40),
                                                     Field::character("theData", 254)});
    if (status != dbf::Status::Ok)
        return fail(building, building + ": " + dbf::statusText(status), error);
    {
        // The block ends the table object's lifetime before the file is renamed.
        DbfTable out;
        status = out.open(building, DbfTable::Mode::Exclusive);
        if (status != dbf::Status::Ok)
            return fail(building, building + ": " + dbf::statusText(status), error);
        // Append order fixes the record order, and the first refused record abandons the whole
        // build with its key in the message.
        for (const auto &[key, value] : table.templateRecords()) {
            const auto appended = out.append({{"theKey", key}, {"theData", value}});
            if (!appended.ok())
                return fail(building, building + ": " + key + ": "
                                + dbf::statusText(appended.status), error);
        }
    }
    // QFile::rename does not overwrite an existing file, so the old table has to go first.
    QFile::remove(path);
    if (!QFile::rename(building, path))
        return fail(building, path + ": cannot be replaced", error);
    return true;
}

} // namespace karvo::fieldgen
