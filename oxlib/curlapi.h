// libcurl as the library uses it, loaded on the first internet call rather than with the library:
// loading it pulls in the TLS, Kerberos, LDAP and SSH libraries, which a start-up does not need.
// The types and constants come from libcurl's own header; the functions from the loaded library.
#pragma once

#include <curl/curl.h>

namespace karvo::oxlib {

struct CurlApi {
    CURLcode (*global_init)(long flags);
    CURL *(*easy_init)();
    CURLcode (*easy_setopt)(CURL *curl, CURLoption option, ...);
    CURLcode (*easy_perform)(CURL *curl);
    CURLcode (*easy_getinfo)(CURL *curl, CURLINFO info, ...);
    void (*easy_cleanup)(CURL *curl);
    curl_slist *(*slist_append)(curl_slist *list, const char *text);
    void (*slist_free_all)(curl_slist *list);
    CURLU *(*url)();
    void (*url_cleanup)(CURLU *url);
    CURLUcode (*url_get)(const CURLU *url, CURLUPart part, char **value, unsigned int flags);
    CURLUcode (*url_set)(CURLU *url, CURLUPart part, const char *value, unsigned int flags);
    void (*free)(void *p);

    // The functions, loaded and globally initialised once; nullptr when libcurl cannot be loaded
    // (every internet call then fails as one without a connection does).
    static const CurlApi *get();
};

} // namespace karvo::oxlib
