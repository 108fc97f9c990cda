// The framework's status line on the main window.
#include "shell/mainstatusline.h"

#include "shell/shell.h"

namespace karvo {

void MainStatusLine::setText(const QString &text) { Shell::instance().setStatusText(text); }

QString MainStatusLine::text() const { return Shell::instance().statusText(); }

} // namespace karvo
