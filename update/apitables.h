// The rows of the internet wrapper's setter and getter tables: what each member hands over or
// reads back, through which library function, and its code on a bad call form.
#pragma once

#include "update/data.h"
#include "update/wininetlibrary.h"

namespace karvo::wininet {

namespace setters {
enum : int {
    httpendrequesthsessionset,
    httpendrequestflagsset,
    httpendrequestcontextset,
    httpendrequestbuffersset,
    internetconnecthsessionset,
    internetconnectservernameset,
    internetconnectportnumberset,
    internetconnectserviceset,
    internetconnectflagsset,
    internetconnectcontextset,
    internetclosehandlehandleset,
    internetconnecturlhsessionset,
    internetconnecturlurlset,
    internetconnecturlflagsset,
    internetconnecturlcontextset,
    internetopenaccesstypesset,
    internetopenflagsset,
    internetreadfilehsessionset,
    internetreadfilebytestoreadset,
    useragentset,
    usernameset,
    passwordset,
    referrerset,
    proxynameset,
    proxybypassset,
    httpopenrequesthsessionset,
    httpopenrequestverbset,
    httpopenrequestobjectnameset,
    httpopenrequestversionset,
    httpopenrequestflagset,
    httpopenrequestcontextset,
    httpqueryinfohrequestset,
    httpqueryinfolevelset,
    httpqueryinfoindexset,
    httpsendrequesthsessionset,
    httpsendrequestheadersset,
    internetcanonicalizeurlurlset,
    internetcanonicalizeurlflagsset,
};
} // namespace setters

namespace getters {
enum : int {
    httpendrequestbuffersget,
    internetreadfilebufferget,
    internetreadfilebytesreadget,
    useragentget,
    usernameget,
    passwordget,
    referrerget,
    proxynameget,
    proxybypassget,
    httpopenrequesttypescountget,
    httpqueryinfobufferget,
    httpqueryinfolengthget,
    httpqueryinfoindexget,
    internetcanonicalizeurlcorrectedget,
    internetconnectnewsessionget,
    internetconnecturlnewsessionget,
    internetopennewsessionget,
    httpopenrequestnewsessionget,
};
} // namespace getters

struct SetterRow {
    data::Field field; // read in call forms 1 and 2
    data::Type kind;   // of a direct value
    Fn function;
    Code badForm;
};

struct GetterRow {
    Fn function;
    data::Field field; // written in the data object in use
    Code badForm;
    bool bytes = false;         // the text may hold any bytes (the read buffer)
    bool takesPlainValue = false; // one argument that is not an object: returned, stored nowhere
    bool returnsAlways = false;   // returns what it read also after a bad call form
};

const SetterRow &setterRow(int row);
const GetterRow &getterRow(int row);
int setterCount();
int getterCount();

} // namespace karvo::wininet
