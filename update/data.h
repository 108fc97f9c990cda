// The call data object: one typed field for each argument and result of the internet wrapper's
// operations, and the shared session properties. Every field is read and assigned through its
// hooks: a field that holds no value of its type reads as 0 or an empty text, and a value of the
// wrong type is refused with WININET_ERROR_IMPROPER_PARAMETER_TYPE. Creating one loads nothing.
#pragma once

#include "update/wininetbase.h"

#include <QVariant>

#include <array>
#include <optional>

namespace karvo::wininet {

// X(field, type). The access type and the additional headers are texts (see wininet.h).
#define WININET_DATA_FIELDS(X)                                                                     \
    X(internetattemptconnect_result, Number)                                                       \
    X(internetclosehandle_handle, Number)                                                          \
    X(internetopen_accesstype, Text)                                                               \
    X(internetopen_flags, Number)                                                                  \
    X(internetopen_hnewsession, Number)                                                            \
    X(internetconnect_hsession, Number)                                                            \
    X(internetconnect_servername, Text)                                                            \
    X(internetconnect_portnumber, Number)                                                          \
    X(internetconnect_service, Number)                                                             \
    X(internetconnect_flags, Number)                                                               \
    X(internetconnect_context, Number)                                                             \
    X(internetconnect_hnewsession, Number)                                                         \
    X(internetconnecturl_hsession, Number)                                                         \
    X(internetconnecturl_url, Text)                                                                \
    X(internetconnecturl_flags, Number)                                                            \
    X(internetconnecturl_context, Number)                                                          \
    X(internetconnecturl_hnewsession, Number)                                                      \
    X(internetopenurl_hsession, Number)                                                            \
    X(internetopenurl_flags, Number)                                                               \
    X(internetopenurl_context, Number)                                                             \
    X(internetopenurl_hnewsession, Number)                                                         \
    X(internetopenurl_url, Text)                                                                   \
    X(internetopenurl_headers, Text)                                                               \
    X(internetreadfile_hsession, Number)                                                           \
    X(internetreadfile_bytestoread, Number)                                                        \
    X(internetreadfile_buffer, Text)                                                               \
    X(internetreadfile_bytesread, Number)                                                          \
    X(internetcanonicalizeurl_url, Text)                                                           \
    X(internetcanonicalizeurl_flags, Number)                                                       \
    X(internetcanonicalizeurl_corrected, Text)                                                     \
    X(httpopenrequest_hsession, Number)                                                            \
    X(httpopenrequest_verb, Text)                                                                  \
    X(httpopenrequest_objectname, Text)                                                            \
    X(httpopenrequest_version, Text)                                                               \
    X(httpopenrequest_accepttypes, Text)                                                           \
    X(httpopenrequest_flags, Number)                                                               \
    X(httpopenrequest_context, Number)                                                             \
    X(httpopenrequest_hnewsession, Number)                                                         \
    X(httpopenrequest_typescount, Number)                                                          \
    X(httpsendrequest_hsession, Number)                                                            \
    X(httpsendrequest_headers, Text)                                                               \
    X(httpsendrequest_optional, Text)                                                              \
    X(httpendrequest_hsession, Number)                                                             \
    X(httpendrequest_buffers, Number)                                                              \
    X(httpendrequest_flags, Number)                                                                \
    X(httpendrequest_context, Number)                                                              \
    X(httpqueryinfo_hrequest, Number)                                                              \
    X(httpqueryinfo_level, Number)                                                                 \
    X(httpqueryinfo_index, Number)                                                                 \
    X(httpqueryinfo_buffer, Text)                                                                  \
    X(httpqueryinfo_length, Number)                                                                \
    X(win32_lasterror, Number)                                                                     \
    X(prop_useragent, Text)                                                                        \
    X(prop_proxyname, Text)                                                                        \
    X(prop_proxybypass, Text)                                                                      \
    X(prop_username, Text)                                                                         \
    X(prop_password, Text)                                                                         \
    X(prop_referrer, Text)                                                                         \
    X(nullvalue, Any)

class data : public wininetbase {
    Q_OBJECT

public:
    enum class Field {
#define WININET_DATA_ENUM(name, type) name,
        WININET_DATA_FIELDS(WININET_DATA_ENUM)
#undef WININET_DATA_ENUM
    };
    enum class Type { Number, Text, Any };

    explicit data(QObject *parent = nullptr);

    // The access hook: the stored value when it is of the field's type, else 0 or "" (nullvalue:
    // what was stored, false before the first assignment).
    QVariant get(Field field) const;
    // The assignment hook: resets lasterrorcode, then stores the value when it is of the field's
    // type; otherwise sets WININET_ERROR_IMPROPER_PARAMETER_TYPE and keeps the old value
    // (nullvalue takes anything and leaves the code alone).
    void set(Field field, const QVariant &value);

    // The same by the field's name; an unknown name reads as invalid and assigns nothing.
    QVariant get(const QString &name) const;
    void set(const QString &name, const QVariant &value);

    static Type typeOf(Field field);
    static QString nameOf(Field field);
    static std::optional<Field> fieldNamed(const QString &name);
    static int fieldCount();

private:
    std::array<QVariant, 59> values_;
};

} // namespace karvo::wininet
