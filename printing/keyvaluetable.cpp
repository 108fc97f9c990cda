// Whole key/value tables in memory.
#include "printing/keyvaluetable.h"

#include "dbf/blanks.h"
#include "dbf/dbftable.h"

namespace karvo::printing {

namespace {

// Loads a key/value table into a list and answers lookups from memory by a linear scan. read
// empties the target before it opens the table, so a failed open or a missing column leaves no
// records from an earlier read. Records stay in table order and duplicate keys are all kept, which
// is why find returns the first match.
QString trimmedEnd(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

} // namespace

dbf::Status KeyValueTable::read(const QString &path, KeyValueTable *out, bool trim)
{
    out->records_.clear();
    dbf::DbfTable table;
    const dbf::Status opened = table.open(path);
    if (opened != dbf::Status::Ok)
        return opened;
    const dbf::Result<int> keyField = table.fieldIndex(QStringLiteral("theKey"));
    const dbf::Result<int> dataField = table.fieldIndex(QStringLiteral("theData"));
    if (!keyField || !dataField)
        return dbf::Status::FieldNotFound;
    const int k = keyField.value;
    const int d = dataField.value;
    return table.scan([&](const dbf::Record &record) {
        if (!record.deleted) {
            const QString &key = record.values.at(k);
            const QString &data = record.values.at(d);
            // With trim off the key loses only its trailing spaces: "  AB  " is stored as "  AB",
            // so find must be given the leading blanks too.
            out->records_.append({trim ? dbf::trimBlanks(key).toString() : trimmedEnd(key),
                                  trim ? dbf::trimBlanks(data).toString() : data});
        }
        return true;
    });
}

std::optional<QString> KeyValueTable::find(const QString &key) const
{
    for (const auto &[k, v] : records_) {
        if (k == key)
            return v;
    }
    return std::nullopt;
}

} // namespace karvo::printing
