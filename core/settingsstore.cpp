// readCFG, writeCFG and makeCFG on the dbf engine. Nothing is cached: every call opens the
// table, does its work and closes it, and refuses (never cuts or replaces) what does not fit.
#include "core/settingsstore.h"

#include "core/globals.h"
#include "core/paths.h"

#include "dbf/blanks.h"
#include "dbf/dbftable.h"
#include "dbf/win1252.h"

#include <QFileInfo>

namespace karvo {

namespace {

using dbf::DbfTable;
using dbf::FieldType;
using dbf::Status;
using dbf::trimBlanks;

StoreState lastState;

bool fail(StoreStatus status, const QString &message)
{
    lastState.status = status;
    lastState.message = message;
    return false;
}

void begin(const QString &path)
{
    lastState = StoreState{StoreStatus::Ok, path, QString()};
}

QString engineMessage(const QString &path, Status status)
{
    return QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), dbf::statusText(status));
}

// Maps a failed open to the store's status.
bool failOpen(const QString &path, Status status)
{
    switch (status) {
    case Status::FileNotFound:
        return fail(StoreStatus::NoFile, engineMessage(path, status));
    case Status::NoFreeSlot:
        return fail(StoreStatus::NoTableSlot, engineMessage(path, status));
    default:
        return fail(StoreStatus::NotKeyValueTable, engineMessage(path, status));
    }
}

struct Layout {
    int key = -1;
    int data = -1;
    dbf::Field keyField;
    dbf::Field dataField;
};

// The two fields of a key/value table: theKey a character field, theData character or memo.
bool layoutOf(const dbf::FieldList &fields, const QString &path, Layout &layout)
{
    const auto refuse = [&path](const char *why) {
        return fail(StoreStatus::NotKeyValueTable, QFileInfo(path).fileName() + QLatin1String(why));
    };
    layout.key = dbf::indexOfField(fields, QStringLiteral("theKey"));
    layout.data = dbf::indexOfField(fields, QStringLiteral("theData"));
    if (layout.key < 0 || layout.data < 0)
        return refuse(": the table has no theKey and theData fields");
    layout.keyField = fields.at(layout.key);
    layout.dataField = fields.at(layout.data);
    if (layout.keyField.type != FieldType::Character)
        return refuse(": theKey is not a character field");
    if (layout.dataField.type != FieldType::Character && layout.dataField.type != FieldType::Memo)
        return refuse(": theData is not a character field");
    return true;
}

// Opens the table in the engine (which checks the file, takes a slot and the lock).
bool openTable(DbfTable &table, const QString &path, DbfTable::Mode mode)
{
    const Status status = table.open(path, mode);
    return status == Status::Ok || failOpen(path, status);
}

bool openKeyValueTable(DbfTable &table, const QString &path, DbfTable::Mode mode, Layout &layout)
{
    if (!openTable(table, path, mode))
        return false;
    const auto fields = table.fields();
    if (!fields.ok())
        return fail(StoreStatus::NotKeyValueTable, engineMessage(path, fields.status));
    return layoutOf(fields.value, path, layout);
}

struct Match {
    qint64 recno = 0;
    QString value;
};

// The first record, in file order and deleted ones included, whose trimmed key equals key, by
// the engine's scan, which goes on to the end so that damage after the match is seen too.
bool findKeyReadingAll(const DbfTable &table, const Layout &layout, QStringView key, Match &match)
{
    const Status status = table.scan([&](const dbf::Record &record) {
        if (match.recno == 0 && trimBlanks(record.values.at(layout.key)) == key) {
            match.recno = record.number;
            match.value = record.values.at(layout.data);
        }
        return true;
    });
    if (status != Status::Ok)
        return fail(StoreStatus::NotKeyValueTable, engineMessage(table.path(), status));
    return true;
}

// Opens the table and finds the first record whose trimmed key equals the trimmed key by the
// engine's key search, which decodes only the record it finds. Before a write to a memo theData
// the whole table is read through, memos included, so that no damaged memo file is written to.
bool locate(DbfTable &table, const QString &path, DbfTable::Mode mode, const QString &key, Layout &layout,
            Match &match)
{
    if (!openTable(table, path, mode))
        return false;
    const auto found = table.findFirst(QStringLiteral("theKey"), key);
    if (!found.value.fields.isEmpty() && !layoutOf(found.value.fields, path, layout))
        return false;
    if (!found.ok())
        return fail(StoreStatus::NotKeyValueTable, engineMessage(path, found.status));
    if (layout.dataField.type == FieldType::Memo && mode == DbfTable::Mode::Exclusive)
        return findKeyReadingAll(table, layout, trimBlanks(key), match);
    match.recno = found.value.number;
    if (match.recno != 0)
        match.value = found.value.values.at(layout.data);
    return true;
}

// Checks what writeCFG is about to store, so that nothing at all is written when it is refused.
bool checkFits(const Layout &layout, const QString &key, const QString &value, bool appending)
{
    QByteArray keyBytes;
    QByteArray valueBytes;
    if (!dbf::toWin1252(key, keyBytes) || !dbf::toWin1252(value, valueBytes))
        return fail(StoreStatus::NotWindows1252,
                    QStringLiteral("the text holds a character that Windows-1252 cannot hold"));
    if (appending && keyBytes.size() > layout.keyField.width)
        return fail(StoreStatus::KeyTooLong, QStringLiteral("the key is %1 characters long; theKey holds %2")
                                                 .arg(keyBytes.size())
                                                 .arg(layout.keyField.width));
    if (layout.dataField.type == FieldType::Character && valueBytes.size() > layout.dataField.width)
        return fail(StoreStatus::ValueTooLong, QStringLiteral("the value is %1 characters long; theData holds %2")
                                                   .arg(valueBytes.size())
                                                   .arg(layout.dataField.width));
    return true;
}

bool failWrite(const QString &path, Status status)
{
    switch (status) {
    case Status::ValueTooLong:
        return fail(StoreStatus::ValueTooLong, engineMessage(path, status));
    case Status::NotEncodable:
        return fail(StoreStatus::NotWindows1252, engineMessage(path, status));
    case Status::Damaged:
    case Status::MemoDamaged:
    case Status::MemoMissing:
        // Found only when writing (a memo file's free-block pointer): damaged all the same.
        return fail(StoreStatus::NotKeyValueTable, engineMessage(path, status));
    default:
        return fail(StoreStatus::WriteFailed, engineMessage(path, status));
    }
}

} // namespace

QString readCFG(const QString &file, const QString &key)
{
    const QString path = resolvePath(file);
    begin(path);
    DbfTable table;
    Layout layout;
    Match match;
    if (!locate(table, path, DbfTable::Mode::Shared, key, layout, match))
        return {};
    return trimBlanks(match.value).toString();
}

bool writeCFG(const QString &file, const QString &key, const QString &value)
{
    const QString path = resolvePath(file);
    begin(path);
    DbfTable table;
    Layout layout;
    Match match;
    if (!locate(table, path, DbfTable::Mode::Exclusive, key, layout, match))
        return false;
    if (!checkFits(layout, key, value, match.recno == 0))
        return false;
    if (match.recno != 0) {
        const Status status = table.replace(match.recno, layout.dataField.name, value);
        if (status != Status::Ok)
            return failWrite(path, status);
        return true;
    }
    const auto appended = table.append({{layout.keyField.name, key}, {layout.dataField.name, value}});
    if (!appended.ok())
        return failWrite(path, appended.status);
    return true;
}

bool fitsCFG(const QString &file, const QString &key, const QString &value)
{
    const QString path = resolvePath(file);
    begin(path);
    DbfTable table;
    Layout layout;
    Match match;
    return locate(table, path, DbfTable::Mode::Shared, key, layout, match)
           && checkFits(layout, key, value, match.recno == 0);
}

bool makeCFG(const QString &file)
{
    const QString templatePath = resolvePath(QStringLiteral("\\inis\\default.dbf"));
    const QString path = resolvePath(file);
    begin(path);
    if (!QFileInfo::exists(templatePath))
        return fail(StoreStatus::TemplateMissing, QStringLiteral("the template Inis/default.dbf is missing"));
    if (QFileInfo::exists(path))
        return fail(StoreStatus::FileExists, QFileInfo(path).fileName() + QStringLiteral(": the file exists already"));
    DbfTable source;
    Layout layout;
    if (!openKeyValueTable(source, templatePath, DbfTable::Mode::Exclusive, layout)) {
        if (lastState.status == StoreStatus::NotKeyValueTable)
            lastState.status = StoreStatus::TemplateMissing;
        return false;
    }
    const Status status = source.copyStructureTo(path);
    source.close();
    if (status == Status::AlreadyExists)
        return fail(StoreStatus::FileExists, engineMessage(path, status));
    if (status != Status::Ok)
        return fail(StoreStatus::WriteFailed, engineMessage(path, status));
    if (!QFileInfo::exists(path))
        return fail(StoreStatus::WriteFailed, QFileInfo(path).fileName() + QStringLiteral(": the copy made no file"));
    return true;
}

const StoreState &storeStatus() { return lastState; }

bool storeUnreadable() { return lastState.status == StoreStatus::NotKeyValueTable; }

} // namespace karvo
