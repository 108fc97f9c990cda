// karvo-reportgen: builds a report's tables from its layout source and the statement field
// table.
//   karvo-reportgen <layout> <fields.tsv> <pages.tsv> <template.tsv> <Kvoforms folder>
// writes reports.dbf, one table per "ocx" page and the matrix table into the folder.
#include "tools/karvo-tables/tablewriter.h"
#include "tools/reportgen/reportsource.h"
#include "tools/reportgen/reporttables.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>

namespace {

using namespace karvo;

int report(const QString &error)
{
    std::fprintf(stderr, "karvo-reportgen: %s\n", error.toLocal8Bit().constData());
    return 1;
}

// Gives every table of a report the same two character fields; matrix, catalogue and page tables
// differ only in their records.
bool write(const QString &path, const reportgen::Records &records, QString *error)
{
    QFile::remove(path);
    const dbf::FieldList fields{dbf::Field::character(QStringLiteral("theKey"), 40),
                                dbf::Field::character(QStringLiteral("theData"), 254)};
    return tools::writeTable(path, fields, records, *error);
}

} // namespace

// Nothing is written until loadReport has accepted all four sources. Then come the catalogue, the
// matrix and the pages in order; the first failure ends the run with 1, and tables written before
// it stay.
int main(int argc, char **argv)
{
    // Five arguments besides the program's name; a wrong count ends with 2, not with the 1 of a
    // failed build.
    if (argc != 6) {
        std::fputs("usage: karvo-reportgen <layout> <fields.tsv> <pages.tsv> <template.tsv> <Kvoforms folder>\n",
                   stderr);
        return 2;
    }
    auto arg = [argv](int i) { return QString::fromLocal8Bit(argv[i]); };
    QString error;
    reportgen::ReportLayout layout;
    if (!reportgen::loadReport(arg(1), arg(2), arg(3), arg(4), &layout, &error))
        return report(error);
    const QDir out(arg(5));
    if (!QDir().mkpath(out.path()))
        return report(out.path() + QStringLiteral(": cannot be made"));
    // The matrix table takes its file name from the layout, so a matrix line with the value "abc"
    // gives "abc.dbf".
    if (!write(out.filePath(QStringLiteral("reports.dbf")), reportgen::catalogueRecords(layout), &error)
        || !write(out.filePath(layout.matrix() + QStringLiteral(".dbf")), reportgen::matrixRecords(layout), &error))
        return report(error);
    // An "opocx" page names a table as well, but none is built for it here; a "wex" page has none.
    for (const reportgen::LayoutPage &page : layout.pages()) {
        if (page.type == QLatin1String("ocx")
            && !write(out.filePath(page.table + QStringLiteral(".dbf")), reportgen::pageRecords(page), &error))
            return report(error);
    }
    return 0;
}
