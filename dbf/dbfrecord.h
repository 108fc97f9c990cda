// One record as read from a table: its number, its deleted mark and its values as text.
#pragma once

#include "dbf/dbffield.h"

#include <QStringList>

namespace karvo::dbf {

struct Record {
    qint64 number = 0;   // position in the table, from 1
    bool deleted = false;
    FieldList fields;    // the table's structure (implicitly shared, cheap to copy)
    QStringList values;  // one per field, in field order, as DbfTable::value() gives them

    int indexOf(const QString &fieldName) const { return indexOfField(fields, fieldName); }
    // The value of the named field (letter case ignored); the empty text when there is no such field.
    QString value(const QString &fieldName) const
    {
        const int i = indexOf(fieldName);
        return i < 0 ? QString() : values.value(i);
    }
};

} // namespace karvo::dbf
