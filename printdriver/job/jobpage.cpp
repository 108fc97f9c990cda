// Field lookup on a job page.
#include "printdriver/job/jobpage.h"

namespace karvo::printjob {

// Finds a page's field by name, searching from the end so that the latest of several duplicates
// wins; nullptr when none matches.
JobField *JobPage::lastFieldNamed(const QString &name)
{
    for (qsizetype i = fields.size() - 1; i >= 0; --i) {
        if (fields[i].name == name)
            return &fields[i];
    }
    return nullptr;
}

const JobField *JobPage::lastFieldNamed(const QString &name) const
{
    return const_cast<JobPage *>(this)->lastFieldNamed(name);
}

} // namespace karvo::printjob
