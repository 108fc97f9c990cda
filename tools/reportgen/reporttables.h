// The tables of a laid-out report: the catalogue Kvoforms/reports.dbf, one page table per "ocx"
// page and the matrix table, as key/value records in the formats the print run reads.
#pragma once

#include "tools/reportgen/reportlayout.h"

#include <QList>
#include <QString>

#include <utility>

namespace karvo::reportgen {

using Records = QList<std::pair<QString, QString>>;

Records catalogueRecords(const ReportLayout &layout);
Records pageRecords(const LayoutPage &page);
Records matrixRecords(const ReportLayout &layout);

// A position or size as the page tables hold it: "36", "12.5".
QString positionText(double value);

} // namespace karvo::reportgen
