// CUPS as the printer list uses it, loaded when the list is first read rather than with the
// program: linking it brings its TLS and service-discovery libraries into every start-up. The
// types come from CUPS's own header; the functions from the loaded library.
#pragma once

#include <cups/cups.h>

namespace karvo::printing {

struct CupsApi {
    int (*getDests2)(http_t *http, cups_dest_t **dests);
    void (*freeDests)(int count, cups_dest_t *dests);
    const char *(*getOption)(const char *name, int count, cups_option_t *options);
    pwg_media_t *(*mediaForPWG)(const char *name);
    pwg_media_t *(*mediaForLegacy)(const char *name);
    pwg_media_t *(*mediaForPPD)(const char *name);

    // The functions, loaded once; nullptr when CUPS cannot be loaded (the list then holds no
    // printer of the machine).
    static const CupsApi *get();
};

} // namespace karvo::printing
