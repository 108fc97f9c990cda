// The shell as the window tests run it: no sounds, no blocking boxes, and notices and the splash
// cut to a few milliseconds.
#pragma once

#include "shell/shell.h"

namespace karvo::test {

inline Shell &quietShell(FileChooser *chooser = nullptr)
{
    Shell &shell = Shell::instance();
    shell.reset();
    if (chooser)
        shell.setFileChooser(chooser);
    shell.setIntervalScale(0.002);
    shell.setSoundPlayer([](const QString &) {});
    shell.setBlockingBox([](const QString &, const QString &) {});
    return shell;
}

} // namespace karvo::test
