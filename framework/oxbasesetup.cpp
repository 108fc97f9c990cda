// The control base's property decoder and setups: one description line, a chapter's property
// lines, a key/value table's description; and the two small number helpers.
#include "framework/oxbase.h"

#include "classes/conversions.h"
#include "core/paths.h"
#include "dbf/dbftable.h"
#include "dbf/win1252.h"
#include "framework/chapteraccess.h"
#include "framework/propertydecoder.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace karvo {

// Turns textual descriptions into property values: both setups split NAME=value lines and send
// each through setProps to the property decoder. Each records the control's name before it knows
// whether the description is usable, so a false result does not mean that nothing changed. The
// remaining helpers remove quotes and turn characters into numbers.
void oxbase::setProps(const QString &name, const QString &value) { PropertyDecoder::apply(this, name, value); }

QString oxbase::dequote(const QVariant &text) const
{
    if (text.metaType().id() != QMetaType::QString)
        return QString();
    // The -1 says that no level was given, which leaves the decision to dequoteLevel.
    return PropertyDecoder::dequote(text.toString(), m_dequoteLevel, -1);
}

QString oxbase::dequote(const QVariant &text, const QVariant &level) const
{
    if (text.metaType().id() != QMetaType::QString || !isNumberValue(level))
        return QString();
    const double l = level.toDouble();
    // Tested before the cast, so 1.5 is refused rather than cut to 1.
    if (l != 0 && l != 1 && l != 2)
        return QString();
    return PropertyDecoder::dequote(text.toString(), m_dequoteLevel, int(l));
}

bool oxbase::chapterSetup(QObject *reader)
{
    auto *chapter = qobject_cast<chapteraccess *>(reader);
    if (!chapter)
        return false;
    m_myName = chapter->controlname();
    const QStringList lines = chapter->proplist();
    // A list with one empty line counts as no description, like an empty list.
    if (lines.isEmpty() || (lines.size() == 1 && lines.front().isEmpty()))
        return false;
    for (const QString &line : lines) {
        // The reader keeps the result of the split, so the error code and both halves must be
        // fetched before the next line is split.
        chapter->parseonchar(line, QStringLiteral("="));
        if (chapter->lasterrorcode() != 0)
            return false; // the lines before it stay applied
        QString name = chapter->parseleft().toUpper();
        // One leading dot is dropped, so ".Value" sets VALUE.
        if (name.startsWith(QLatin1Char('.')))
            name.remove(0, 1);
        setProps(name, chapter->parseright());
    }
    return true;
}

bool oxbase::setup(const QVariant &name, const QVariant &table)
{
    if (name.metaType().id() != QMetaType::QString || table.metaType().id() != QMetaType::QString)
        return false;
    const QString controlName = name.toString();
    const QString file = table.toString();
    if (controlName.trimmed().isEmpty() || file.trimmed().isEmpty())
        return false;
    m_myName = controlName;
    const QString path = resolvePath(file);
    if (!QFileInfo(path).isFile())
        return false;
    dbf::DbfTable t;
    if (t.open(path) != dbf::Status::Ok)
        return false;
    const dbf::Result<dbf::Record> found = t.findFirst(QStringLiteral("theKey"), controlName.toUpper());
    t.close();
    // Record number 0 means that no record matched.
    if (!found.ok() || found.value.number == 0)
        return false;
    // The pair comes first in the pattern; otherwise each CRLF would count as two breaks and add
    // an empty line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    // Emptied so that a repeated setup does not append to the old lines. Both lists grow together,
    // one false per line.
    m_myFields.clear();
    m_myFieldsParsed.clear();
    for (const QString &line : found.value.value(QStringLiteral("theData")).split(lineEnd)) {
        m_myFields.append(line.trimmed());
        m_myFieldsParsed.append(false);
    }
    // Succeeds without setting a property, though the lines stay in myFields.
    if (!m_myFields.isEmpty() && m_myFields.front().toUpper() == QLatin1String("IGNORE"))
        return true;
    for (const QString &line : std::as_const(m_myFields)) {
        // Only the first equals sign splits, so "Caption=a=b" gives CAPTION the value "a=b".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (line.isEmpty() || eq < 0)
            continue;
        setProps(line.left(eq).toUpper(), line.mid(eq + 1));
    }
    return true;
}

double oxbase::hex2dec(const QVariant &text)
{
    if (text.metaType().id() != QMetaType::QString)
        return -1;
    // A double holds values beyond the int range. "1F" gives 1 * 16 + 15 = 31, and an empty text
    // gives 0.
    double value = 0;
    for (const QChar c : text.toString()) {
        const int digit = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

int oxbase::charToWord(const QVariant &text)
{
    if (text.metaType().id() != QMetaType::QString)
        return -1;
    QByteArray bytes;
    if (!dbf::toWin1252(text.toString().left(2), bytes))
        return -1;
    // A missing character counts as 0. "AB" gives 65 + 256 * 66 = 16961.
    const int low = bytes.size() > 0 ? quint8(bytes.at(0)) : 0;
    const int high = bytes.size() > 1 ? quint8(bytes.at(1)) : 0;
    return low + 256 * high;
}

} // namespace karvo
