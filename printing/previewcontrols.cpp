// The table of control classes; nothing outside it can be created from a chapter file.
#include "printing/previewcontrols.h"

#include "framework/ccheckbox.h"
#include "framework/ccmndbtn.h"
#include "framework/ceditbox.h"
#include "framework/clabel.h"
#include "framework/cshape.h"

#include <functional>
#include <iterator>

namespace karvo::printing {

namespace {

// Turns a class name from a chapter into a new control by searching a fixed table, in which each
// row pairs a name with its own instance of the make template; supporting another class takes one
// more row and its include.
template <typename Control>
oxbase *make(QWidget *parent)
{
    return new Control(parent);
}

struct ControlClass {
    const char *name;
    oxbase *(*create)(QWidget *);
};

const ControlClass classes[] = {
    {"clabel", &make<clabel>},       {"ceditbox", &make<ceditbox>}, {"ccheckbox", &make<ccheckbox>},
    {"ccmndbtn", &make<ccmndbtn>},   {"cshape", &make<cshape>},
};

} // namespace

oxbase *createFrameworkControl(const QString &className, QWidget *parent)
{
    for (const ControlClass &c : classes) {
        // The whole name has to match: "CLabel" finds clabel, "label" finds nothing.
        if (className.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return c.create(parent);
    }
    return nullptr;
}

} // namespace karvo::printing
