// Writes job files in the job language, line by line as the print run does, for the tests.
#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace karvo::test {

class JobText {
public:
    // The seven header lines after "startjob".
    JobText &header(const QString &printer = QStringLiteral("Karvo PDF"), const QString &paperSize = QStringLiteral("0"),
                    const QString &paperSource = QStringLiteral("0"), const QString &orientation = QStringLiteral("0"));
    JobText &line(const QString &text);
    // "newpage", "page=", "pagetype=" and, for a page with a body, "fieldclear" and "backgroundImage=".
    JobText &page(int number, const QString &type = QStringLiteral("ocx"), const QString &background = QString());
    // A field block, preceded by the field's name as the first pass writes it.
    JobText &field(const QString &name, const QString &type, const QRectF &rect, const QString &extra = QString());
    // A check box's own block and one "checkboxvalue" block per box.
    JobText &checkBox(const QString &name, const QList<QRectF> &boxes, const QString &extra = QString());
    // "fieldName = ", "fieldValue = " (encoded) and "fieldSetValue".
    JobText &value(const QString &name, const QString &value);
    JobText &endPage(); // "endpage", "printpage"
    JobText &endJob();  // "endjob"

    QStringList lines() const { return lines_; }
    // Windows-1252, CR LF.
    QByteArray bytes() const;
    bool write(const QString &path) const;

private:
    QStringList lines_{QStringLiteral("startjob")};
};

} // namespace karvo::test
