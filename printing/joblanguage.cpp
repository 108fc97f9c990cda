// The job language's value encoding: the one the print driver decodes.
#include "printing/joblanguage.h"

#include "printdriver/job/jobvalue.h"

namespace karvo::printing::job {

QString encodeValue(QStringView value) { return printjob::encodeJobValue(value); }

bool breaksLine(QStringView text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

} // namespace karvo::printing::job
