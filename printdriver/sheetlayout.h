// Lays out one job page: every field the job added becomes a sheet item at the position the
// job gives, in points from the page's top-left corner.
//
// Single-line boxes and labels ("clabel", a value like the boxes) print their value on one
// line; multi-line boxes keep the value's line breaks; a "comment" is a fixed text, its name;
// "hline" and "vline" are rules across their box; a "checkbox" has no place of its own and
// marks the "checkboxvalue" fields named after it (name + "value" + k): "T" marks value 1, a
// number k marks value k. Test fields and unknown kinds are not printed. A field past the
// page is clipped at its edge; one wholly outside it is left out.
#pragma once

#include "printdriver/job/jobnote.h"
#include "printdriver/job/jobpage.h"
#include "printdriver/sheetitem.h"

#include <QList>
#include <QSizeF>

namespace karvo::printdriver {

class SheetLayout {
public:
    // What each field became; notes gets a line for every field passed over or clipped.
    static QList<SheetItem> layout(const printjob::JobPage &page, const QSizeF &pagePoints,
                                   QList<printjob::JobNote> &notes);
};

} // namespace karvo::printdriver
