// A readable source of a key/value table: UTF-8 text, one "key<TAB>value" line per record.
//
//   # a comment                      (a line whose first character is '#')
//   #!fields theKey C 40 theData C 254
//                                    (the structure; this one is the default; theData may be M)
//   #!escapes                        (values may hold \n, \r, \t and \\ from here on)
//   key<TAB>value                    (the value is taken as it stands, blanks included)
//   key                              (no tab: the value is empty)
//
// Empty lines are skipped. Records keep the order of the lines; a key may occur once.
#pragma once

#include "dbf/dbffield.h"

#include <QList>
#include <QString>

#include <utility>

namespace karvo::tools {

class TableSource {
public:
    // Reads and checks a source file; false with error() set when it cannot be used.
    bool load(const QString &path);
    // Parses source text; name is used in messages.
    bool parse(const QString &text, const QString &name);

    const dbf::FieldList &fields() const { return fields_; }
    const QList<std::pair<QString, QString>> &records() const { return records_; }
    QString error() const { return error_; }

private:
    bool parseFields(const QString &line, int lineNumber);
    bool failAt(int lineNumber, const QString &message);

    QString name_;
    dbf::FieldList fields_{dbf::Field::character(QStringLiteral("theKey"), 40),
                           dbf::Field::character(QStringLiteral("theData"), 254)};
    QList<std::pair<QString, QString>> records_;
    QString error_;
};

} // namespace karvo::tools
