// The job lines in their exact spelling.
#include "tests/printdriver/jobtext.h"

#include "dbf/win1252.h"
#include "printdriver/job/jobvalue.h"

#include <QFile>

namespace karvo::test {

namespace {

// Twelve significant digits hide binary rounding, so 0.1 + 0.2 gives "0.3", and the 'g' format
// drops trailing zeros, so 12.0 gives "12". The decimal sign is a point in every locale.
QString number(double value) { return QString::number(value, 'g', 12); }

} // namespace

JobText &JobText::header(const QString &printer, const QString &paperSize, const QString &paperSource,
                         const QString &orientation)
{
    // "startjob" is already in lines_ from construction, so this has to be the first call for the
    // header to follow it directly.
    lines_ << QStringLiteral("printername=") + printer << QStringLiteral("myfontname=Times New Roman")
           << QStringLiteral("myfontsize=10") << QStringLiteral("papersize=") + paperSize
           << QStringLiteral("papersource=") + paperSource << QStringLiteral("pageorientation=") + orientation;
    return *this;
}

JobText &JobText::line(const QString &text)
{
    // The text goes in unchecked and unencoded, so a test can place a damaged or unknown line
    // here.
    lines_ << text;
    return *this;
}

JobText &JobText::page(int number, const QString &type, const QString &background)
{
    lines_ << QStringLiteral("newpage") << QStringLiteral("page=%1").arg(number) << QStringLiteral("pagetype=") + type;
    // A "wex" page gets neither line, and the background argument is then ignored.
    if (type != QLatin1String("wex"))
        lines_ << QStringLiteral("fieldclear") << QStringLiteral("backgroundImage=") + background;
    return *this;
}

JobText &JobText::field(const QString &name, const QString &type, const QRectF &rect, const QString &extra)
{
    // The repeated name is harmless because the reader simply takes the name again; nothing is
    // added until "fieldAdd". The spaces around the equals sign are part of the prefix and must
    // stay.
    lines_ << QStringLiteral("fieldName = ") + name << QStringLiteral("fieldName = ") + name
           << QStringLiteral("fieldType = ") + type << QStringLiteral("fieldHeight = ") + number(rect.height())
           << QStringLiteral("fieldWidth = ") + number(rect.width())
           << QStringLiteral("fieldCoordY = ") + number(rect.top())
           << QStringLiteral("fieldCoordX = ") + number(rect.left()) << QStringLiteral("fieldExtraValue = ") + extra
           << QStringLiteral("fieldAdd");
    return *this;
}

JobText &JobText::checkBox(const QString &name, const QList<QRectF> &boxes, const QString &extra)
{
    // The group's own block has no position or size, only the number of boxes as its extra value.
    // The caller's extra goes to the boxes below.
    lines_ << QStringLiteral("fieldName = ") + name << QStringLiteral("fieldName = ") + name
           << QStringLiteral("fieldType = checkbox") << QStringLiteral("fieldHeight = ")
           << QStringLiteral("fieldWidth = ") << QStringLiteral("fieldCoordY = ") << QStringLiteral("fieldCoordX = ")
           << QStringLiteral("fieldExtraValue = %1").arg(boxes.size()) << QStringLiteral("fieldAdd");
    for (qsizetype k = 0; k < boxes.size(); ++k) {
        const QRectF &box = boxes[k];
        // Boxes count from 1, so the first box of "loanType" is named "loanTypevalue1".
        lines_ << QStringLiteral("fieldName = %1value%2").arg(name).arg(k + 1)
               << QStringLiteral("fieldType = checkboxvalue") << QStringLiteral("fieldHeight = ") + number(box.height())
               << QStringLiteral("fieldWidth = ") + number(box.width())
               << QStringLiteral("fieldCoordY = ") + number(box.top())
               << QStringLiteral("fieldCoordX = ") + number(box.left())
               << QStringLiteral("fieldExtraValue = ") + extra << QStringLiteral("fieldAdd");
    }
    return *this;
}

JobText &JobText::value(const QString &name, const QString &value)
{
    // Call this after the field has been added to the same page, since the reader looks the name
    // up among the fields it already has. Encoding keeps a value with line breaks on one job line.
    lines_ << QStringLiteral("fieldName = ") + name << QStringLiteral("fieldValue = ") + printjob::encodeJobValue(value)
           << QStringLiteral("fieldSetValue");
    return *this;
}

JobText &JobText::endPage()
{
    // The order matters: the reader notes a "printpage" that comes without "endpage" before it.
    lines_ << QStringLiteral("endpage") << QStringLiteral("printpage");
    return *this;
}

JobText &JobText::endJob()
{
    lines_ << QStringLiteral("endjob");
    return *this;
}

QByteArray JobText::bytes() const
{
    QByteArray out;
    for (const QString &text : lines_) {
        QByteArray encoded;
        dbf::toWin1252(text, encoded);
        // Every line gets its CR LF, the last one included.
        out += encoded + "\r\n";
    }
    return out;
}

bool JobText::write(const QString &path) const
{
    QFile file(path);
    // An existing file is replaced, and a write that takes fewer bytes than the job holds counts
    // as a failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes()) == bytes().size();
}

} // namespace karvo::test
