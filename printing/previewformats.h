// How the print preview shows a statement value: the report's matrix table gives each field
// its format, and the format's first letter decides the text.
//
//   "c" check box     the control's tag gets the value (trimmed) and nothing is shown
//   "s" "m" "d"       the value as it stands
//   "n" number        as the print run formats it (printformat.h), menu nouns as words
//   any other letter  nothing is shown
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace karvo::printing {

struct PreviewText {
    QString shown;
    QString tag;
    bool isTag = false; // a check box: the value goes to the tag
};

class PreviewFormats {
public:
    using Records = QList<std::pair<QString, QString>>;

    PreviewFormats() = default;
    // matrix: the matrix table's records, keys and values trimmed; menuNouns upper case.
    PreviewFormats(Records matrix, QStringList menuNouns);

    // The format of a field: the record whose value is the name ("field" + i + "name") leads to
    // the record of the same key ending in "format" instead; nullopt when either is missing.
    std::optional<QString> formatOf(const QString &name) const;

    PreviewText text(const QString &format, const QString &value) const;

private:
    Records matrix_;
    QStringList menuNouns_;
};

} // namespace karvo::printing
