// The key/value record table: the settings store's lookup and store with checked arguments.
#include "framework/simplerecords.h"

#include "classes/runtimeerrors.h"
#include "core/paths.h"
#include "core/settingsstore.h"
#include "dbf/dbftable.h"

#include <QFile>
#include <QFileInfo>

namespace karvo {

namespace {

bool isText(const QVariant &v) { return v.metaType().id() == QMetaType::QString; }
bool isBlank(const QVariant &v) { return v.toString().trimmed().isEmpty(); }
QString tablePath(const QVariant &file) { return resolvePath(file.toString()); }
bool exists(const QString &path) { return QFileInfo(path).isFile(); }

} // namespace

simplerecords::simplerecords(QWidget *parent) : oxbase(parent, Edges::None)
{
    setObjectName(QStringLiteral("Simplerecords"));
    m_hasStorage = false;
    hide();
}

bool simplerecords::fail(int code)
{
    code_ = code;
    return false;
}

void simplerecords::createini(const QVariantList &args)
{
    code_ = 0;
    if (args.size() != 1)
        return void(fail(1));
    if (!isText(args[0]))
        return void(fail(2));
    if (isBlank(args[0]))
        return void(fail(3));
    const QString path = tablePath(args[0]);
    if (QFileInfo::exists(path))
        return void(fail(4));
    dbf::DbfTable::create(path, {dbf::Field::character(QStringLiteral("thekey"), keyWidth),
                                 dbf::Field::character(QStringLiteral("theData"), dataWidth)});
    if (!exists(path))
        fail(5);
}

void simplerecords::copyini(const QVariantList &args)
{
    code_ = 0;
    if (args.size() != 2)
        return void(fail(6));
    if (!isText(args[0]) || !isText(args[1]))
        return void(fail(7));
    if (isBlank(args[0]) || isBlank(args[1]))
        return void(fail(8));
    const QString from = tablePath(args[0]);
    const QString to = tablePath(args[1]);
    if (QFileInfo::exists(to))
        return void(fail(9));
    if (!exists(from))
        return void(fail(10));
    // A copy that does not arrive whole is a failure, never a success.
    if (dbf::DbfTable::copyTable(from, to) != dbf::Status::Ok || !exists(to))
        fail(CopyFailed);
}

void simplerecords::deleteini(const QVariantList &args)
{
    code_ = 0;
    if (args.size() != 1)
        return void(fail(11));
    if (!isText(args[0]))
        return void(fail(12));
    if (isBlank(args[0]))
        return void(fail(13));
    const QString path = tablePath(args[0]);
    if (!exists(path))
        return void(fail(14));
    if (!QFile::remove(path) || exists(path))
        fail(DeleteFailed);
}

QString simplerecords::readini(const QVariantList &args)
{
    code_ = 0;
    if (args.size() != 2)
        return fail(17), QString();
    if (!isText(args[0]) || !isText(args[1]))
        return fail(18), QString();
    if (isBlank(args[0]) || isBlank(args[1]))
        return fail(19), QString();
    if (!exists(tablePath(args[0])))
        return fail(20), QString();
    const QString value = readCFG(tablePath(args[0]), args[1].toString());
    switch (storeStatus().status) {
    case StoreStatus::Ok: return value;
    case StoreStatus::NoFile: return fail(20), QString();
    case StoreStatus::NoTableSlot: return fail(21), QString();
    default:
        errorBox(runtimeerror::InputOutputFailure, QStringLiteral("readini"), __LINE__);
        return fail(TableFailure), QString();
    }
}

void simplerecords::writeini(const QVariantList &args)
{
    code_ = 0;
    if (args.size() != 3)
        return void(fail(22));
    if (!isText(args[0]) || !isText(args[1]) || !isText(args[2]))
        return void(fail(23));
    if (isBlank(args[0]) || isBlank(args[1]))
        return void(fail(24));
    if (!exists(tablePath(args[0])))
        return void(fail(25));
    if (writeCFG(tablePath(args[0]), args[1].toString(), args[2].toString()))
        return;
    switch (storeStatus().status) {
    case StoreStatus::NoFile: return void(fail(25));
    case StoreStatus::NoTableSlot: return void(fail(26));
    case StoreStatus::KeyTooLong:
    case StoreStatus::ValueTooLong: return void(fail(TooLong));
    case StoreStatus::NotWindows1252: return void(fail(NotWindows1252));
    default:
        errorBox(runtimeerror::InputOutputFailure, QStringLiteral("writeini"), __LINE__);
        fail(TableFailure);
    }
}

} // namespace karvo
