// The constants object, filled from the embedded table.
#include "update/constants.h"

#include <QByteArray>
#include <QList>
#include <QPair>

namespace karvo::generated {
// Parses an embedded tab-separated byte table once and serves it in three ways: as properties set
// on each object, as a lookup by name and as a list of names. All three go through table(), whose
// rows are built on first use and then shared, so they agree on names, values and order.
extern const unsigned char wininetConstantsTable[];
extern const int wininetConstantsTableSize;
} // namespace karvo::generated

namespace karvo::wininet {

namespace {

// (name, value) in the table's order; a row without a value gives false.
const QList<QPair<QString, QVariant>> &table()
{
    static const QList<QPair<QString, QVariant>> rows = [] {
        QList<QPair<QString, QVariant>> out;
        const QByteArray bytes = QByteArray::fromRawData(
            reinterpret_cast<const char *>(generated::wininetConstantsTable), generated::wininetConstantsTableSize);
        for (QByteArray line : bytes.split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            // The blank test trims first but the comment test does not: a # counts only in the
            // first column.
            if (line.trimmed().isEmpty() || line.startsWith('#'))
                continue;
            const qsizetype tab = line.indexOf('\t');
            const QString name = QString::fromLatin1(tab < 0 ? line : line.left(tab)).trimmed();
            const QByteArray text = tab < 0 ? QByteArray() : line.mid(tab + 1).trimmed();
            bool ok = false;
            // The conversion is in base 10, so 80 becomes a number, while an empty text or 0x50
            // fails and the row takes false.
            const qlonglong number = text.toLongLong(&ok);
            out.append({name, ok ? QVariant(number) : QVariant(false)});
        }
        return out;
    }();
    return rows;
}

} // namespace

constants::constants(QObject *parent) : wininetbase(parent)
{
    for (const auto &[name, value] : table())
        setProperty(name.toLatin1().constData(), value);
}

QVariant constants::value(const QString &name) const
{
    for (const auto &[key, value] : table())
        if (key == name)
            return value;
    // Invalid rather than false, so that an unknown name can be told from a constant without a
    // value.
    return QVariant();
}

const QStringList &constants::names()
{
    static const QStringList list = [] {
        QStringList out;
        for (const auto &row : table())
            out.append(row.first);
        return out;
    }();
    return list;
}

} // namespace karvo::wininet
