// The internet wrapper's setters and getters: the two tables and the members that run a row.
#include "update/api.h"

#include "update/apitables.h"
#include "update/wininetvalue.h"

#include <iterator>

namespace karvo::wininet {

namespace {

using F = data::Field;
using T = data::Type;

// Rows are found by position alone: the enumerators in namespace setters count up from 0 and index
// this array, so a row must stand at the same place as its enumerator. For example
// internetconnectportnumberset is 6, and the seventh row is the one that reads
// internetconnect_portnumber. The second column does two jobs in setter(): it decides which direct
// argument is accepted, and whether the library gets the value through setText or setNumber, so it
// must suit the function beside it. Rows may share a code; after the four httpendrequest setters
// the code does not tell which value was refused.
const SetterRow setterTable[] = {
    {F::httpendrequest_hsession, T::Number, Fn::HTTP_HTTPEndRequesthSessionSet, WININET_ERROR_HTTPENDREQUEST_INCORRECT_PARAMETERS},
    {F::httpendrequest_flags, T::Number, Fn::HTTP_HTTPEndRequestFlagsSet, WININET_ERROR_HTTPENDREQUEST_INCORRECT_PARAMETERS},
    {F::httpendrequest_context, T::Number, Fn::HTTP_HTTPEndRequestContextSet, WININET_ERROR_HTTPENDREQUEST_INCORRECT_PARAMETERS},
    {F::httpendrequest_buffers, T::Number, Fn::HTTP_HTTPEndRequestBuffersSet, WININET_ERROR_HTTPENDREQUEST_INCORRECT_PARAMETERS},
    {F::internetconnect_hsession, T::Number, Fn::Gen_InternetConnecthSessionSet, WININET_ERROR_INTERNETCONNECT_INCORRECT_PARAMETERS},
    {F::internetconnect_servername, T::Text, Fn::Gen_InternetConnectServerNameSet, WININET_ERROR_INTERNETCONNECT_INCORRECT_PARAMETERS},
    {F::internetconnect_portnumber, T::Number, Fn::Gen_InternetConnectPortNumberSet, WININET_ERROR_INTERNETCONNECT_INCORRECT_PARAMETERS},
    {F::internetconnect_service, T::Number, Fn::Gen_InternetConnectServiceSet, WININET_ERROR_INTERNETCONNECT_INCORRECT_PARAMETERS},
    {F::internetconnect_flags, T::Number, Fn::Gen_InternetConnectFlagsSet, WININET_ERROR_INTERNETCONNECT_INCORRECT_PARAMETERS},
    {F::internetconnect_context, T::Number, Fn::Gen_InternetConnectContextSet, WININET_ERROR_INTERNETCONNECT_INCORRECT_PARAMETERS},
    {F::internetclosehandle_handle, T::Number, Fn::Gen_InternetCloseHandleHandleSet, WININET_ERROR_INTERNETCLOSEHANDLE_INCORRECT_PARAMETERS},
    {F::internetconnecturl_hsession, T::Number, Fn::Gen_InternetConnectURLhSessionSet, WININET_ERROR_INTERNETCONNECT_INCORRECT_PARAMETERS},
    {F::internetconnecturl_url, T::Text, Fn::Gen_InternetConnectURLURLSet, WININET_ERROR_INTERNETCONNECT_INCORRECT_PARAMETERS},
    {F::internetconnecturl_flags, T::Number, Fn::Gen_InternetConnectURLFlagsSet, WININET_ERROR_INTERNETCONNECT_INCORRECT_PARAMETERS},
    {F::internetconnecturl_context, T::Number, Fn::Gen_InternetConnectURLContextSet, WININET_ERROR_INTERNETCONNECT_INCORRECT_PARAMETERS},
    {F::internetopen_accesstype, T::Text, Fn::Gen_InternetOpenAccessTypeSet, WININET_ERROR_INTERNETOPEN_INCORRECT_PARAMETERS},
    {F::internetopen_flags, T::Number, Fn::Gen_InternetOpenFlagsSet, WININET_ERROR_INTERNETOPEN_INCORRECT_PARAMETERS},
    {F::internetreadfile_hsession, T::Number, Fn::Gen_InternetReadFileHandleSet, WININET_ERROR_INTERNETREADFILE_INCORRECT_PARAMETERS},
    {F::internetreadfile_bytestoread, T::Number, Fn::Gen_InternetReadFileBytesToReadSet, WININET_ERROR_INTERNETREADFILE_INCORRECT_PARAMETERS},
    {F::prop_useragent, T::Text, Fn::PROP_UserAgentSet, WININET_ERROR_INTERNETOPEN_INCORRECT_PARAMETERS},
    {F::prop_username, T::Text, Fn::PROP_UserNameSet, WININET_ERROR_INTERNETOPEN_INCORRECT_PARAMETERS},
    {F::prop_password, T::Text, Fn::PROP_PassWordSet, WININET_ERROR_INTERNETOPEN_INCORRECT_PARAMETERS},
    {F::prop_referrer, T::Text, Fn::PROP_ReferrerSet, WININET_ERROR_INTERNETOPEN_INCORRECT_PARAMETERS},
    {F::prop_proxyname, T::Text, Fn::PROP_ProxyNameSet, WININET_ERROR_INTERNETOPEN_INCORRECT_PARAMETERS},
    {F::prop_proxybypass, T::Text, Fn::PROP_ProxyBypassSet, WININET_ERROR_INTERNETOPEN_INCORRECT_PARAMETERS},
    {F::httpopenrequest_hsession, T::Number, Fn::HTTP_HTTPOpenRequesthHTTPSessionSet, WININET_ERROR_HTTPOPENREQUEST_INCORRECT_PARAMETERS},
    {F::httpopenrequest_verb, T::Text, Fn::HTTP_HTTPOpenRequestVerbSet, WININET_ERROR_HTTPOPENREQUEST_INCORRECT_PARAMETERS},
    {F::httpopenrequest_objectname, T::Text, Fn::HTTP_HTTPOpenRequestObjectNameSet, WININET_ERROR_HTTPOPENREQUEST_INCORRECT_PARAMETERS},
    {F::httpopenrequest_version, T::Text, Fn::HTTP_HTTPOpenRequestVersionSet, WININET_ERROR_HTTPOPENREQUEST_INCORRECT_PARAMETERS},
    {F::httpopenrequest_flags, T::Number, Fn::HTTP_HTTPOpenRequestFlagsSet, WININET_ERROR_HTTPOPENREQUEST_INCORRECT_PARAMETERS},
    {F::httpopenrequest_context, T::Number, Fn::HTTP_HTTPOpenRequestContextSet, WININET_ERROR_HTTPOPENREQUEST_INCORRECT_PARAMETERS},
    {F::httpqueryinfo_hrequest, T::Number, Fn::HTTP_HTTPQueryInfoHTTPRequestSet, WININET_ERROR_HTTPQUERYINFO_INCORRECT_PARAMETERS},
    {F::httpqueryinfo_level, T::Number, Fn::HTTP_HTTPQueryInfoInfoLevelSet, WININET_ERROR_HTTPQUERYINFO_INCORRECT_PARAMETERS},
    {F::httpqueryinfo_index, T::Number, Fn::HTTP_HTTPQueryInfoIndexSet, WININET_ERROR_HTTPQUERYINFO_INCORRECT_PARAMETERS},
    {F::httpsendrequest_hsession, T::Number, Fn::HTTP_HTTPSendRequesthSessionSet, WININET_ERROR_HTTPSENDREQUEST_INCORRECT_PARAMETERS},
    {F::httpsendrequest_headers, T::Text, Fn::HTTP_HTTPSendRequestHeadersSet, WININET_ERROR_HTTPSENDREQUEST_INCORRECT_PARAMETERS},
    {F::internetcanonicalizeurl_url, T::Text, Fn::URL_InternetCanonicalizeURLURLSet, WININET_ERROR_INTERNETCANONICALIZEURL_INCORRECT_PARAMETERS},
    {F::internetcanonicalizeurl_flags, T::Number, Fn::URL_InternetCanonicalizeURLFlagsSet, WININET_ERROR_INTERNETCANONICALIZEURL_INCORRECT_PARAMETERS},
};

// The order must follow namespace getters in the same way, with httpqueryinfoindexget as 12 and so
// the thirteenth row. Here the library function comes first and the field second, the reverse of a
// setter row. The three closing flags are bytes, takesPlainValue and returnsAlways; they are
// positional, so swapping two of them still compiles and changes behaviour silently. Only the read
// buffer sets the first, only the proxy name and query index rows set the second, and only the
// query index row sets the third. No column says text or number, because getter() asks the library
// for that.
const GetterRow getterTable[] = {
    {Fn::HTTP_HTTPEndRequestBuffersGet, F::httpendrequest_buffers, WININET_ERROR_HTTPENDREQUEST_INCORRECT_PARAMETERS, false, false, false},
    {Fn::Gen_InternetReadFileBufferGet, F::internetreadfile_buffer, WININET_ERROR_INTERNETREADFILE_INCORRECT_PARAMETERS, true, false, false},
    {Fn::Gen_InternetReadFileBytesReadGet, F::internetreadfile_bytesread, WININET_ERROR_INTERNETREADFILE_INCORRECT_PARAMETERS, false, false, false},
    {Fn::PROP_UserAgentGet, F::prop_useragent, WININET_ERROR_INTERNETOPEN_INCORRECT_PARAMETERS, false, false, false},
    {Fn::PROP_UserNameGet, F::prop_username, WININET_ERROR_INTERNETOPEN_INCORRECT_PARAMETERS, false, false, false},
    {Fn::PROP_PassWordGet, F::prop_password, WININET_ERROR_INTERNETOPEN_INCORRECT_PARAMETERS, false, false, false},
    {Fn::PROP_ReferrerGet, F::prop_referrer, WININET_ERROR_INTERNETOPEN_INCORRECT_PARAMETERS, false, false, false},
    {Fn::PROP_ProxyNameGet, F::prop_proxyname, WININET_ERROR_INTERNETOPEN_INCORRECT_PARAMETERS, false, true, false},
    {Fn::PROP_ProxyBypassGet, F::prop_proxybypass, WININET_ERROR_INTERNETOPEN_INCORRECT_PARAMETERS, false, false, false},
    {Fn::HTTP_HTTPOpenRequestCountTypes, F::httpopenrequest_typescount, WININET_ERROR_HTTPOPENREQUEST_INCORRECT_PARAMETERS, false, false, false},
    {Fn::HTTP_HTTPQueryInfoBufferGet, F::httpqueryinfo_buffer, WININET_ERROR_HTTPQUERYINFO_INCORRECT_PARAMETERS, false, false, false},
    {Fn::HTTP_HTTPQueryInfoBufferLengthGet, F::httpqueryinfo_length, WININET_ERROR_HTTPQUERYINFO_INCORRECT_PARAMETERS, false, false, false},
    {Fn::HTTP_HTTPQueryInfoIndexGet, F::httpqueryinfo_index, WININET_ERROR_INTERNETOPEN_INCORRECT_PARAMETERS, false, true, true},
    {Fn::URL_InternetCanonicalizeURLCorrectedGet, F::internetcanonicalizeurl_corrected, WININET_ERROR_INTERNETCANONICALIZEURL_INCORRECT_PARAMETERS, false, false, false},
    {Fn::Gen_InternetConnectNewSessionGet, F::internetconnect_hnewsession, WININET_ERROR_INTERNETCONNECT_INCORRECT_PARAMETERS, false, false, false},
    {Fn::Gen_InternetConnectURLNewSessionURLGet, F::internetconnecturl_hnewsession, WININET_ERROR_INTERNETCONNECTURL_INCORRECT_PARAMETERS, false, false, false},
    {Fn::Gen_InternetOpenhSessionGet, F::internetopen_hnewsession, WININET_ERROR_INTERNETOPEN_INCORRECT_PARAMETERS, false, false, false},
    {Fn::HTTP_HTTPOpenRequesthNewSessionGet, F::httpopenrequest_hnewsession, WININET_ERROR_HTTPOPENREQUEST_INCORRECT_PARAMETERS, false, false, false},
};

// Stops the build when a row is added or dropped without this number being changed too. It checks
// the count only: two swapped rows still pass, and each of the two setters would then hand its
// value to the other's slot. A new setter needs its enumerator, its row at the matching place and
// this number.
static_assert(std::size(setterTable) == 38);
// The same guard for the getters; here too the order of the rows has to be checked by eye.
static_assert(std::size(getterTable) == 18);

} // namespace

// The row must lie from 0 to setterCount() - 1, as the index is used unchecked; the enumerators in
// namespace setters meet this. The reference points into a constant table that lives as long as
// the program, so it may be kept.
const SetterRow &setterRow(int row) { return setterTable[row]; }
// The same rule with getterCount() and the enumerators in namespace getters.
const GetterRow &getterRow(int row) { return getterTable[row]; }
// Converted to int so that it compares with the int row numbers without mixing signed and
// unsigned.
int setterCount() { return int(std::size(setterTable)); }
int getterCount() { return int(std::size(getterTable)); }

// Runs any one setter in two stages: the argument list is first reduced to a single value, then
// that value goes to the library in the form the row's kind asks for. The kind of a value is
// tested up front only when it is passed directly; one read from a data object is taken as it is
// and, for a number row, is judged by the wholeNumber step further down. Each refusal leaves
// before the library is called, so a refused value never reaches its slot.
void api::setter(int row, const QVariantList &args)
{
    const SetterRow &r = setterRow(row);
    // Reset first, so that after the return the code speaks of this call alone. The next setter or
    // getter resets it again, so a caller running several in a row has to look at the code after
    // each one.
    setLasterrorcode(WININET_ERROR_NO_ERROR);
    QVariant value;
    if (args.isEmpty()) {
        // The pointer is a QPointer and turns null once the data object is destroyed, hence the
        // test. Without an object an invalid QVariant goes on to the conversions below, and the
        // call form itself still counts as good.
        value = dataObject_ ? dataObject_->get(r.field) : QVariant();
    } else if (args.size() == 1 && WininetValue::dataObject(args.first())) {
        // The size test in the condition has to come before first(), which must not be called on
        // an empty list. The object passed in is read here in place of the own one, which stays
        // untouched.
        value = WininetValue::dataObject(args.first())->get(r.field);
    } else if (args.size() == 1 && (r.kind == T::Number ? WininetValue::isNumber(args.first())
                                                         : WininetValue::isText(args.first()))) {
        value = args.first();
    } else {
        // Reached by two or more arguments, or by a single one that is neither a data object nor
        // of the row's kind, such as a text given to internetconnectportnumberset.
        setLasterrorcode(r.badForm);
        return;
    }
    if (r.kind == T::Text) {
        // The text path has no refusal of its own: whatever bytes() makes of the value is handed
        // over, and the code stays at no error.
        WininetLibrary::current().setText(r.function, WininetValue::bytes(value));
        return;
    }
    // A number the library cannot take (a fraction, or beyond 64 bits) is refused as well.
    const auto number = WininetValue::wholeNumber(value);
    // This also covers numbers that came from a data object, which no earlier test has looked at.
    // A direct 1.5 may pass as a number above and is stopped here, with the same code as a wrong
    // call form, so the two cases look alike to the caller.
    if (!number) {
        setLasterrorcode(r.badForm);
        return;
    }
    WininetLibrary::current().setNumber(r.function, *number);
}

// Runs any one getter: it reads the library first, then lets the argument list decide where the
// value is stored and what is returned. In a good call form the caller gets the value itself,
// whether or not it was stored. After a bad one most rows give the number 0, which can also be a
// genuine result, so only the error code tells the two apart.
QVariant api::getter(int row, const QVariantList &args)
{
    const GetterRow &r = getterRow(row);
    // Set before the read, so the code left behind reports on the call form; the value that was
    // read does not change it here.
    setLasterrorcode(WININET_ERROR_NO_ERROR);
    // The library is asked before the call form is looked at.
    WininetLibrary &library = WininetLibrary::current();
    QVariant value;
    // The library's own classification of the function picks the accessor, so a row cannot
    // disagree with it about text or number.
    if (WininetLibrary::kindOf(r.function) == FnKind::GETT) {
        const QByteArray text = library.text(r.function);
        // Decoding as UTF-8 replaces invalid sequences, so a downloaded byte such as 0xFF would be
        // lost for good. The read buffer is therefore kept as a QByteArray, while the other texts
        // become a QString.
        value = r.bytes ? QVariant(text) : QVariant(QString::fromUtf8(text));
    } else {
        value = library.number(r.function);
    }
    if (args.isEmpty()) {
        // With no data object left the value is still returned and no error is set; it is just not
        // stored anywhere.
        if (dataObject_)
            dataObject_->set(r.field, value);
    } else if (args.size() == 1 && WininetValue::dataObject(args.first())) {
        // Only the passed object is written; the own data object keeps its old value. A caller
        // that wants the result in both has to store it a second time, which is what readBack is
        // declared for.
        WininetValue::dataObject(args.first())->set(r.field, value);
    } else if (r.takesPlainValue && args.size() == 1 && !WininetValue::isObject(args.first())) {
        // The argument's value is never used; its presence merely selects a read without storing.
        // proxynameget with the single argument 5 returns the proxy name and leaves both the data
        // object and the code alone. An object that is not a data object does not qualify and
        // falls through to the bad form.
        return value;
    } else {
        setLasterrorcode(r.badForm);
        // With two arguments proxynameget returns the number 0, not an empty text, whereas
        // httpqueryinfoindexget returns the index it read. Both set their row's code first.
        return r.returnsAlways ? value : QVariant(0);
    }
    return value;
}

// Each public setter only names its row. The setters:: prefix is needed: inside a member the bare
// name would find the member function of the same name, not the enumerator.
void api::httpendrequesthsessionset(const QVariantList &args) { setter(setters::httpendrequesthsessionset, args); }
void api::httpendrequestflagsset(const QVariantList &args) { setter(setters::httpendrequestflagsset, args); }
void api::httpendrequestcontextset(const QVariantList &args) { setter(setters::httpendrequestcontextset, args); }
void api::httpendrequestbuffersset(const QVariantList &args) { setter(setters::httpendrequestbuffersset, args); }
void api::internetconnecthsessionset(const QVariantList &args) { setter(setters::internetconnecthsessionset, args); }
void api::internetconnectservernameset(const QVariantList &args) { setter(setters::internetconnectservernameset, args); }
// For example, with the single argument 443 this runs row 6: the number is accepted as a direct
// value, converted to a whole number and passed to setNumber with
// Gen_InternetConnectPortNumberSet.
void api::internetconnectportnumberset(const QVariantList &args) { setter(setters::internetconnectportnumberset, args); }
void api::internetconnectserviceset(const QVariantList &args) { setter(setters::internetconnectserviceset, args); }
void api::internetconnectflagsset(const QVariantList &args) { setter(setters::internetconnectflagsset, args); }
void api::internetconnectcontextset(const QVariantList &args) { setter(setters::internetconnectcontextset, args); }
void api::internetclosehandlehandleset(const QVariantList &args) { setter(setters::internetclosehandlehandleset, args); }
void api::internetconnecturlhsessionset(const QVariantList &args) { setter(setters::internetconnecturlhsessionset, args); }
void api::internetconnecturlurlset(const QVariantList &args) { setter(setters::internetconnecturlurlset, args); }
void api::internetconnecturlflagsset(const QVariantList &args) { setter(setters::internetconnecturlflagsset, args); }
void api::internetconnecturlcontextset(const QVariantList &args) { setter(setters::internetconnecturlcontextset, args); }
void api::internetopenaccesstypesset(const QVariantList &args) { setter(setters::internetopenaccesstypesset, args); }
void api::internetopenflagsset(const QVariantList &args) { setter(setters::internetopenflagsset, args); }
void api::internetreadfilehsessionset(const QVariantList &args) { setter(setters::internetreadfilehsessionset, args); }
void api::internetreadfilebytestoreadset(const QVariantList &args) { setter(setters::internetreadfilebytestoreadset, args); }
void api::useragentset(const QVariantList &args) { setter(setters::useragentset, args); }
void api::usernameset(const QVariantList &args) { setter(setters::usernameset, args); }
void api::passwordset(const QVariantList &args) { setter(setters::passwordset, args); }
void api::referrerset(const QVariantList &args) { setter(setters::referrerset, args); }
void api::proxynameset(const QVariantList &args) { setter(setters::proxynameset, args); }
void api::proxybypassset(const QVariantList &args) { setter(setters::proxybypassset, args); }
void api::httpopenrequesthsessionset(const QVariantList &args) { setter(setters::httpopenrequesthsessionset, args); }
void api::httpopenrequestverbset(const QVariantList &args) { setter(setters::httpopenrequestverbset, args); }
void api::httpopenrequestobjectnameset(const QVariantList &args) { setter(setters::httpopenrequestobjectnameset, args); }
void api::httpopenrequestversionset(const QVariantList &args) { setter(setters::httpopenrequestversionset, args); }
void api::httpopenrequestflagset(const QVariantList &args) { setter(setters::httpopenrequestflagset, args); }
void api::httpopenrequestcontextset(const QVariantList &args) { setter(setters::httpopenrequestcontextset, args); }
void api::httpqueryinfohrequestset(const QVariantList &args) { setter(setters::httpqueryinfohrequestset, args); }
void api::httpqueryinfolevelset(const QVariantList &args) { setter(setters::httpqueryinfolevelset, args); }
void api::httpqueryinfoindexset(const QVariantList &args) { setter(setters::httpqueryinfoindexset, args); }
void api::httpsendrequesthsessionset(const QVariantList &args) { setter(setters::httpsendrequesthsessionset, args); }
void api::httpsendrequestheadersset(const QVariantList &args) { setter(setters::httpsendrequestheadersset, args); }
void api::internetcanonicalizeurlurlset(const QVariantList &args) { setter(setters::internetcanonicalizeurlurlset, args); }
void api::internetcanonicalizeurlflagsset(const QVariantList &args) { setter(setters::internetcanonicalizeurlflagsset, args); }

// The getters forward in the same way, but the type inside the returned QVariant varies: a
// QByteArray for the read buffer, a QString for other texts, otherwise a number, including the 0
// of a bad call form. Check the code before converting the result.
QVariant api::httpendrequestbuffersget(const QVariantList &args) { return getter(getters::httpendrequestbuffersget, args); }
QVariant api::internetreadfilebufferget(const QVariantList &args) { return getter(getters::internetreadfilebufferget, args); }
QVariant api::internetreadfilebytesreadget(const QVariantList &args) { return getter(getters::internetreadfilebytesreadget, args); }
QVariant api::useragentget(const QVariantList &args) { return getter(getters::useragentget, args); }
QVariant api::usernameget(const QVariantList &args) { return getter(getters::usernameget, args); }
QVariant api::passwordget(const QVariantList &args) { return getter(getters::passwordget, args); }
QVariant api::referrerget(const QVariantList &args) { return getter(getters::referrerget, args); }
QVariant api::proxynameget(const QVariantList &args) { return getter(getters::proxynameget, args); }
QVariant api::proxybypassget(const QVariantList &args) { return getter(getters::proxybypassget, args); }
QVariant api::httpopenrequesttypescountget(const QVariantList &args) { return getter(getters::httpopenrequesttypescountget, args); }
QVariant api::httpqueryinfobufferget(const QVariantList &args) { return getter(getters::httpqueryinfobufferget, args); }
QVariant api::httpqueryinfolengthget(const QVariantList &args) { return getter(getters::httpqueryinfolengthget, args); }
QVariant api::httpqueryinfoindexget(const QVariantList &args) { return getter(getters::httpqueryinfoindexget, args); }
QVariant api::internetcanonicalizeurlcorrectedget(const QVariantList &args) { return getter(getters::internetcanonicalizeurlcorrectedget, args); }
QVariant api::internetconnectnewsessionget(const QVariantList &args) { return getter(getters::internetconnectnewsessionget, args); }
QVariant api::internetconnecturlnewsessionget(const QVariantList &args) { return getter(getters::internetconnecturlnewsessionget, args); }
QVariant api::internetopennewsessionget(const QVariantList &args) { return getter(getters::internetopennewsessionget, args); }
QVariant api::httpopenrequestnewsessionget(const QVariantList &args) { return getter(getters::httpopenrequestnewsessionget, args); }

} // namespace karvo::wininet
