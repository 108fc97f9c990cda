// Something the reader or the layout passed over or mended, with the job line it concerns.
#pragma once

#include <QString>

namespace karvo::printjob {

struct JobNote {
    int line = 0; // 0 when it concerns no single line
    QString text;
};

} // namespace karvo::printjob
