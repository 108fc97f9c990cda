// Loading libcrypto on first use.
#include "update/cryptoapi.h"

#include <dlfcn.h>

#include <mutex>

namespace karvo::update {

namespace {

// Opens libcrypto at run time and fills one shared table of function pointers from it. get() runs
// load() under a once flag, load() finds the library, and resolve() looks up one symbol at a time.
// Callers receive the table only when every lookup succeeded, so they need not test single
// pointers.
template <typename F>
bool resolve(void *library, const char *name, F *function)
{
    *function = reinterpret_cast<F>(dlsym(library, name));
    return *function != nullptr;
}

bool load(CryptoApi *api)
{
    void *library = nullptr;
    // The versioned name is tried first and the bare one only if that fails.
    for (const char *name : {"libcrypto.so.3", "libcrypto.so"})
        if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL)))
            break;
    if (!library)
        return false;
    // The library stays loaded for the life of the process, as a linked one would.
    return resolve(library, "EVP_PKEY_new_raw_public_key", &api->pkey_new_raw_public_key)
        && resolve(library, "EVP_PKEY_free", &api->pkey_free) && resolve(library, "EVP_MD_CTX_new", &api->md_ctx_new)
        && resolve(library, "EVP_MD_CTX_free", &api->md_ctx_free)
        && resolve(library, "EVP_DigestVerifyInit", &api->digest_verify_init)
        && resolve(library, "EVP_DigestVerify", &api->digest_verify);
}

} // namespace

const CryptoApi *CryptoApi::get()
{
    static CryptoApi api;
    static bool loaded = false;
    static std::once_flag once;
    // A failed load is remembered too: the flag is spent, so later calls return nullptr without
    // trying again.
    std::call_once(once, [] { loaded = load(&api); });
    return loaded ? &api : nullptr;
}

} // namespace karvo::update
