// Reads a tab-separated source into rows of values.
#include "tsvreader.h"

#include <QFile>

namespace karvo::fieldgen {

// Rows are appended without clearing the list, and those read before a failure stay in it.
bool readTsv(const QString &path, const QStringList &columns, QList<TsvRow> *rows, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + ": cannot be read";
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    QStringList header;
    QList<int> positions;
    for (int i = 0; i < lines.size(); ++i) {
        QString text = lines.at(i);
        if (text.endsWith(u'\r'))
            text.chop(1);
        // A line of only tabs counts as blank too, while '#' marks a comment only as the very
        // first character.
        if (text.trimmed().isEmpty() || text.startsWith(u'#'))
            continue;
        // Empty cells are kept, so a row ending in a tab still has its last, empty value.
        const QStringList cells = text.split(u'\t');
        const QString where = path + ":" + QString::number(i + 1) + ": ";
        if (header.isEmpty()) {
            header = cells;
            for (const QString &column : columns) {
                const int at = header.indexOf(column);
                if (at < 0) {
                    *error = where + "the header has no column \"" + column + "\"";
                    return false;
                }
                positions.append(at);
            }
            continue;
        }
        // Equal counts keep every header position valid as an index into cells.
        if (cells.size() != header.size()) {
            *error = where + QString::number(cells.size()) + " values for "
                + QString::number(header.size()) + " columns";
            return false;
        }
        TsvRow row;
        row.line = i + 1;
        // With header a, b, c and columns {c, a}, positions is {2, 0}, so cells 1, 2, 3 give {3,
        // 1}.
        for (int at : positions)
            row.values.append(cells.at(at));
        rows->append(row);
    }
    // Reached with only blank or comment lines; a header without rows succeeds.
    if (header.isEmpty()) {
        *error = path + ": no header line";
        return false;
    }
    return true;
}

} // namespace karvo::fieldgen
