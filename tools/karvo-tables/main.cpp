// karvo-tables: builds the shipped tables.
//   karvo-tables table <source.tsv> <table.dbf>   a key/value table from its readable source
//   karvo-tables errors <table.dbf>               the error table from the program's error list
#include "tools/karvo-tables/tablesource.h"
#include "tools/karvo-tables/tablewriter.h"

#include "core/errorlist.h"

#include <QString>

#include <cstdio>

namespace {

int usage()
{
    std::fputs("usage: karvo-tables table <source.tsv> <table.dbf>\n"
               "       karvo-tables errors <table.dbf>\n",
               stderr);
    return 2;
}

// Returns 1, so a caller can print the message and fail in one statement.
int report(const QString &error)
{
    std::fprintf(stderr, "karvo-tables: %s\n", error.toLocal8Bit().constData());
    return 1;
}

// A string_view need not end in a zero byte, so its length is passed along.
QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The source is parsed completely before the writer is called, so a mistake in it leaves the
// target alone.
int buildTable(const QString &sourcePath, const QString &tablePath)
{
    karvo::tools::TableSource source;
    if (!source.load(sourcePath))
        return report(source.error());
    QString error;
    if (!karvo::tools::writeTable(tablePath, source.fields(), source.records(), error))
        return report(error);
    return 0;
}

// Puts the total first, then two records for each entry: number 7 gives the keys errorNumber7 and
// errorExplanation7.
int buildErrorTable(const QString &tablePath)
{
    namespace errors = karvo::errors;
    QList<std::pair<QString, QString>> records;
    // The value comes from errors::highest(), not from the length of the list.
    records.append({QStringLiteral("totalErrors"), QString::number(errors::highest())});
    for (const errors::Entry &entry : errors::list()) {
        const QString n = QString::number(entry.number);
        records.append({QStringLiteral("errorNumber") + n, errors::numberText(entry)});
        records.append({QStringLiteral("errorExplanation") + n, fromView(entry.explanation)});
    }
    // The same structure that TableSource uses when its source has no #!fields line.
    const karvo::dbf::FieldList fields{karvo::dbf::Field::character(QStringLiteral("theKey"), 40),
                                       karvo::dbf::Field::character(QStringLiteral("theData"), 254)};
    QString error;
    if (!karvo::tools::writeTable(tablePath, fields, records, error))
        return report(error);
    return 0;
}

} // namespace

// Each command needs its exact number of arguments; anything else prints the usage and ends with
// 2, while a failed build ends with 1.
int main(int argc, char **argv)
{
    if (argc == 4 && QString::fromLocal8Bit(argv[1]) == QLatin1String("table"))
        return buildTable(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == QLatin1String("errors"))
        return buildErrorTable(QString::fromLocal8Bit(argv[2]));
    return usage();
}
