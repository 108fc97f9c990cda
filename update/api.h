// The internet wrapper: twelve operations for the platform's internet calls, each taking its
// arguments in one of three call forms, handing them to the internet library value by value
// through its setters, having the library perform the call and reading the results back through
// its getters into a call data object; the outcome is in lasterrorcode.
//
// Call forms of every operation, setter and getter:
//   1. no argument: the values come from the object's own data object;
//   2. one data object: the values come from that object (results go there);
//   3. the full list: exactly the listed arguments, each of its kind.
// Anything else is a bad call form: the member's incorrect-parameters code is set, its early
// result returned and the library is not called (internetattemptconnect, getlasterror and the
// getters ask the library first). Creating an api object loads the internet library and gives it
// its data object; it does not load oxlib. The update dialog holds one; nothing calls it.
#pragma once

#include "update/data.h"
#include "update/wininetbase.h"

#include <QPointer>
#include <QVariantList>

namespace karvo::wininet {

class api : public wininetbase {
    Q_OBJECT

public:
    explicit api(QObject *parent = nullptr);

    // The object's own data object; every store passes data_object_assign.
    data *data_object() const { return dataObject_; }
    // Takes the value only when it is a data object; anything else leaves the property and sets
    // WININET_ERROR_DATA_OBJECT_BAD_PARAMETERS.
    void data_object_assign(const QVariant &value);

    // 0 is stored as 0, a value below the family's base gets the base added, the rest stays.
    void lasterrorcode_assign(int value) override;

    // The start-up: loads the internet library (an error box when it cannot) and makes the data
    // object.
    void Init();

    // --- operations (Part of the platform's internet interface each stands for in its name) ---
    qint64 internetattemptconnect(const QVariantList &args = {});
    // (user agent, access type text, proxy name, proxy bypass, flags): the session handle.
    qint64 internetopen(const QVariantList &args = {});
    // (session, server, port, user name, password, service, flags, context): the connection.
    qint64 internetconnect(const QVariantList &args = {});
    // (session, URL, flags, context): the connection to the URL's server.
    qint64 internetconnecturl(const QVariantList &args = {});
    // (handle, any, bytes to read, any): the bytes read.
    QByteArray internetreadfile(const QVariantList &args = {});
    // (connection, verb, object, version, referrer, accepted types joined by commas, flags,
    // context): the request handle.
    qint64 httpopenrequest(const QVariantList &args = {});
    // (request, headers text, any, optional data text[, any]).
    void httpsendrequest(const QVariantList &args = {});
    // (request, level, any, any, index): the query's result; on a bad call form the number
    // WININET_ERROR_HTTPQUERYINFO_CALL_FAILED.
    qint64 httpqueryinfo(const QVariantList &args = {});
    // (request, buffers, flags, context).
    void httpendrequest(const QVariantList &args = {});
    // (URL, flags): the corrected URL.
    QString internetcanonicalizeurl(const QVariantList &args = {});
    // (handle).
    void internetclosehandle(const QVariantList &args = {});
    qint64 getlasterror(const QVariantList &args = {});

    // A number is handed to the library's last-error number; anything else is ignored.
    void setlasterror(const QVariantList &args);
    // Empties the library's list of accepted media types.
    void httpopenrequestcleartypes();
    // Appends one text to that list.
    void httpopenrequestaddtype(const QVariantList &args);

    // --- setters: each hands one value to its slot in the library ---
    void httpendrequesthsessionset(const QVariantList &args = {});
    void httpendrequestflagsset(const QVariantList &args = {});
    void httpendrequestcontextset(const QVariantList &args = {});
    void httpendrequestbuffersset(const QVariantList &args = {});
    void internetconnecthsessionset(const QVariantList &args = {});
    void internetconnectservernameset(const QVariantList &args = {});
    void internetconnectportnumberset(const QVariantList &args = {});
    void internetconnectserviceset(const QVariantList &args = {});
    void internetconnectflagsset(const QVariantList &args = {});
    void internetconnectcontextset(const QVariantList &args = {});
    void internetclosehandlehandleset(const QVariantList &args = {});
    void internetconnecturlhsessionset(const QVariantList &args = {});
    void internetconnecturlurlset(const QVariantList &args = {});
    void internetconnecturlflagsset(const QVariantList &args = {});
    void internetconnecturlcontextset(const QVariantList &args = {});
    void internetopenaccesstypesset(const QVariantList &args = {});
    void internetopenflagsset(const QVariantList &args = {});
    void internetreadfilehsessionset(const QVariantList &args = {});
    void internetreadfilebytestoreadset(const QVariantList &args = {});
    void useragentset(const QVariantList &args = {});
    void usernameset(const QVariantList &args = {});
    void passwordset(const QVariantList &args = {});
    void referrerset(const QVariantList &args = {});
    void proxynameset(const QVariantList &args = {});
    void proxybypassset(const QVariantList &args = {});
    void httpopenrequesthsessionset(const QVariantList &args = {});
    void httpopenrequestverbset(const QVariantList &args = {});
    void httpopenrequestobjectnameset(const QVariantList &args = {});
    void httpopenrequestversionset(const QVariantList &args = {});
    void httpopenrequestflagset(const QVariantList &args = {});
    void httpopenrequestcontextset(const QVariantList &args = {});
    void httpqueryinfohrequestset(const QVariantList &args = {});
    void httpqueryinfolevelset(const QVariantList &args = {});
    void httpqueryinfoindexset(const QVariantList &args = {});
    void httpsendrequesthsessionset(const QVariantList &args = {});
    void httpsendrequestheadersset(const QVariantList &args = {});
    void internetcanonicalizeurlurlset(const QVariantList &args = {});
    void internetcanonicalizeurlflagsset(const QVariantList &args = {});

    // --- getters: each reads one result or property and stores it in the data object in use ---
    QVariant httpendrequestbuffersget(const QVariantList &args = {});
    QVariant internetreadfilebufferget(const QVariantList &args = {});
    QVariant internetreadfilebytesreadget(const QVariantList &args = {});
    QVariant useragentget(const QVariantList &args = {});
    QVariant usernameget(const QVariantList &args = {});
    QVariant passwordget(const QVariantList &args = {});
    QVariant referrerget(const QVariantList &args = {});
    // Also takes one argument that is not an object: then it stores nothing and sets no code.
    QVariant proxynameget(const QVariantList &args = {});
    QVariant proxybypassget(const QVariantList &args = {});
    QVariant httpopenrequesttypescountget(const QVariantList &args = {});
    QVariant httpqueryinfobufferget(const QVariantList &args = {});
    QVariant httpqueryinfolengthget(const QVariantList &args = {});
    // Like proxynameget, and it returns what it read in every case.
    QVariant httpqueryinfoindexget(const QVariantList &args = {});
    QVariant internetcanonicalizeurlcorrectedget(const QVariantList &args = {});
    QVariant internetconnectnewsessionget(const QVariantList &args = {});
    QVariant internetconnecturlnewsessionget(const QVariantList &args = {});
    QVariant internetopennewsessionget(const QVariantList &args = {});
    QVariant httpopenrequestnewsessionget(const QVariantList &args = {});

    // How an operation takes its arguments (api.cpp).
    struct CallShape;
    struct Collected;

private:
    // A setter or getter of the class's tables, by its row.
    void setter(int row, const QVariantList &args);
    QVariant getter(int row, const QVariantList &args);
    // Picks the call form of an operation and collects its values; false on a bad call form.
    bool collect(const CallShape &shape, const QVariantList &args, Collected *out) const;
    // Hands the collected values to the library through the setters, in order.
    void handOver(const CallShape &shape, const Collected &values);
    // Resets the error code, collects and hands over; false (with the bad-form code set) on a bad call form.
    bool begin(const CallShape &shape, const QVariantList &args, Collected *values);
    // Where a call with no list, or with a single data object, puts its result; nullptr on any other list.
    data *resultTarget(const QVariantList &args) const;
    // A result read back by a getter into the own data object, and in call form 2 also into the
    // passed one.
    QVariant readBack(int getterRow, const Collected &values, data::Field field);

    QPointer<data> dataObject_;
};

} // namespace karvo::wininet
