// One thing to draw on a sheet, placed in points from the page's top-left corner.
#pragma once

#include "printdriver/fieldstyle.h"

#include <QRectF>
#include <QString>

namespace karvo::printdriver {

struct SheetItem {
    enum class Kind {
        Text,        // one line: single-line boxes and labels
        WrappedText, // line breaks kept, words wrapped: multi-line boxes and fixed texts
        CheckBox,    // one value of a check box
        HorizontalLine,
        VerticalLine,
    };

    Kind kind = Kind::Text;
    QRectF rect;
    QString text;
    FieldStyle style;
    bool marked = false;  // check box: this value is the one chosen
    bool clipped = false; // runs past the page
    QString name;
    int line = 0; // the job line of its "fieldAdd"
};

} // namespace karvo::printdriver
