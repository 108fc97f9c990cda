// Makes sure oxlib is loaded for the code components, once per process.
#pragma once

#include <QString>

namespace karvo {

class OxlibBinding {
public:
    // Loads oxlib when it is not loaded yet (never again, never in place of anything else).
    // True when the library is usable.
    static bool ensureLoaded();
    static bool isLoaded();
    // How often the library's entry point ran in this process (1 once loaded).
    static int loadCount();
    // Why the library could not be loaded ("" when it is loaded).
    static QString loadError();
};

} // namespace karvo
