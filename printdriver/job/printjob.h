// A job file as read: its header, the pages it printed and what was passed over on the way.
#pragma once

#include "printdriver/job/jobnote.h"
#include "printdriver/job/jobpage.h"
#include "printdriver/job/jobsettings.h"

#include <QList>

namespace karvo::printjob {

struct PrintJob {
    bool started = false; // the first line is "startjob"
    bool ended = false;   // "endjob" was read
    JobSettings settings;
    QList<JobPage> sheets; // one per "printpage", in job order
    QList<JobNote> notes;
    int lineCount = 0;
};

} // namespace karvo::printjob
