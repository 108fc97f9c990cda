// The preview's format lookup and its format letters.
#include "printing/previewformats.h"

#include "printing/printformat.h"

namespace karvo::printing {

// Finds a field's format in two passes over the matrix records, from the field's name to its key
// and from that key to the format, and then turns format and value into the text or tag to show.
PreviewFormats::PreviewFormats(Records matrix, QStringList menuNouns)
    : matrix_(std::move(matrix)), menuNouns_(std::move(menuNouns))
{
}

std::optional<QString> PreviewFormats::formatOf(const QString &name) const
{
    for (const auto &[key, value] : matrix_) {
        if (value != name || key.size() < 4)
            continue;
        // "field3name" loses its last four characters and becomes "field3format"; the size test
        // above keeps that cut within the key.
        const QString formatKey = key.left(key.size() - 4) + QLatin1String("format");
        for (const auto &[otherKey, otherValue] : matrix_) {
            if (otherKey == formatKey)
                return otherValue;
        }
        // The first record with this name decides; a later one is not tried.
        return std::nullopt;
    }
    return std::nullopt;
}

PreviewText PreviewFormats::text(const QString &format, const QString &value) const
{
    // An empty format gives a null character, which matches no letter, so nothing is shown.
    const QChar letter = format.isEmpty() ? QChar() : format.front();
    if (letter == QLatin1Char('c'))
        return {QString(), value.trimmed(), true};
    if (letter == QLatin1Char('s') || letter == QLatin1Char('m') || letter == QLatin1Char('d'))
        return {value, QString(), false};
    if (letter == QLatin1Char('n'))
        return {formatValue(format, value, menuNouns_).text.trimmed(), QString(), false};
    return {};
}

} // namespace karvo::printing
