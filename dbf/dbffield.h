// One field of a table's structure: name, type letter, width and decimals.
#pragma once

#include <QList>
#include <QString>

namespace karvo::dbf {

enum class FieldType : char {
    Character = 'C', // text, 1 to 254 characters, padded with blanks
    Numeric = 'N',   // a decimal number as right-aligned text, 1 to 20 characters
    Float = 'F',     // read like Numeric (tables from other programs)
    Logical = 'L',   // one character: T or F, blank when unset
    Date = 'D',      // eight digits YYYYMMDD, blank when unset
    Memo = 'M',      // text of any length kept in the memo file (.fpt)
};

struct Field {
    QString name;     // at most 10 characters: letters, digits, '_', a letter first
    FieldType type = FieldType::Character;
    int width = 1;    // bytes in the record; fixed for L (1), D (8) and M (10)
    int decimals = 0; // Numeric only

    static Field character(const QString &name, int width) { return {name, FieldType::Character, width, 0}; }
    static Field numeric(const QString &name, int width, int decimals = 0)
    {
        return {name, FieldType::Numeric, width, decimals};
    }
    static Field logical(const QString &name) { return {name, FieldType::Logical, 1, 0}; }
    static Field date(const QString &name) { return {name, FieldType::Date, 8, 0}; }
    static Field memo(const QString &name) { return {name, FieldType::Memo, 10, 0}; }

    bool operator==(const Field &) const = default;
};

using FieldList = QList<Field>;

// Index of the field whose name matches without regard to letter case, or -1.
int indexOfField(const FieldList &fields, const QString &name);

} // namespace karvo::dbf
