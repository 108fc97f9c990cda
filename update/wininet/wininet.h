/* The internet extension library libwininet.so: our stand-in for the outside library that the
 * internet wrapper class api loads. It carries the platform's internet calls (sessions,
 * connections, HTTP requests and header queries, reading a response, URL canonicalisation) as
 * groups of plain C functions over libcurl, limited to http and https:
 *   - one function per argument, which stores the argument in a slot of the library ("...Set");
 *   - one function per call, which performs the call with the stored arguments and gives 0 on
 *     failure and another number on success;
 *   - one function per result, which gives what the last call of that kind produced, or the
 *     session property ("...Get").
 * The state (slots, six session properties, the list of accepted media types, the last results
 * and the captured last-error number) is kept once for the whole process; nothing is locked, as
 * the program calls the library from its one thread.
 *
 * Settled points (the same for the library and for the wrapper classes above it):
 *   - Numbers (handles, flags, ports, contexts, levels, counts) are 64-bit integers.
 *   - Texts cross as bytes with their length; a text result stays valid until the next call of
 *     the library. The read buffer may hold NUL bytes.
 *   - The access type of InternetOpen is a text in every call form (the decimal number of the
 *     open type: "0" or "" the system's settings, "1" direct, "3" the named proxy, "4" the
 *     system's settings without automatic proxy detection).
 *   - The additional headers of HttpSendRequest are a text in every call form: header lines
 *     separated by CR LF (a trailing CR LF is allowed).
 *   - The optional data of HttpSendRequest is argument 4 of the full list; a fifth argument
 *     (its length) is accepted and unused. In the other call forms it is the data object's
 *     httpsendrequest_optional.
 *   - The header query function is HTTP_HTTPQueryInfo and the password setter PROP_PassWordSet.
 *   - The error codes of the wrapper classes follow the order of their table, from 1 (below).
 *   - The named constants of the constants class come from update/wininetconstants.tsv; those
 *     without a value there read as false.
 * Timeouts: connecting gives up after 30 s, a transfer that receives no byte for 60 s stops, and
 * no transfer lasts longer than 10 minutes. A response body is held in memory up to 256 MiB.
 */
#ifndef KARVO_WININET_H
#define KARVO_WININET_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(KARVO_WININET_BUILD)
#define WININET_EXPORT __attribute__((visibility("default")))
#else
#define WININET_EXPORT
#endif

/* A text result: its bytes and their count. */
typedef struct wininet_text {
    const char *data;
    int64_t length;
} wininet_text;

/* The library's functions: X(kind, name). Kinds:
 *   SETN  void name(int64_t value)                 stores a number
 *   SETT  void name(const char *text, int64_t len) stores a text
 *   GETN  int64_t name(void)                       gives a number
 *   GETT  wininet_text name(void)                  gives a text
 *   CALL  int64_t name(void)                       performs a call: 0 failure, else success
 *   TEXTN int64_t name(const char *text, int64_t len)  takes a text, gives a number
 */
#define WININET_FUNCTIONS(X)                                                                         \
    /* InternetAttemptConnect */                                                                     \
    X(CALL, Gen_InternetAttemptConnect)                                                              \
    /* InternetOpen: the session properties user agent, proxy name and bypass list, and these */      \
    X(SETT, Gen_InternetOpenAccessTypeSet)                                                           \
    X(SETN, Gen_InternetOpenFlagsSet)                                                                \
    X(CALL, Gen_InternetOpen)                                                                        \
    X(GETN, Gen_InternetOpenhSessionGet)                                                             \
    /* InternetConnect: the session properties user name and password, and these */                 \
    X(SETN, Gen_InternetConnecthSessionSet)                                                          \
    X(SETT, Gen_InternetConnectServerNameSet)                                                        \
    X(SETN, Gen_InternetConnectPortNumberSet)                                                        \
    X(SETN, Gen_InternetConnectServiceSet)                                                           \
    X(SETN, Gen_InternetConnectFlagsSet)                                                             \
    X(SETN, Gen_InternetConnectContextSet)                                                           \
    X(CALL, Gen_InternetConnect)                                                                     \
    X(GETN, Gen_InternetConnectNewSessionGet)                                                        \
    /* A connection from a URL over an open session (scheme, host, port, user and password) */       \
    X(SETN, Gen_InternetConnectURLhSessionSet)                                                       \
    X(SETT, Gen_InternetConnectURLURLSet)                                                            \
    X(SETN, Gen_InternetConnectURLFlagsSet)                                                          \
    X(SETN, Gen_InternetConnectURLContextSet)                                                        \
    X(CALL, Gen_InternetConnectURL)                                                                  \
    X(GETN, Gen_InternetConnectURLNewSessionURLGet)                                                  \
    /* InternetReadFile */                                                                           \
    X(SETN, Gen_InternetReadFileHandleSet)                                                           \
    X(SETN, Gen_InternetReadFileBytesToReadSet)                                                      \
    X(CALL, Gen_InternetReadFile)                                                                    \
    X(GETT, Gen_InternetReadFileBufferGet)                                                           \
    X(GETN, Gen_InternetReadFileBytesReadGet)                                                        \
    /* InternetCloseHandle: closing a handle closes the handles made on it */                        \
    X(SETN, Gen_InternetCloseHandleHandleSet)                                                        \
    X(CALL, Gen_InternetCloseHandle)                                                                 \
    /* The six session properties */                                                                 \
    X(SETT, PROP_UserAgentSet)                                                                       \
    X(GETT, PROP_UserAgentGet)                                                                       \
    X(SETT, PROP_UserNameSet)                                                                        \
    X(GETT, PROP_UserNameGet)                                                                        \
    X(SETT, PROP_PassWordSet)                                                                        \
    X(GETT, PROP_PassWordGet)                                                                        \
    X(SETT, PROP_ReferrerSet)                                                                        \
    X(GETT, PROP_ReferrerGet)                                                                        \
    X(SETT, PROP_ProxyNameSet)                                                                       \
    X(GETT, PROP_ProxyNameGet)                                                                       \
    X(SETT, PROP_ProxyBypassSet)                                                                     \
    X(GETT, PROP_ProxyBypassGet)                                                                     \
    /* HttpOpenRequest: the session property referrer, the list of accepted media types and these */ \
    X(SETN, HTTP_HTTPOpenRequesthHTTPSessionSet)                                                     \
    X(SETT, HTTP_HTTPOpenRequestVerbSet)                                                             \
    X(SETT, HTTP_HTTPOpenRequestObjectNameSet)                                                       \
    X(SETT, HTTP_HTTPOpenRequestVersionSet)                                                          \
    X(SETN, HTTP_HTTPOpenRequestFlagsSet)                                                            \
    X(SETN, HTTP_HTTPOpenRequestContextSet)                                                          \
    X(CALL, HTTP_HTTPOpenRequestClearTypes)                                                          \
    X(SETT, HTTP_HTTPOpenRequestAddType)                                                             \
    X(GETN, HTTP_HTTPOpenRequestCountTypes)                                                          \
    X(CALL, HTTP_HTTPOpenRequest)                                                                    \
    X(GETN, HTTP_HTTPOpenRequesthNewSessionGet)                                                      \
    /* HttpSendRequest: the optional data is handed over for one send and handed back after it */   \
    X(SETN, HTTP_HTTPSendRequesthSessionSet)                                                         \
    X(SETT, HTTP_HTTPSendRequestHeadersSet)                                                          \
    X(TEXTN, HTTP_HTTPSendRequestOptionalSet)                                                        \
    X(SETN, HTTP_HTTPSendRequestOptionalReset)                                                       \
    X(CALL, HTTP_HTTPSendRequest)                                                                    \
    /* HttpQueryInfo: the level's low 16 bits name the header (0 to 78, 19 the status code);      */ \
    /* 0x80000000 asks the request's headers. The index counts repeated headers from 0 and        */ \
    /* comes back as the next one. A header that is not there fails.                              */ \
    X(SETN, HTTP_HTTPQueryInfoHTTPRequestSet)                                                        \
    X(SETN, HTTP_HTTPQueryInfoInfoLevelSet)                                                          \
    X(SETN, HTTP_HTTPQueryInfoIndexSet)                                                              \
    X(CALL, HTTP_HTTPQueryInfo)                                                                      \
    X(GETT, HTTP_HTTPQueryInfoBufferGet)                                                             \
    X(GETN, HTTP_HTTPQueryInfoBufferLengthGet)                                                       \
    X(GETN, HTTP_HTTPQueryInfoIndexGet)                                                              \
    /* HttpEndRequest: ends a request that was sent */                                               \
    X(SETN, HTTP_HTTPEndRequesthSessionSet)                                                          \
    X(SETN, HTTP_HTTPEndRequestFlagsSet)                                                             \
    X(SETN, HTTP_HTTPEndRequestContextSet)                                                           \
    X(SETN, HTTP_HTTPEndRequestBuffersSet)                                                           \
    X(CALL, HTTP_HTTPEndRequest)                                                                     \
    X(GETN, HTTP_HTTPEndRequestBuffersGet)                                                           \
    /* InternetCanonicalizeUrl */                                                                    \
    X(SETT, URL_InternetCanonicalizeURLURLSet)                                                       \
    X(SETN, URL_InternetCanonicalizeURLFlagsSet)                                                     \
    X(CALL, URL_InternetCanonicalizeURL)                                                             \
    X(GETT, URL_InternetCanonicalizeURLCorrectedGet)                                                 \
    /* The last-error number: every failed call sets it; GetLastError captures it for the Get */    \
    X(CALL, Win32_GetLastError)                                                                      \
    X(GETN, Win32_LastErrorGet)                                                                      \
    X(SETN, Win32_LastErrorSet)

#define WININET_DECLARE_SETN(name) WININET_EXPORT void name(int64_t value);
#define WININET_DECLARE_SETT(name) WININET_EXPORT void name(const char *text, int64_t length);
#define WININET_DECLARE_GETN(name) WININET_EXPORT int64_t name(void);
#define WININET_DECLARE_GETT(name) WININET_EXPORT wininet_text name(void);
#define WININET_DECLARE_CALL(name) WININET_EXPORT int64_t name(void);
#define WININET_DECLARE_TEXTN(name) WININET_EXPORT int64_t name(const char *text, int64_t length);
#define WININET_DECLARE(kind, name) WININET_DECLARE_##kind(name)
WININET_FUNCTIONS(WININET_DECLARE)
#undef WININET_DECLARE

/* Last-error numbers the library sets. */
#define WININET_ERROR_SUCCESS 0
#define WININET_ERROR_INVALID_HANDLE 6
#define WININET_ERROR_NOT_ENOUGH_MEMORY 8
#define WININET_ERROR_INVALID_PARAMETER 87
#define WININET_ERROR_INTERNET_TIMEOUT 12002
#define WININET_ERROR_INTERNET_INTERNAL_ERROR 12004
#define WININET_ERROR_INTERNET_INVALID_URL 12005
#define WININET_ERROR_INTERNET_UNRECOGNIZED_SCHEME 12006
#define WININET_ERROR_INTERNET_NAME_NOT_RESOLVED 12007
#define WININET_ERROR_INTERNET_INCORRECT_HANDLE_TYPE 12018
#define WININET_ERROR_INTERNET_INCORRECT_HANDLE_STATE 12019
#define WININET_ERROR_INTERNET_CANNOT_CONNECT 12029
#define WININET_ERROR_INTERNET_CONNECTION_ABORTED 12030
#define WININET_ERROR_INTERNET_SECURITY_CHANNEL_ERROR 12157
#define WININET_ERROR_HTTP_HEADER_NOT_FOUND 12150
#define WININET_ERROR_HTTP_INVALID_SERVER_RESPONSE 12152
#define WININET_ERROR_HTTP_INVALID_QUERY_REQUEST 12154
#define WININET_ERROR_HTTP_REDIRECT_FAILED 12156
#define WININET_ERROR_INTERNET_DISCONNECTED 12163

#ifdef __cplusplus
}

/* The error codes of the internet wrapper classes (stored with the family's base 3000 added). */
namespace karvo::wininet {
enum Code : int {
    WININET_ERROR_NO_ERROR = 0,
    WININET_ERROR_HTTPENDREQUEST_CALL_FAILED = 1,
    WININET_ERROR_HTTPENDREQUEST_INCORRECT_PARAMETERS = 2,
    WININET_ATTEMPTCONNECT_FAILED = 3,
    WININET_ERROR_INTERNETATTEMPTCONNECT_INCORRECT_PARAMETERS = 4,
    WININET_ERROR_INTERNETOPEN_INCORRECT_PARAMETERS = 5,
    WININET_ERROR_INTERNETOPEN_CALL_FAILED = 6,
    WININET_ERROR_INTERNETCONNECT_INCORRECT_PARAMETERS = 7,
    WININET_ERROR_INTERNETREQUEST_CALL_FAILED = 8,
    WININET_ERROR_INTERNETCONNECTURL_INCORRECT_PARAMETERS = 9,
    WININET_ERROR_INTERNETCONNECTURL_CALL_FAILED = 10,
    WININET_ERROR_INTERNETREADFILE_INCORRECT_PARAMETERS = 11,
    WININET_ERROR_HTTPOPENREQUEST_INCORRECT_PARAMETERS = 12,
    WININET_ERROR_HTTPQUERYINFO_INCORRECT_PARAMETERS = 13,
    WININET_ERROR_HTTPQUERYINFO_CALL_FAILED = 14,
    WININET_ERROR_HTTPSENDREQUEST_INCORRECT_PARAMETERS = 15,
    WININET_ERROR_CANONICALIZEURL_INCORRECT_PARAMETERS = 16,
    WININET_ERROR_CANONICALIZEURL_CALL_FAILED = 17,
    WININET_ERROR_INTERNETCANONICALIZEURL_INCORRECT_PARAMETERS = 18,
    WININET_ERROR_INTERNETCLOSEHANDLE_INCORRECT_PARAMETERS = 19,
    WININET_ERROR_INTERNETCLOSEHANDLE_CALL_FAILED = 20,
    WININET_ERROR_WIN32LASTERROR_INCORRECT_PARAMETERS = 21,
    WININET_ERROR_DATA_OBJECT_BAD_PARAMETERS = 22,
    // A value of the wrong type for a field of the call data object.
    WININET_ERROR_IMPROPER_PARAMETER_TYPE = 23,
};
inline constexpr int WININET_ERROR_BASE = 3000;
inline constexpr long long WININET_OPERATION_FAILURE = 0;
} // namespace karvo::wininet
#endif

#endif
