// The installed status line.
#include "framework/statusline.h"

namespace karvo {

namespace {
StatusLine *installed = nullptr;
}

StatusLine *StatusLine::current()
{
    static StatusLine plain;
    return installed ? installed : &plain;
}

void StatusLine::install(StatusLine *line) { installed = line; }

} // namespace karvo
