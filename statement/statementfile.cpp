// A save builds the new statement beside the old one and swaps it in only when every record
// has been written, so that a failed save never leaves half a statement behind.
#include "statement/statementfile.h"

#include "dbf/dbftable.h"
#include "core/paths.h"
#include "core/settingsstore.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace karvo::statement {

namespace {

// A free name beside the file for the copy under construction.
QString sideName(const QString &target)
{
    const QFileInfo info(target);
    QTemporaryFile reserve(info.absolutePath() + "/." + info.fileName() + ".XXXXXX.dbf");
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
    const QString target = resolvePath(path);
    const QString side = sideName(target);
    if (side.isEmpty())
        return failed({}, QFileInfo(target).absolutePath() + ": cannot write there", why);

    if (QFileInfo::exists(target)) {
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
    if (!ok)
        return failed(side, storeStatus().message, why);

    // rename() replaces the old file in one step; a memo file of the copy follows its table.
    const QString sideMemo = dbf::DbfTable::memoPath(side);
    if (std::rename(QFile::encodeName(side).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(sideMemo);
        return failed(side, target + ": cannot be replaced", why);
    }
    if (QFileInfo::exists(sideMemo)
        && std::rename(QFile::encodeName(sideMemo).constData(),
                       QFile::encodeName(dbf::DbfTable::memoPath(target)).constData()) != 0)
        return failed(sideMemo, dbf::DbfTable::memoPath(target) + ": cannot be replaced", why);
    return true;
}

} // namespace karvo::statement
