// The framework control classes a chapter file may name for a preview control.
#pragma once

#include <QString>

class QWidget;

namespace karvo {
class oxbase;
}

namespace karvo::printing {

// A new control of the class ("clabel", "ceditbox", "ccheckbox", "ccmndbtn", "cshape"; letter
// case ignored) on parent; nullptr for any other name.
oxbase *createFrameworkControl(const QString &className, QWidget *parent);

} // namespace karvo::printing
