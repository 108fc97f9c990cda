// One field of a job page, with its texts exactly as the job carried them.
#pragma once

#include <QString>

namespace karvo::printjob {

struct JobField {
    QString name;
    QString type; // "singlelineeditbox", "checkbox", "checkboxvalue", "hline", "test", ...
    QString height;
    QString width;
    QString top;  // "fieldCoordY"
    QString left; // "fieldCoordX"
    QString extra;
    QString value; // decoded; meaningful when hasValue
    bool hasValue = false;
    int line = 0; // the job line of its "fieldAdd"
};

} // namespace karvo::printjob
