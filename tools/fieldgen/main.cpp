// karvo-fieldgen: turns the statement field table into C++ data and the blank statement table.
//   karvo-fieldgen FIELDS.tsv PAGES.tsv TEMPLATE.tsv OUT.cpp OUT.dbf
#include "cppwriter.h"
#include "fieldtable.h"
#include "templatewriter.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fputs("usage: karvo-fieldgen FIELDS.tsv PAGES.tsv TEMPLATE.tsv OUT.cpp OUT.dbf\n",
                   stderr);
        return 2;
    }
    karvo::fieldgen::FieldTable table;
    QString error;
    if (!table.load(args[1], args[2], args[3], &error)
        || !karvo::fieldgen::writeIfChanged(args[4], karvo::fieldgen::fieldTableSource(table),
                                            &error)
        || !karvo::fieldgen::writeTemplateTable(table, args[5], &error)) {
        std::fprintf(stderr, "karvo-fieldgen: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
