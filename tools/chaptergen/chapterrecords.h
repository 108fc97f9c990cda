// The print preview's chapter file, laid out from the report layout source that also gives the
// page tables: one control-detail chapter per item of the report's "ocx" pages, the pages one
// under the other, with the form chapter "printpreview3" and its control list.
//
// Every control is a label (clabel): fixed texts show their text, values are named after their
// statement field (the preview fills them and makes them double-clickable), rules are thin
// black labels and a check box's value boxes small framed ones, named after the field (value 1)
// and the field + "value" + k, in which the preview marks the chosen value. Positions are the
// layout's points at 96 pixels per inch.
#pragma once

#include "tools/reportgen/reportlayout.h"

#include <QList>
#include <QString>

#include <utility>

namespace karvo::chaptergen {

using Records = QList<std::pair<QString, QString>>;

// Pixels per point on the screen, and the gap between two pages in points.
inline constexpr double pixelsPerPoint = 96.0 / 72.0;
inline constexpr double pageGap = 18;

// The records of the chapter file (key = chapter name, text = its lines joined by CR LF),
// the identification record "inifileid" first.
Records chapterRecords(const reportgen::ReportLayout &layout);

// The property lines of one item at a vertical offset in points.
QStringList propertyLines(const reportgen::LayoutItem &item, const reportgen::BoxGeometry &box, double offset);

} // namespace karvo::chaptergen
