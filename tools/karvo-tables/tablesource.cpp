// Parsing of the table sources; every mistake names its file and line.
#include "tools/karvo-tables/tablesource.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>

#include <charconv>

namespace karvo::tools {

namespace {

// Each backslash is read together with the character after it, so two backslashes followed by n
// give one backslash and an n, not a line break. On false, out holds the part converted so far.
bool unescape(const QString &text, QString &out)
{
    out.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\')) {
            out.append(c);
            continue;
        }
        // Steps on to the character after the backslash; a value that ends in a single backslash
        // has none and is refused.
        if (++i == text.size())
            return false;
        switch (text.at(i).unicode()) {
        case 'n': out.append(QLatin1Char('\n')); break;
        case 'r': out.append(QLatin1Char('\r')); break;
        case 't': out.append(QLatin1Char('\t')); break;
        case '\\': out.append(QLatin1Char('\\')); break;
        default: return false;
        }
    }
    return true;
}

// The whole text must be a number: "40x" fails because parsing stops before its end, and an empty
// text fails too. A minus sign is accepted here, so the caller checks the range.
bool parseWidth(const QString &text, int &width)
{
    const QByteArray digits = text.toLatin1();
    const auto [end, ec] = std::from_chars(digits.constData(), digits.constData() + digits.size(), width);
    return ec == std::errc() && end == digits.constData() + digits.size();
}

} // namespace

// Returns false, so a parsing step can set the message and fail in one statement.
bool TableSource::failAt(int lineNumber, const QString &message)
{
    error_ = QStringLiteral("%1:%2: %3").arg(name_).arg(lineNumber).arg(message);
    return false;
}

bool TableSource::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    // The decoder records bad bytes while it converts, so this check has to follow the conversion.
    if (decoder.hasError()) {
        error_ = path + QStringLiteral(": not valid UTF-8");
        return false;
    }
    return parse(text, path);
}

bool TableSource::parseFields(const QString &line, int lineNumber)
{
    // Cuts off the 8 characters of "#!fields"; the blank after it goes with the empty parts.
    const QStringList words = line.mid(8).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    dbf::FieldList fields;
    // A memo field takes two words and a character field three, so "theKey C 40 theData M" is read
    // at positions 0 and 3.
    for (qsizetype i = 0; i < words.size();) {
        const QString name = words.at(i);
        // value() gives an empty string past the end, so a description that breaks off reaches the
        // error below instead of an invalid index.
        const QString type = words.value(i + 1);
        if (type == QLatin1String("M")) {
            fields.append(dbf::Field::memo(name));
            i += 2;
            continue;
        }
        int width = 0;
        if (type != QLatin1String("C") || !parseWidth(words.value(i + 2), width) || width < 1 || width > 254)
            return failAt(lineNumber, QStringLiteral("a field is \"name C width\" (1 to 254) or \"name M\""));
        fields.append(dbf::Field::character(name, width));
        i += 3;
    }
    // The order is fixed because the table writer takes field 0 for the key and field 1 for the
    // value.
    if (fields.size() != 2 || dbf::indexOfField(fields, QStringLiteral("theKey")) != 0
        || dbf::indexOfField(fields, QStringLiteral("theData")) != 1
        || fields.at(0).type != dbf::FieldType::Character)
        return failAt(lineNumber, QStringLiteral("the fields are theKey (C) and theData (C or M)"));
    // Set only after all checks, so a faulty line leaves the former structure in place.
    fields_ = fields;
    return true;
}

bool TableSource::parse(const QString &text, const QString &name)
{
    name_ = name;
    records_.clear();
    bool escapes = false;
    QSet<QString> keys;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const int lineNumber = static_cast<int>(n + 1);
        QString line = lines.at(n);
        // Accepts files with CR LF line ends; otherwise the CR would become part of the value.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("#!fields "))) {
            if (!records_.isEmpty())
                return failAt(lineNumber, QStringLiteral("#!fields must come before the records"));
            if (!parseFields(line, lineNumber))
                return false;
            continue;
        }
        if (line == QLatin1String("#!escapes")) {
            escapes = true;
            continue;
        }
        // Comes after the two directives, which also begin with '#'. Any other line that begins so
        // is a comment, so no key can start with '#'.
        if (line.startsWith(QLatin1Char('#')))
            continue;
        // Only the first tab separates; further tabs belong to the value.
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        const QString key = tab < 0 ? line : line.left(tab);
        QString value = tab < 0 ? QString() : line.mid(tab + 1);
        if (escapes) {
            QString plain;
            if (!unescape(value, plain))
                return failAt(lineNumber, QStringLiteral("unknown escape; use \\n, \\r, \\t or \\\\"));
            value = plain;
        }
        if (key.trimmed().isEmpty())
            return failAt(lineNumber, QStringLiteral("empty key"));
        // Keys are compared without outer blanks, so "a" and "a " count as the same key, but the
        // record keeps the key as written.
        if (keys.contains(key.trimmed()))
            return failAt(lineNumber, QStringLiteral("the key \"%1\" occurs twice").arg(key));
        keys.insert(key.trimmed());
        records_.append({key, value});
    }
    return true;
}

} // namespace karvo::tools
