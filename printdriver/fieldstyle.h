// How a field is drawn, read from its extra value: words separated by blanks, commas or
// semicolons, any letter case; words the driver does not know are passed over, so an extra
// value may also carry other data.
//
//   left center right      horizontal alignment (default left)
//   top middle bottom      vertical alignment (default middle; top for multi-line text)
//   bold italic            font style
//   sans serif             sans-serif family, or the job's font (the default)
//   size=N                 font size in points (default the job's "myfontsize")
//   box shade              a frame around the field; a light grey band behind it
//   weight=N               line weight in points of lines, frames and check boxes (default 0.5)
#pragma once

#include <QString>
#include <Qt>

namespace karvo::printdriver {

struct FieldStyle {
    Qt::Alignment horizontal = Qt::AlignLeft;
    Qt::Alignment vertical; // empty: the kind's default
    bool bold = false;
    bool italic = false;
    bool sans = false;
    bool box = false;
    bool shade = false;
    double size = 0; // 0: the job's font size
    double weight = 0.5;

    static FieldStyle parse(const QString &extra);
};

} // namespace karvo::printdriver
