// A report's layout source read against the statement field table: the stored fields of the
// statement window are what a report may print. karvo-reportgen and karvo-chaptergen both start
// from it, so the page tables and the preview's chapter file come from one reading.
#pragma once

#include "tools/reportgen/reportlayout.h"

#include <QString>

namespace karvo::reportgen {

// layout: the report's layout source; fields, pages and template: the statement field table's
// sources. False with *error naming the file and line.
bool loadReport(const QString &layout, const QString &fields, const QString &pages, const QString &templateTable,
                ReportLayout *out, QString *error);

} // namespace karvo::reportgen
