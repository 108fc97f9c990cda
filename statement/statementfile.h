// Reading and writing a statement file: a key/value table with "formcaption", "csupertimer1"
// and one record per stored field.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace karvo::statement {

class StatementFile {
public:
    static constexpr const char *captionKey = "formcaption";
    static constexpr const char *clockKey = "csupertimer1";

    struct Contents {
        QString caption;               // "" when the file has no caption record
        QString clock;                 // "" when the file has no clock record
        QHash<QString, QString> values; // every key asked for; "" when it has no record
    };

    // Looks up the caption, the clock and each key, one lookup per record. A missing file
    // or key reads as "".
    static Contents read(const QString &path, const QStringList &keys);

    // Writes the caption record, the clock and every value (in order; a key given twice keeps
    // its last value) into a copy of the file beside it, or into a new table with the structure
    // of Inis/default.dbf when there is no file yet, and then puts that copy in the file's
    // place. The copy takes the file's mode (and owner and group where it may) and is flushed to
    // the disk before the swap, the folder after it. A symbolic link is written through: the
    // file it names is replaced and the link stays. A file the user may not write is refused.
    // On failure the file is as it was (or still absent), no copy is left behind and `why` says
    // what went wrong.
    static bool write(const QString &path, const QString &caption, const QString &clock,
                      const QList<std::pair<QString, QString>> &values, QString *why = nullptr);
};

} // namespace karvo::statement
