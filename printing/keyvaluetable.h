// A key/value table read whole into memory, in table order, for the print run's page, guide and
// matrix tables: each table is read once and searched in memory.
#pragma once

#include "dbf/dbfstatus.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace karvo::printing {

class KeyValueTable {
public:
    // Reads the records of theKey and theData (deleted records left out). trim: keys and values
    // without leading and trailing blanks; otherwise the value keeps its blanks (keys are
    // always compared without trailing blanks). NoFreeSlot when no table slot is free.
    static dbf::Status read(const QString &path, KeyValueTable *out, bool trim = true);

    // The value of the first record whose key equals key exactly; nullopt when none has it.
    std::optional<QString> find(const QString &key) const;
    QString value(const QString &key) const { return find(key).value_or(QString()); }

    const QList<std::pair<QString, QString>> &records() const { return records_; }

private:
    QList<std::pair<QString, QString>> records_;
};

} // namespace karvo::printing
