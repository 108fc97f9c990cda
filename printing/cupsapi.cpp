// Loading CUPS on first use.
#include "printing/cupsapi.h"

#include <dlfcn.h>

#include <mutex>

namespace karvo::printing {

namespace {

template <typename F>
bool resolve(void *library, const char *name, F *function)
{
    *function = reinterpret_cast<F>(dlsym(library, name));
    return *function != nullptr;
}

bool load(CupsApi *api)
{
    void *library = nullptr;
    for (const char *name : {"libcups.so.2", "libcups.so"})
        if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL)))
            break;
    // The library stays loaded for the life of the process, as a linked one would.
    return library && resolve(library, "cupsGetDests2", &api->getDests2)
        && resolve(library, "cupsFreeDests", &api->freeDests) && resolve(library, "cupsGetOption", &api->getOption)
        && resolve(library, "pwgMediaForPWG", &api->mediaForPWG)
        && resolve(library, "pwgMediaForLegacy", &api->mediaForLegacy)
        && resolve(library, "pwgMediaForPPD", &api->mediaForPPD);
}

} // namespace

const CupsApi *CupsApi::get()
{
    static CupsApi api;
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [] { loaded = load(&api); });
    return loaded ? &api : nullptr;
}

} // namespace karvo::printing
