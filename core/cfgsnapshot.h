// A key/value table read in one pass: what readCFG gives for each key (the value of the first
// record, in file order and deleted ones included, whose trimmed key equals the trimmed key,
// trimmed itself), for a reader that asks for many keys of one table at once (a statement
// window opening, a report).
#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace karvo {

class CFGSnapshot {
public:
    // Reads the table. A missing file reads as a table without records (every key ""), as for
    // readCFG; a table that cannot be read whole (damaged, not a key/value table, no free slot)
    // gives nothing, and the caller asks readCFG key by key, which reads what it can.
    static std::optional<CFGSnapshot> read(const QString &file);

    // The value readCFG gives for the key.
    QString value(const QString &key) const;
    qsizetype size() const { return values_.size(); }

private:
    QHash<QString, QString> values_;
};

} // namespace karvo
