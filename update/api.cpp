// The internet wrapper's start-up, hooks and operations.
#include "update/api.h"

#include "classes/runtimeerrors.h"
#include "update/apitables.h"
#include "update/wininetlibrary.h"
#include "update/wininetvalue.h"

#include <QStringList>

namespace karvo::wininet {

using F = data::Field;
using T = data::Type;

// Describes one operation's arguments as data, so that collect and handOver can serve the
// operations with one piece of code. The length of kinds is the largest argument count and fewest
// the smallest. A position that is in kinds but not in values is accepted in the list and
// otherwise ignored. badForm is the last error code for arguments that do not fit.
struct api::CallShape {
    struct Value {
        F field;
        int position; // in the full list, from 1
        int setter;   // row of the setter that hands it over; -1 for a value handed over otherwise
    };
    std::vector<T> kinds; // the full list's positions
    int fewest;           // the full list may end after this many arguments
    std::vector<Value> values;
    Code badForm;
};

// What collect makes of the arguments. Entry i of values belongs to entry i of the shape's values,
// and handOver relies on that pairing. Both pointers only refer to data objects held elsewhere,
// and target can be null, so the operations test it before they store a result.
struct api::Collected {
    data *source = nullptr; // the data object the values come from (form 2), else nullptr
    data *target = nullptr; // where results go: the passed data object, else the own one
    QVariantList values;    // in the order of the shape's values
};

namespace {

using Shape = api::CallShape;

// Asks for the current library at each use, so no reference to it is kept between calls.
WininetLibrary &library() { return WininetLibrary::current(); }

// Just this one result value counts as failure. internetattemptconnect does not use this test, as
// there a result of 0 is the failure.
bool callFailed(qint64 result) { return result == WININET_OPERATION_FAILURE; }

} // namespace

// Init is called from the constructor, so it is api's own version that runs, even for an object of
// a class derived from api.
api::api(QObject *parent) : wininetbase(parent, StartUp::OwnStartUp)
{
    setOxclass(QStringLiteral("wininet.api"));
    Init();
}

// A library that cannot be loaded is reported but does not end the start-up: the data object is
// still created, so that the operations have somewhere to take values from and put results.
void api::Init()
{
    QString why;
    if (!WininetLibrary::ensureLoaded(&why)) {
        // Reported like any run-time error of a component; the start-up goes on.
        setErrorLine(why);
        Error(runtimeerror::FileDoesNotExist, QStringLiteral("Init"), 1);
    }
    data_object_assign(QVariant::fromValue<QObject *>(new data(this)));
}

// A value that is not a data object leaves the present one in place and sets only the error code.
// A successful assignment does not reset the code.
void api::data_object_assign(const QVariant &value)
{
    data *object = WininetValue::dataObject(value);
    if (!object) {
        setLasterrorcode(WININET_ERROR_DATA_OBJECT_BAD_PARAMETERS);
        return;
    }
    dataObject_ = object;
}

// Moves codes below the base up into the wrapper's own range: a value n between 0 and the base is
// stored as WININET_ERROR_BASE + n. 0 stays 0 for "no error", and a code already in the range is
// kept, so assigning a stored code again does not shift it twice.
void api::lasterrorcode_assign(int value)
{
    storeLasterrorcode(value == 0 || value >= WININET_ERROR_BASE ? value : WININET_ERROR_BASE + value);
}

// Accepts three forms: no arguments (the own data object), one data object, or the full list. It
// returns false for a list of the wrong length or kinds and leaves it to begin to set the error
// code.
bool api::collect(const CallShape &shape, const QVariantList &args, Collected *out) const
{
    out->values.clear();
    // The data object test has to come before the length check, since internetclosehandle also
    // takes a full list of one argument; there the argument's type decides between the forms.
    if (args.isEmpty() || (args.size() == 1 && WininetValue::dataObject(args.first()))) {
        out->source = args.isEmpty() ? dataObject_.data() : WininetValue::dataObject(args.first());
        out->target = out->source;
        for (const Shape::Value &v : shape.values)
            out->values.append(out->source ? out->source->get(v.field) : QVariant());
        return true;
    }
    // Both limits are inclusive: with fewest 4 and five kinds, as in httpsendrequest, 4 and 5
    // arguments pass while 3 and 6 are refused.
    if (args.size() < shape.fewest || args.size() > qsizetype(shape.kinds.size()))
        return false;
    // Only Number and Text positions are checked; an Any position takes whatever is passed.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const T kind = shape.kinds[std::size_t(i)];
        if ((kind == T::Number && !WininetValue::isNumber(args[i])) || (kind == T::Text && !WininetValue::isText(args[i])))
            return false;
    }
    // A null source marks the list form, which readBack tests. Results of a list call go to the
    // own data object.
    out->source = nullptr;
    out->target = dataObject_.data();
    // Positions count from 1, hence the subtraction. A position beyond a shortened list gives an
    // empty value, which keeps the entries paired with the shape.
    for (const Shape::Value &v : shape.values)
        out->values.append(v.position <= args.size() ? args[v.position - 1] : QVariant());
    return true;
}

// Runs the setters in the order of the shape's values. Entries with setter -1 are skipped here,
// and the operation has to pass them to the library itself, as httpopenrequest and httpsendrequest
// do.
void api::handOver(const CallShape &shape, const Collected &values)
{
    // Each setter resets the code and may refuse its value; the run goes on regardless.
    for (std::size_t i = 0; i < shape.values.size(); ++i)
        if (shape.values[i].setter >= 0)
            setter(shape.values[i].setter, {values.values[qsizetype(i)]});
}

// Common first step of the operations that have a shape. On false nothing has been handed to the
// library, the shape's badForm code is set, and the caller must return without making its call.
bool api::begin(const CallShape &shape, const QVariantList &args, Collected *values)
{
    setLasterrorcode(WININET_ERROR_NO_ERROR);
    if (!collect(shape, args, values)) {
        setLasterrorcode(shape.badForm);
        return false;
    }
    handOver(shape, *values);
    return true;
}

// For operations that take no values, only a place for the result: no arguments mean the own data
// object, one argument must be a data object. Null tells the caller to report incorrect
// parameters.
data *api::resultTarget(const QVariantList &args) const
{
    if (args.isEmpty())
        return dataObject_.data();
    return args.size() == 1 ? WininetValue::dataObject(args.first()) : nullptr;
}

// Fetches a result through a getter after the library call. It is stored here only if the caller
// passed a data object other than the own one; in the other forms this method just returns it.
QVariant api::readBack(int getterRow, const Collected &values, data::Field field)
{
    const QVariant value = getter(getterRow, {});
    if (values.source && values.source != dataObject_)
        values.source->set(field, value);
    return value;
}

// --- operations ---

qint64 api::internetattemptconnect(const QVariantList &args)
{
    // The attempt is made before the arguments are checked, so its result is returned even when
    // there is no place to store it and the code reports incorrect parameters.
    setLasterrorcode(WININET_ERROR_NO_ERROR);
    const qint64 result = library().number(Fn::Gen_InternetAttemptConnect);
    data *target = resultTarget(args);
    if (!target) {
        setLasterrorcode(WININET_ERROR_INTERNETATTEMPTCONNECT_INCORRECT_PARAMETERS);
        return result;
    }
    target->set(F::internetattemptconnect_result, result);
    if (result == 0)
        setLasterrorcode(WININET_ATTEMPTCONNECT_FAILED);
    return result;
}

// Pattern shared by the operations that open a handle: begin hands over the values, the library
// call is tested for failure, and the new handle is fetched, stored and returned. Refused
// arguments return 0 before any of this.
qint64 api::internetopen(const QVariantList &args)
{
    static const Shape shape{{T::Text, T::Text, T::Text, T::Text, T::Number},
                           5,
                           {{F::prop_useragent, 1, setters::useragentset},
                            {F::internetopen_accesstype, 2, setters::internetopenaccesstypesset},
                            {F::prop_proxyname, 3, setters::proxynameset},
                            {F::prop_proxybypass, 4, setters::proxybypassset},
                            {F::internetopen_flags, 5, setters::internetopenflagsset}},
                           WININET_ERROR_INTERNETOPEN_INCORRECT_PARAMETERS};
    Collected values;
    if (!begin(shape, args, &values))
        return 0;
    if (callFailed(library().number(Fn::Gen_InternetOpen)))
        setLasterrorcode(WININET_ERROR_INTERNETOPEN_CALL_FAILED);
    // The result of the call itself is only tested for failure; the handle comes from a separate
    // library function, which must be asked after the call. It is read and stored after a failure
    // too, so callers should look at the last error code.
    const qint64 session = library().number(Fn::Gen_InternetOpenhSessionGet);
    if (values.target)
        values.target->set(F::internetopen_hnewsession, session);
    return session;
}

// Takes its session from internetconnect_hsession, whereas internetopen leaves the handle in
// internetopen_hnewsession. Nothing here copies one to the other, so a caller using a data object
// has to carry it over.
qint64 api::internetconnect(const QVariantList &args)
{
    static const Shape shape{{T::Number, T::Text, T::Number, T::Text, T::Text, T::Number, T::Number, T::Number},
                           8,
                           {{F::internetconnect_hsession, 1, setters::internetconnecthsessionset},
                            {F::internetconnect_servername, 2, setters::internetconnectservernameset},
                            {F::internetconnect_portnumber, 3, setters::internetconnectportnumberset},
                            {F::prop_username, 4, setters::usernameset},
                            {F::prop_password, 5, setters::passwordset},
                            {F::internetconnect_service, 6, setters::internetconnectserviceset},
                            {F::internetconnect_flags, 7, setters::internetconnectflagsset},
                            {F::internetconnect_context, 8, setters::internetconnectcontextset}},
                           WININET_ERROR_INTERNETCONNECT_INCORRECT_PARAMETERS};
    Collected values;
    if (!begin(shape, args, &values))
        return 0;
    if (callFailed(library().number(Fn::Gen_InternetConnect)))
        setLasterrorcode(WININET_ERROR_INTERNETREQUEST_CALL_FAILED);
    const qint64 connection = library().number(Fn::Gen_InternetConnectNewSessionGet);
    if (values.target)
        values.target->set(F::internetconnect_hnewsession, connection);
    return connection;
}

// Works like internetconnect, but with a URL in place of the server name, port, user name,
// password and service. Its session likewise comes from a field of its own.
qint64 api::internetconnecturl(const QVariantList &args)
{
    static const Shape shape{{T::Number, T::Text, T::Number, T::Number},
                           4,
                           {{F::internetconnecturl_hsession, 1, setters::internetconnecturlhsessionset},
                            {F::internetconnecturl_url, 2, setters::internetconnecturlurlset},
                            {F::internetconnecturl_flags, 3, setters::internetconnecturlflagsset},
                            {F::internetconnecturl_context, 4, setters::internetconnecturlcontextset}},
                           WININET_ERROR_INTERNETCONNECTURL_INCORRECT_PARAMETERS};
    Collected values;
    if (!begin(shape, args, &values))
        return 0;
    if (callFailed(library().number(Fn::Gen_InternetConnectURL)))
        setLasterrorcode(WININET_ERROR_INTERNETCONNECTURL_CALL_FAILED);
    const qint64 connection = library().number(Fn::Gen_InternetConnectURLNewSessionURLGet);
    if (values.target)
        values.target->set(F::internetconnecturl_hnewsession, connection);
    return connection;
}

QByteArray api::internetreadfile(const QVariantList &args)
{
    // Positions 2 and 4 must be present but are not read: of the four arguments only the session
    // and the number of bytes to read reach the library.
    static const Shape shape{{T::Number, T::Any, T::Number, T::Any},
                           4,
                           {{F::internetreadfile_hsession, 1, setters::internetreadfilehsessionset},
                            {F::internetreadfile_bytestoread, 3, setters::internetreadfilebytestoreadset}},
                           WININET_ERROR_INTERNETOPEN_INCORRECT_PARAMETERS};
    Collected values;
    if (!begin(shape, args, &values))
        return QByteArray();
    const bool failed = callFailed(library().number(Fn::Gen_InternetReadFile));
    // Both results are read after the call, and the failure code is set after them, so that it is
    // the code standing at the return. With the list form the buffer reaches the caller as the
    // return value.
    const QVariant buffer = readBack(getters::internetreadfilebufferget, values, F::internetreadfile_buffer);
    readBack(getters::internetreadfilebytesreadget, values, F::internetreadfile_bytesread);
    if (failed)
        setLasterrorcode(WININET_ERROR_INTERNETOPEN_CALL_FAILED);
    return buffer.toByteArray();
}

qint64 api::httpopenrequest(const QVariantList &args)
{
    // The accepted types are position 6 of the argument list but stand last among the values,
    // because the code below fetches them with last(). A value added to this shape must go before
    // them.
    static const Shape shape{{T::Number, T::Text, T::Text, T::Text, T::Text, T::Text, T::Number, T::Number},
                           8,
                           {{F::httpopenrequest_hsession, 1, setters::httpopenrequesthsessionset},
                            {F::httpopenrequest_verb, 2, setters::httpopenrequestverbset},
                            {F::httpopenrequest_objectname, 3, setters::httpopenrequestobjectnameset},
                            {F::httpopenrequest_version, 4, setters::httpopenrequestversionset},
                            {F::prop_referrer, 5, setters::referrerset},
                            {F::httpopenrequest_flags, 7, setters::httpopenrequestflagset},
                            {F::httpopenrequest_context, 8, setters::httpopenrequestcontextset},
                            {F::httpopenrequest_accepttypes, 6, -1}},
                           WININET_ERROR_HTTPENDREQUEST_INCORRECT_PARAMETERS};
    Collected values;
    if (!begin(shape, args, &values))
        return 0;
    // The accepted media types: the list is emptied, then each piece between commas, as it
    // stands, is added.
    library().number(Fn::HTTP_HTTPOpenRequestClearTypes);
    const QString types = values.values.last().toString();
    // With no types given the list stays as just cleared, so types from an earlier request do not
    // carry over.
    if (!types.isEmpty())
        for (const QString &type : str2array(types, QStringLiteral(",")))
            library().setText(Fn::HTTP_HTTPOpenRequestAddType, type.toUtf8());
    const bool failed = callFailed(library().number(Fn::HTTP_HTTPOpenRequest));
    const qint64 request = library().number(Fn::HTTP_HTTPOpenRequesthNewSessionGet);
    if (values.target)
        values.target->set(F::httpopenrequest_hnewsession, request);
    if (failed)
        setLasterrorcode(WININET_ERROR_HTTPENDREQUEST_CALL_FAILED);
    return request;
}

void api::httpsendrequest(const QVariantList &args)
{
    // Positions 3 and 5 are not read, and the fifth may be left out. The optional data must stay
    // the last value, as it is fetched with last() below.
    static const Shape shape{{T::Number, T::Text, T::Any, T::Text, T::Any},
                           4,
                           {{F::httpsendrequest_hsession, 1, setters::httpsendrequesthsessionset},
                            {F::httpsendrequest_headers, 2, setters::httpsendrequestheadersset},
                            {F::httpsendrequest_optional, 4, -1}},
                           WININET_ERROR_HTTPSENDREQUEST_INCORRECT_PARAMETERS};
    Collected values;
    if (!begin(shape, args, &values))
        return;
    // The number returned here has to be kept until after the request and given to the reset
    // function. There is no return in between, so the reset also follows a failed request.
    const qint64 optional = library().textToNumber(Fn::HTTP_HTTPSendRequestOptionalSet,
                                                   WininetValue::bytes(values.values.last()));
    const bool failed = callFailed(library().number(Fn::HTTP_HTTPSendRequest));
    library().setNumber(Fn::HTTP_HTTPSendRequestOptionalReset, optional);
    if (failed)
        setLasterrorcode(WININET_ERROR_HTTPENDREQUEST_CALL_FAILED);
}

// Refused arguments give WININET_ERROR_HTTPQUERYINFO_CALL_FAILED as the return value, while the
// last error code says that the parameters were incorrect.
qint64 api::httpqueryinfo(const QVariantList &args)
{
    static const Shape shape{{T::Number, T::Number, T::Any, T::Any, T::Number},
                           5,
                           {{F::httpqueryinfo_hrequest, 1, setters::httpqueryinfohrequestset},
                            {F::httpqueryinfo_level, 2, setters::httpqueryinfolevelset},
                            {F::httpqueryinfo_index, 5, setters::httpqueryinfoindexset}},
                           WININET_ERROR_HTTPQUERYINFO_INCORRECT_PARAMETERS};
    Collected values;
    if (!begin(shape, args, &values))
        return WININET_ERROR_HTTPQUERYINFO_CALL_FAILED;
    const qint64 result = library().number(Fn::HTTP_HTTPQueryInfo);
    readBack(getters::httpqueryinfobufferget, values, F::httpqueryinfo_buffer);
    readBack(getters::httpqueryinfolengthget, values, F::httpqueryinfo_length);
    // The index is both input and result: in a passed data object it is overwritten, so the next
    // call with that object hands over the new index.
    readBack(getters::httpqueryinfoindexget, values, F::httpqueryinfo_index);
    if (callFailed(result))
        setLasterrorcode(WININET_ERROR_HTTPENDREQUEST_CALL_FAILED);
    return result;
}

// Returns nothing, so the last error code is the caller's only sign of refused arguments or a
// failed call.
void api::httpendrequest(const QVariantList &args)
{
    static const Shape shape{{T::Number, T::Number, T::Number, T::Number},
                           4,
                           {{F::httpendrequest_hsession, 1, setters::httpendrequesthsessionset},
                            {F::httpendrequest_buffers, 2, setters::httpendrequestbuffersset},
                            {F::httpendrequest_flags, 3, setters::httpendrequestflagsset},
                            {F::httpendrequest_context, 4, setters::httpendrequestcontextset}},
                           WININET_ERROR_HTTPENDREQUEST_INCORRECT_PARAMETERS};
    Collected values;
    if (!begin(shape, args, &values))
        return;
    if (callFailed(library().number(Fn::HTTP_HTTPEndRequest)))
        setLasterrorcode(WININET_ERROR_HTTPENDREQUEST_CALL_FAILED);
}

QString api::internetcanonicalizeurl(const QVariantList &args)
{
    static const Shape shape{{T::Text, T::Number},
                           2,
                           {{F::internetcanonicalizeurl_url, 1, setters::internetcanonicalizeurlurlset},
                            {F::internetcanonicalizeurl_flags, 2, setters::internetcanonicalizeurlflagsset}},
                           WININET_ERROR_CANONICALIZEURL_INCORRECT_PARAMETERS};
    Collected values;
    if (!begin(shape, args, &values))
        return QString();
    const bool failed = callFailed(library().number(Fn::URL_InternetCanonicalizeURL));
    // The corrected URL is read and returned after a failed call as well; only the last error code
    // tells the two cases apart.
    const QVariant corrected =
        readBack(getters::internetcanonicalizeurlcorrectedget, values, F::internetcanonicalizeurl_corrected);
    if (failed)
        setLasterrorcode(WININET_ERROR_CANONICALIZEURL_CALL_FAILED);
    return corrected.toString();
}

// Only the handle's value is passed on; the fields that hold this handle in a data object keep it
// after the close.
void api::internetclosehandle(const QVariantList &args)
{
    static const Shape shape{{T::Number},
                           1,
                           {{F::internetclosehandle_handle, 1, setters::internetclosehandlehandleset}},
                           WININET_ERROR_INTERNETCLOSEHANDLE_INCORRECT_PARAMETERS};
    Collected values;
    if (!begin(shape, args, &values))
        return;
    if (callFailed(library().number(Fn::Gen_InternetCloseHandle)))
        setLasterrorcode(WININET_ERROR_INTERNETCLOSEHANDLE_CALL_FAILED);
}

qint64 api::getlasterror(const QVariantList &args)
{
    setLasterrorcode(WININET_ERROR_NO_ERROR);
    // The first call makes the library fetch the system's error number and the second reads what
    // it fetched. Both come before the arguments are looked at, and bad arguments return 0 instead
    // of the number.
    library().number(Fn::Win32_GetLastError);
    const qint64 number = library().number(Fn::Win32_LastErrorGet);
    data *target = resultTarget(args);
    if (!target) {
        setLasterrorcode(WININET_ERROR_WIN32LASTERROR_INCORRECT_PARAMETERS);
        return 0;
    }
    target->set(F::win32_lasterror, number);
    return number;
}

void api::setlasterror(const QVariantList &args)
{
    // Anything but a single whole number is ignored without a sign: neither the system's error
    // number nor the last error code changes.
    if (args.size() == 1)
        if (const auto number = WininetValue::wholeNumber(args.first()))
            library().setNumber(Fn::Win32_LastErrorSet, *number);
}

// Leaves the last error code as it is. httpopenrequest clears the same list itself before it adds
// the types from its own value.
void api::httpopenrequestcleartypes() { library().number(Fn::HTTP_HTTPOpenRequestClearTypes); }

void api::httpopenrequestaddtype(const QVariantList &args)
{
    setLasterrorcode(WININET_ERROR_NO_ERROR);
    // Takes exactly one text; a data object is not an accepted form here, unlike in the operations
    // that go through begin.
    if (args.size() != 1 || !WininetValue::isText(args.first())) {
        setLasterrorcode(WININET_ERROR_HTTPENDREQUEST_INCORRECT_PARAMETERS);
        return;
    }
    library().setText(Fn::HTTP_HTTPOpenRequestAddType, WininetValue::bytes(args.first()));
}

} // namespace karvo::wininet
