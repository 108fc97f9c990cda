// What the link controls share: the address check and the hand-over to the shell. Only http and
// https addresses are opened; anything else is refused like an address the shell cannot open.
#pragma once

#include <QString>
#include <functional>

namespace karvo {

class WebLink {
public:
    // The shell call: verb, file, parameters, folder, show command; above 32 on success.
    using ShellExecute = std::function<int(const QString &, const QString &, const QString &, const QString &, int)>;
    // Tests install their own; an empty function restores oxlib's OXL_shellexecute.
    static void installShellExecute(ShellExecute execute);

    // Opens the address (nothing for an empty one); a failure shows its message box once.
    static void open(const QString &url);
    static bool isWebAddress(const QString &url);
    static QString failureText();
};

} // namespace karvo
