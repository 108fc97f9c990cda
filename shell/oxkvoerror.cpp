// The controller of the numbered error window.
#include "shell/oxkvoerror.h"

namespace karvo {

oxkvoerror::oxkvoerror(QWidget *parent) : oxform(parent) {}

} // namespace karvo
