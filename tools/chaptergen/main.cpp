// karvo-chaptergen: builds the print preview's chapter file from the report layout source.
//   karvo-chaptergen <layout> <fields.tsv> <pages.tsv> <template.tsv> <chapter file>
#include "tools/chaptergen/chapterrecords.h"
#include "tools/fieldgen/fieldtable.h"
#include "tools/karvo-tables/tablewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

using namespace karvo;

int report(const QString &error)
{
    std::fprintf(stderr, "karvo-chaptergen: %s\n", error.toLocal8Bit().constData());
    return 1;
}

// The stored value fields of the statement window, as the report reader wants them.
QHash<QString, reportgen::FieldKind> printableFields(const fieldgen::FieldTable &table)
{
    QHash<QString, reportgen::FieldKind> kinds;
    for (const fieldgen::FieldRow &f : table.fields()) {
        if (!f.stored)
            continue;
        if (f.className == QLatin1String("ceditbox"))
            kinds.insert(f.name, f.multiLine ? reportgen::FieldKind::MultiLineText : reportgen::FieldKind::Text);
        else if (f.className == QLatin1String("coptiongroup") || f.className == QLatin1String("ccheckbox"))
            kinds.insert(f.name, reportgen::FieldKind::Choice);
    }
    return kinds;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 6) {
        std::fputs("usage: karvo-chaptergen <layout> <fields.tsv> <pages.tsv> <template.tsv> <chapter file>\n", stderr);
        return 2;
    }
    auto arg = [argv](int i) { return QString::fromLocal8Bit(argv[i]); };
    QString error;
    fieldgen::FieldTable table;
    if (!table.load(arg(2), arg(3), arg(4), &error))
        return report(error);
    reportgen::ReportLayout layout;
    if (!layout.load(arg(1), printableFields(table), &error))
        return report(error);
    const QString out = arg(5);
    if (!QDir().mkpath(QFileInfo(out).absolutePath()))
        return report(out + QStringLiteral(": its folder cannot be made"));
    const dbf::FieldList fields{dbf::Field::character(QStringLiteral("thekey"), 40),
                                dbf::Field::memo(QStringLiteral("theData"))};
    if (!tools::writeTable(out, fields, chaptergen::chapterRecords(layout), error))
        return report(error);
    return 0;
}
