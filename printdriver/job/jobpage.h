// One page of a job: what "newpage" opened and what its body added, as it stood at "printpage".
#pragma once

#include "printdriver/job/jobfield.h"

#include <QList>
#include <QString>

namespace karvo::printjob {

struct JobPage {
    QString number; // the "page=" text
    QString type;   // the "pagetype=" text: "ocx", "opocx", "wex"
    QString backgroundImage;
    QList<JobField> fields;
    bool ended = false; // its "endpage" was read before "printpage"
    int line = 0;       // the job line of its "newpage"
};

} // namespace karvo::printjob
