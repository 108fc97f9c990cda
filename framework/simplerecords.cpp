// The key/value record table: the settings store's lookup and store with checked arguments.
#include "framework/simplerecords.h"

#include "classes/runtimeerrors.h"
#include "core/paths.h"
#include "framework/argumentchecks.h"
#include "core/settingsstore.h"
#include "dbf/dbftable.h"

#include <QFile>
#include <QFileInfo>

namespace karvo {

namespace {

QString tablePath(const QVariant &file) { return resolvePath(file.toString()); }
// A directory does not count here, while createini and copyini test their target with
// QFileInfo::exists, so a directory already using that name blocks them too.
bool exists(const QString &path) { return QFileInfo(path).isFile(); }

} // namespace

simplerecords::simplerecords(QWidget *parent) : oxbase(parent, Edges::None)
{
    setObjectName(QStringLiteral("Simplerecords"));
    m_hasStorage = false;
    hide();
}

// The return value is always false and the callers discard it; what matters is code_, which
// lasterrorcode hands out. Each file operation sets code_ to 0 first, so a code left from an
// earlier call does not survive a success.
bool simplerecords::fail(int code)
{
    code_ = code;
    return false;
}

void simplerecords::createini(const QVariantList &args)
{
    code_ = 0;
    if (const int refused = argcheck::texts(args, 1, {1, 2, 3}))
        return void(fail(refused));
    const QString path = tablePath(args[0]);
    if (QFileInfo::exists(path))
        return void(fail(4));
    // Success is judged by the file being there afterwards, not by what create returns.
    dbf::DbfTable::create(path, {dbf::Field::character(QStringLiteral("thekey"), keyWidth),
                                 dbf::Field::character(QStringLiteral("theData"), dataWidth)});
    if (!exists(path))
        fail(5);
}

void simplerecords::copyini(const QVariantList &args)
{
    code_ = 0;
    if (const int refused = argcheck::texts(args, 2, {6, 7, 8}))
        return void(fail(refused));
    const QString from = tablePath(args[0]);
    const QString to = tablePath(args[1]);
    // The target is tested before the source, so a call with an existing target and a missing
    // source reports 9, not 10.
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
    if (const int refused = argcheck::texts(args, 1, {11, 12, 13}))
        return void(fail(refused));
    const QString path = tablePath(args[0]);
    if (!exists(path))
        return void(fail(14));
    // A removal that reports success still counts as failed if the file is there afterwards.
    if (!QFile::remove(path) || exists(path))
        fail(DeleteFailed);
}

QString simplerecords::readini(const QVariantList &args)
{
    code_ = 0;
    if (const int refused = argcheck::texts(args, 2, {17, 18, 19}))
        return fail(refused), QString();
    if (!exists(tablePath(args[0])))
        return fail(20), QString();
    // storeStatus is read straight after this call, because an empty value alone does not tell a
    // failure from an empty record. The value goes back to the caller only with status Ok; other
    // outcomes give an empty string and a code.
    const QString value = readCFG(tablePath(args[0]), args[1].toString());
    switch (storeStatus().status) {
    case StoreStatus::Ok: return value;
    // The file was there a moment ago, but it can vanish before the store opens it; the code is
    // the same as for the check above.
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
    // The value may be empty; the file and the key may not.
    if (const int refused = argcheck::texts(args, 3, {22, 23, 24}, 2))
        return void(fail(refused));
    if (!exists(tablePath(args[0])))
        return void(fail(25));
    // On success code_ keeps the 0 set at the start; the status is looked at only after a refused
    // write.
    if (writeCFG(tablePath(args[0]), args[1].toString(), args[2].toString()))
        return;
    switch (storeStatus().status) {
    case StoreStatus::NoFile: return void(fail(25));
    case StoreStatus::NoTableSlot: return void(fail(26));
    // Both lengths share code 27, so the caller cannot tell from it whether the key or the value
    // was too long.
    case StoreStatus::KeyTooLong:
    case StoreStatus::ValueTooLong: return void(fail(TooLong));
    case StoreStatus::NotWindows1252: return void(fail(NotWindows1252));
    default:
        errorBox(runtimeerror::InputOutputFailure, QStringLiteral("writeini"), __LINE__);
        fail(TableFailure);
    }
}

} // namespace karvo
