// Loading libcurl on first use.
#include "oxlib/curlapi.h"

#include <dlfcn.h>

#include <mutex>

namespace karvo::oxlib {

namespace {

// F is deduced from the CurlApi member passed in, so the cast follows the type declared there. A
// missing symbol leaves that member null and returns false.
template <typename F>
bool resolve(void *library, const char *name, F *function)
{
    *function = reinterpret_cast<F>(dlsym(library, name));
    return *function != nullptr;
}

bool load(CurlApi *api)
{
    void *library = nullptr;
    // The versioned name comes first, as the plain one is often installed only with development
    // files. RTLD_NOW makes unresolved symbols fail here and not in the middle of a call.
    for (const char *name : {"libcurl.so.4", "libcurl.so"})
        if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL)))
            break;
    if (!library)
        return false;
    // The library stays loaded for the life of the process, as a linked one would.
    const bool all = resolve(library, "curl_global_init", &api->global_init)
        && resolve(library, "curl_easy_init", &api->easy_init) && resolve(library, "curl_easy_setopt", &api->easy_setopt)
        && resolve(library, "curl_easy_perform", &api->easy_perform)
        && resolve(library, "curl_easy_getinfo", &api->easy_getinfo)
        && resolve(library, "curl_easy_cleanup", &api->easy_cleanup)
        && resolve(library, "curl_slist_append", &api->slist_append)
        && resolve(library, "curl_slist_free_all", &api->slist_free_all) && resolve(library, "curl_url", &api->url)
        && resolve(library, "curl_url_cleanup", &api->url_cleanup) && resolve(library, "curl_url_get", &api->url_get)
        && resolve(library, "curl_url_set", &api->url_set) && resolve(library, "curl_free", &api->free);
    // The chain above stops at the first missing function, so global_init is called only when all
    // of them were found.
    return all && api->global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

} // namespace

const CurlApi *CurlApi::get()
{
    static CurlApi api;
    static bool loaded = false;
    static std::once_flag once;
    // Threads that arrive during the first load wait for it. A failed load is remembered and not
    // tried again.
    std::call_once(once, [] { loaded = load(&api); });
    return loaded ? &api : nullptr;
}

} // namespace karvo::oxlib
