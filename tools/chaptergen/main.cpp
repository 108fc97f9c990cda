// karvo-chaptergen: builds the print preview's chapter file from the report layout source.
//   karvo-chaptergen <layout> <fields.tsv> <pages.tsv> <template.tsv> <chapter file>
#include "tools/chaptergen/chapterrecords.h"
#include "tools/karvo-tables/tablewriter.h"
#include "tools/reportgen/reportsource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

using namespace karvo;

// Loads the layout, makes the output folder and writes the chapter table, stopping at the first
// step that fails. A failure is printed through report(), whose result 1 becomes the exit code,
// while a wrong number of arguments gives 2 and success 0, so a build script can tell them apart.
int report(const QString &error)
{
    std::fprintf(stderr, "karvo-chaptergen: %s\n", error.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // The program's own name counts too, so five arguments make six.
    if (argc != 6) {
        std::fputs("usage: karvo-chaptergen <layout> <fields.tsv> <pages.tsv> <template.tsv> <chapter file>\n", stderr);
        return 2;
    }
    auto arg = [argv](int i) { return QString::fromLocal8Bit(argv[i]); };
    QString error;
    reportgen::ReportLayout layout;
    if (!reportgen::loadReport(arg(1), arg(2), arg(3), arg(4), &layout, &error))
        return report(error);
    const QString out = arg(5);
    if (!QDir().mkpath(QFileInfo(out).absolutePath()))
        return report(out + QStringLiteral(": its folder cannot be made"));
    // Chapter names go into the 40-character key; the texts run over many lines and need a memo
    // field.
    const dbf::FieldList fields{dbf::Field::character(QStringLiteral("thekey"), 40),
                                dbf::Field::memo(QStringLiteral("theData"))};
    if (!tools::writeTable(out, fields, chaptergen::chapterRecords(layout), error))
        return report(error);
    return 0;
}
