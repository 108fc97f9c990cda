// The controller of the notices and the splash.
#include "shell/oxkarvogeneral.h"

namespace karvo {

oxkarvogeneral::oxkarvogeneral(QWidget *parent) : oxform(parent) {}

} // namespace karvo
