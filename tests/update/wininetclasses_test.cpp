// The internet classes against a fake of the internet library: the error rule, the constants, the
// call data object's hooks, the api's call forms, its operations, setters and getters.
#include "tests/update/fakewininet.h"

#include "classes/errorboxpresenter.h"
#include "update/api.h"
#include "update/constants.h"
#include "update/data.h"
#include "update/internet_buffer.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace karvo::wininet;
using karvo::test::FakeWininet;

namespace {

// Runs the internet classes against a fake library that logs its calls as texts such as
// "Gen_InternetConnect()" and answers from the tables numbers and texts. A test fills those
// tables, calls the wrapper, then compares the call log, the wrapper's error code and the fields
// of the data object in use. The fixture makes a fresh wrapper per test, and tests clear the log
// between steps when they compare it whole. The long tables run one rule over many members and
// name the member on failure. Objects travel as plain QObject pointers, so the list itself does
// not tell a data object from another class.
QVariant object(QObject *o) { return QVariant::fromValue<QObject *>(o); }

class WininetClassesTest : public ::testing::Test {
protected:
    // The box presenter must be in place before the wrapper is made, because a library that cannot
    // be loaded is reported while the wrapper is being constructed. The log is cleared last, so
    // calls made during construction, if there are any, do not count in a test.
    void SetUp() override
    {
        previousBoxes_ = karvo::ErrorBoxPresenter::setCurrent(&boxes);
        wrapper = std::make_unique<api>();
        fake.calls.clear();
    }
    void TearDown() override
    {
        // The wrapper goes first, while the recording presenter is still the current one. The old
        // presenter is put back before the fixture dies, otherwise the current pointer would be
        // left on the destroyed boxes member.
        wrapper.reset();
        karvo::ErrorBoxPresenter::setCurrent(previousBoxes_);
    }
    // Asks the wrapper each time instead of keeping a pointer, so after an assignment it gives the
    // replacement.
    data *own() const { return wrapper->data_object(); }
    int code() const { return wrapper->lasterrorcode(); }

    // Records each box as one text, title and message joined by a colon, so a test can count the
    // boxes and read them without a window.
    struct Boxes : karvo::ErrorBoxPresenter {
        void showErrorBox(const QString &title, const QString &text) override { shown.append(title + ": " + text); }
        QStringList shown;
    } boxes;
    // Members are destroyed in reverse order, so the fake, declared above the wrapper, still
    // stands while the wrapper is destroyed. Keep that order when adding members.
    FakeWininet fake;
    std::unique_ptr<api> wrapper;

private:
    karvo::ErrorBoxPresenter *previousBoxes_ = nullptr;
};

// The data object and the wrapper read a stored code differently, and the table fixes both. A
// stored 5 reads 3005 on each. A stored -1 stays -1 in the data object but reads 2999 from the
// wrapper, and 3002 becomes 6002 in the data object while the wrapper leaves it alone. The wrapper
// can therefore be given a code that already carries the base, as a later test does with 3007.
TEST_F(WininetClassesTest, CodesCarryTheFamilysBaseOnce)
{
    data d;
    const struct {
        int stored, base, wrapper;
    } cases[] = {{0, 0, 0}, {5, 3005, 3005}, {-1, -1, 2999}, {3002, 6002, 3002}};
    for (const auto &c : cases) {
        d.setLasterrorcode(c.stored);
        wrapper->setLasterrorcode(c.stored);
        EXPECT_EQ(d.lasterrorcode(), c.base) << c.stored;
        EXPECT_EQ(wrapper->lasterrorcode(), c.wrapper) << c.stored;
    }
    // A third class follows the same base: 2 reads 3002 here too. It still answers to the name
    // oxbase, not to one of its own.
    internet_buffer buffer;
    buffer.setLasterrorcode(2);
    EXPECT_EQ(buffer.lasterrorcode(), 3002);
    EXPECT_EQ(buffer.oxclass(), "oxbase");
}

// A name in the table that has no number reads as a logical false, while a name outside the table
// gives an invalid variant, so a caller can tell the two apart. The number -1 is a real value
// here, not a sign of absence.
TEST_F(WininetClassesTest, ConstantsComeFromTheTableAndThoseWithoutValueReadFalse)
{
    constants c;
    EXPECT_EQ(constants::names().size(), 720);
    EXPECT_EQ(constants::names().first(), "internet_invalid_port_number");
    EXPECT_EQ(constants::names().last(), "privacy_type_third_party");
    EXPECT_EQ(c.property("internet_default_http_port"), QVariant(80LL));
    EXPECT_EQ(c.property("internet_max_port_number_value"), QVariant(65535LL));
    EXPECT_EQ(c.property("internet_keep_alive_unknown"), QVariant(-1LL));
    EXPECT_EQ(c.property("internet_reqflag_passive"), QVariant(16LL));
    EXPECT_EQ(c.property("internet_flag_reload"), QVariant(false));
    EXPECT_EQ(c.value("interent_goonline_refresh"), QVariant(false));
    EXPECT_FALSE(c.value("no_such_constant").isValid());
    // Counts the names whose value is not a logical: 21 of the 720, which leaves 699 that read as
    // one. Giving one more name a number must raise this count.
    int valued = 0;
    for (const QString &name : constants::names())
        valued += c.value(name).typeId() != QMetaType::Bool;
    EXPECT_EQ(valued, 21);
}

// The fields read here have a type from the start: numbers begin at 0, a text at the empty text
// and nullvalue at false. In the table below, a set with a value of another type leaves the field
// as it was and gives 3023, and a fitting one brings the code back to 0.
TEST_F(WininetClassesTest, DataFieldsReadTheirTypeAndRefuseAnother)
{
    data d;
    EXPECT_EQ(data::fieldCount(), 59);
    EXPECT_EQ(d.oxclass(), "wininet.data");
    EXPECT_EQ(d.get(data::Field::internetconnect_portnumber), QVariant(0));
    EXPECT_EQ(d.get(data::Field::internetconnect_servername), QVariant(QString()));
    EXPECT_EQ(d.get(data::Field::nullvalue), QVariant(false));
    EXPECT_EQ(d.get(data::Field::win32_lasterror), QVariant(0));

    // The cases share one data object and run in order, so a later one meets what an earlier one
    // stored. The port number refuses the text "80" and stays 0, then takes the number 80. The
    // access type takes "1" and then refuses the number 1, so it still reads "1". The buffer value
    // starts with a zero byte, which is why its length 2 is given by hand: without it the literal
    // would end at that byte.
    const struct {
        const char *field;
        QVariant value;
        bool taken;
    } cases[] = {
        {"internetconnect_portnumber", QString("80"), false},
        {"internetconnect_portnumber", 80, true},
        {"prop_username", 7, false},
        {"prop_username", QString("agent"), true},
        {"internetopen_accesstype", QString("1"), true}, // a text in every call form
        {"internetopen_accesstype", 1, false},
        {"httpsendrequest_headers", QString("X-A: 1"), true},
        {"internetreadfile_buffer", QByteArray("\0x", 2), true},
        {"httpqueryinfo_index", true, false}, // a logical is no number
    };
    for (const auto &c : cases) {
        // Read before the set, because a refused value must leave exactly this behind, be it the
        // starting value or one from an earlier case.
        const QVariant before = d.get(QString::fromLatin1(c.field));
        d.set(QString::fromLatin1(c.field), c.value);
        EXPECT_EQ(d.lasterrorcode(), c.taken ? 0 : 3023) << c.field;
        EXPECT_EQ(d.get(QString::fromLatin1(c.field)), c.taken ? c.value : before) << c.field;
    }
    // The field nullvalue began as a logical and still takes a text. The code set beforehand shows
    // that this set leaves the code alone: 3 was stored and 3003 is read, where a fitting set in
    // the loop brought it to 0.
    d.setLasterrorcode(3);
    d.set(data::Field::nullvalue, QString("anything"));
    EXPECT_EQ(d.get(data::Field::nullvalue), QVariant(QString("anything")));
    EXPECT_EQ(d.lasterrorcode(), 3003);
}

// Another api is a valid object but not a data object, so the assignment is refused: the old
// object stays in use and the code reads 3022. No box is shown, so the code is the caller's sign
// of the refusal.
TEST_F(WininetClassesTest, TheWrapperHoldsItsDataObjectAndRefusesAnyOther)
{
    EXPECT_EQ(wrapper->oxclass(), "wininet.api");
    ASSERT_TRUE(own());
    EXPECT_EQ(own()->oxclass(), "wininet.data");
    data *before = own();
    api other;
    wrapper->data_object_assign(object(&other));
    EXPECT_EQ(own(), before);
    EXPECT_EQ(code(), 3022);
    // The wrapper goes on to use this very object and not a copy of it, as the pointer comparison
    // shows.
    data replacement;
    wrapper->setLasterrorcode(0);
    wrapper->data_object_assign(object(&replacement));
    EXPECT_EQ(own(), &replacement);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(WininetClassesTest, ALibraryThatCannotBeLoadedIsReportedAndTheWrapperStillGetsItsDataObject)
{
    // The fixture's own wrapper was made while the fake could still be loaded, so only the second
    // one meets the failure and exactly one box is expected. The check reads just the start of the
    // box and leaves the reason open. Code that goes through data_object() finds an object there
    // even after a failed load.
    fake.loadable = false;
    api broken;
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown.first().startsWith("Oxframe Error: ")) << boxes.shown.first().toStdString();
    EXPECT_TRUE(broken.data_object());
}

// The setters: member, field read in the forms without a value, kind, library function, code.
struct SetterCase {
    const char *member;
    // The setters share one signature, a list of arguments, and the call form is told from the
    // count and the types in that list.
    void (api::*set)(const QVariantList &);
    data::Field field;
    // True for a setter that takes a text, false for one that takes a number; it picks the good
    // value, the wrong one and the unset one.
    bool text;
    const char *function;
    // The code before the base is added: 7 here is read as 3007 from the wrapper.
    int code;
};

// One loop puts each setter through six call forms. For the port number setter, 42 and a data
// object holding 42 both log Gen_InternetConnectPortNumberSet(42), and the empty form logs the
// same function with 0. A text, two values or an object of another class log nothing and give
// 3007.
TEST_F(WininetClassesTest, EverySetterHandsOneValueOfItsKindToItsFunction)
{
    using F = data::Field;
    const SetterCase cases[] = {
        {"httpendrequesthsessionset", &api::httpendrequesthsessionset, F::httpendrequest_hsession, false, "HTTP_HTTPEndRequesthSessionSet", 2},
        {"httpendrequestflagsset", &api::httpendrequestflagsset, F::httpendrequest_flags, false, "HTTP_HTTPEndRequestFlagsSet", 2},
        {"httpendrequestcontextset", &api::httpendrequestcontextset, F::httpendrequest_context, false, "HTTP_HTTPEndRequestContextSet", 2},
        {"httpendrequestbuffersset", &api::httpendrequestbuffersset, F::httpendrequest_buffers, false, "HTTP_HTTPEndRequestBuffersSet", 2},
        {"internetconnecthsessionset", &api::internetconnecthsessionset, F::internetconnect_hsession, false, "Gen_InternetConnecthSessionSet", 7},
        {"internetconnectservernameset", &api::internetconnectservernameset, F::internetconnect_servername, true, "Gen_InternetConnectServerNameSet", 7},
        {"internetconnectportnumberset", &api::internetconnectportnumberset, F::internetconnect_portnumber, false, "Gen_InternetConnectPortNumberSet", 7},
        {"internetconnectserviceset", &api::internetconnectserviceset, F::internetconnect_service, false, "Gen_InternetConnectServiceSet", 7},
        {"internetconnectflagsset", &api::internetconnectflagsset, F::internetconnect_flags, false, "Gen_InternetConnectFlagsSet", 7},
        {"internetconnectcontextset", &api::internetconnectcontextset, F::internetconnect_context, false, "Gen_InternetConnectContextSet", 7},
        {"internetclosehandlehandleset", &api::internetclosehandlehandleset, F::internetclosehandle_handle, false, "Gen_InternetCloseHandleHandleSet", 19},
        {"internetconnecturlhsessionset", &api::internetconnecturlhsessionset, F::internetconnecturl_hsession, false, "Gen_InternetConnectURLhSessionSet", 7},
        {"internetconnecturlurlset", &api::internetconnecturlurlset, F::internetconnecturl_url, true, "Gen_InternetConnectURLURLSet", 7},
        {"internetconnecturlflagsset", &api::internetconnecturlflagsset, F::internetconnecturl_flags, false, "Gen_InternetConnectURLFlagsSet", 7},
        {"internetconnecturlcontextset", &api::internetconnecturlcontextset, F::internetconnecturl_context, false, "Gen_InternetConnectURLContextSet", 7},
        {"internetopenaccesstypesset", &api::internetopenaccesstypesset, F::internetopen_accesstype, true, "Gen_InternetOpenAccessTypeSet", 5},
        {"internetopenflagsset", &api::internetopenflagsset, F::internetopen_flags, false, "Gen_InternetOpenFlagsSet", 5},
        {"internetreadfilehsessionset", &api::internetreadfilehsessionset, F::internetreadfile_hsession, false, "Gen_InternetReadFileHandleSet", 11},
        {"internetreadfilebytestoreadset", &api::internetreadfilebytestoreadset, F::internetreadfile_bytestoread, false, "Gen_InternetReadFileBytesToReadSet", 11},
        {"useragentset", &api::useragentset, F::prop_useragent, true, "PROP_UserAgentSet", 5},
        {"usernameset", &api::usernameset, F::prop_username, true, "PROP_UserNameSet", 5},
        {"passwordset", &api::passwordset, F::prop_password, true, "PROP_PassWordSet", 5},
        {"referrerset", &api::referrerset, F::prop_referrer, true, "PROP_ReferrerSet", 5},
        {"proxynameset", &api::proxynameset, F::prop_proxyname, true, "PROP_ProxyNameSet", 5},
        {"proxybypassset", &api::proxybypassset, F::prop_proxybypass, true, "PROP_ProxyBypassSet", 5},
        {"httpopenrequesthsessionset", &api::httpopenrequesthsessionset, F::httpopenrequest_hsession, false, "HTTP_HTTPOpenRequesthHTTPSessionSet", 12},
        {"httpopenrequestverbset", &api::httpopenrequestverbset, F::httpopenrequest_verb, true, "HTTP_HTTPOpenRequestVerbSet", 12},
        {"httpopenrequestobjectnameset", &api::httpopenrequestobjectnameset, F::httpopenrequest_objectname, true, "HTTP_HTTPOpenRequestObjectNameSet", 12},
        {"httpopenrequestversionset", &api::httpopenrequestversionset, F::httpopenrequest_version, true, "HTTP_HTTPOpenRequestVersionSet", 12},
        {"httpopenrequestflagset", &api::httpopenrequestflagset, F::httpopenrequest_flags, false, "HTTP_HTTPOpenRequestFlagsSet", 12},
        {"httpopenrequestcontextset", &api::httpopenrequestcontextset, F::httpopenrequest_context, false, "HTTP_HTTPOpenRequestContextSet", 12},
        {"httpqueryinfohrequestset", &api::httpqueryinfohrequestset, F::httpqueryinfo_hrequest, false, "HTTP_HTTPQueryInfoHTTPRequestSet", 13},
        {"httpqueryinfolevelset", &api::httpqueryinfolevelset, F::httpqueryinfo_level, false, "HTTP_HTTPQueryInfoInfoLevelSet", 13},
        {"httpqueryinfoindexset", &api::httpqueryinfoindexset, F::httpqueryinfo_index, false, "HTTP_HTTPQueryInfoIndexSet", 13},
        {"httpsendrequesthsessionset", &api::httpsendrequesthsessionset, F::httpsendrequest_hsession, false, "HTTP_HTTPSendRequesthSessionSet", 15},
        {"httpsendrequestheadersset", &api::httpsendrequestheadersset, F::httpsendrequest_headers, true, "HTTP_HTTPSendRequestHeadersSet", 15},
        {"internetcanonicalizeurlurlset", &api::internetcanonicalizeurlurlset, F::internetcanonicalizeurl_url, true, "URL_InternetCanonicalizeURLURLSet", 18},
        {"internetcanonicalizeurlflagsset", &api::internetcanonicalizeurlflagsset, F::internetcanonicalizeurl_flags, false, "URL_InternetCanonicalizeURLFlagsSet", 18},
    };
    // Stops the test when a row is added or lost without a change of this number. With six forms
    // each, the 38 rows make 228 checked calls.
    ASSERT_EQ(std::size(cases), 38u);
    for (const SetterCase &c : cases) {
        const QString fn = QString::fromLatin1(c.function);
        const QVariant good = c.text ? QVariant(QString("v")) : QVariant(42);
        const QString shown = c.text ? fn + "(\"v\")" : fn + "(42)";
        const QVariant wrong = c.text ? QVariant(42) : QVariant(QString("v"));
        // Made anew for each setter, with only the field under test filled. A setter that read a
        // neighbouring field would hand over an unset value, and the log would differ.
        data passed;
        passed.set(c.field, good);
        // The order matters: the empty form runs after two forms with a value and must still find
        // the own field unset, so a setter that stored its argument in the own data object would
        // fail there. The form with two values holds two good ones, which shows that the count
        // alone is enough for a refusal.
        const struct {
            QVariantList args;
            QStringList calls;
            int code;
        } forms[] = {
            {{good}, {shown}, 0},
            {{object(&passed)}, {shown}, 0},
            {{}, {c.text ? fn + "(\"\")" : fn + "(0)"}, 0}, // the own data object's unset field
            {{wrong}, {}, 3000 + c.code},
            {{good, good}, {}, 3000 + c.code},
            {{object(wrapper.get())}, {}, 3000 + c.code},
        };
        // The next setter's good form follows three refused ones, so the loop also shows that a
        // good call brings the code back to 0.
        for (const auto &form : forms) {
            fake.calls.clear();
            (wrapper.get()->*c.set)(form.args);
            EXPECT_EQ(fake.calls, form.calls) << c.member;
            EXPECT_EQ(code(), form.code) << c.member;
        }
    }
    // A number the library cannot take is refused as well.
    fake.calls.clear();
    // The value 2.5 is a number but not a whole one. It is refused rather than cut to 2, with the
    // same code as a value of the wrong type.
    wrapper->internetconnectcontextset({2.5});
    EXPECT_TRUE(fake.calls.isEmpty());
    EXPECT_EQ(code(), 3007);
}

struct GetterCase {
    const char *member;
    QVariant (api::*get)(const QVariantList &);
    const char *function;
    data::Field field;
    // True for the texts and also for the read buffer, whose value is compared as bytes.
    bool text;
    int code;
};

// The library is asked whatever the arguments are, so one call is logged even for a bad form. The
// value then goes into the passed data object, or into the own one when the list is empty, and is
// also the result.
TEST_F(WininetClassesTest, EveryGetterAsksItsFunctionFirstAndStoresInTheDataObjectInUse)
{
    using F = data::Field;
    const GetterCase cases[] = {
        {"httpendrequestbuffersget", &api::httpendrequestbuffersget, "HTTP_HTTPEndRequestBuffersGet", F::httpendrequest_buffers, false, 2},
        {"internetreadfilebufferget", &api::internetreadfilebufferget, "Gen_InternetReadFileBufferGet", F::internetreadfile_buffer, true, 11},
        {"internetreadfilebytesreadget", &api::internetreadfilebytesreadget, "Gen_InternetReadFileBytesReadGet", F::internetreadfile_bytesread, false, 11},
        {"useragentget", &api::useragentget, "PROP_UserAgentGet", F::prop_useragent, true, 5},
        {"usernameget", &api::usernameget, "PROP_UserNameGet", F::prop_username, true, 5},
        {"passwordget", &api::passwordget, "PROP_PassWordGet", F::prop_password, true, 5},
        {"referrerget", &api::referrerget, "PROP_ReferrerGet", F::prop_referrer, true, 5},
        {"proxynameget", &api::proxynameget, "PROP_ProxyNameGet", F::prop_proxyname, true, 5},
        {"proxybypassget", &api::proxybypassget, "PROP_ProxyBypassGet", F::prop_proxybypass, true, 5},
        {"httpopenrequesttypescountget", &api::httpopenrequesttypescountget, "HTTP_HTTPOpenRequestCountTypes", F::httpopenrequest_typescount, false, 12},
        {"httpqueryinfobufferget", &api::httpqueryinfobufferget, "HTTP_HTTPQueryInfoBufferGet", F::httpqueryinfo_buffer, true, 13},
        {"httpqueryinfolengthget", &api::httpqueryinfolengthget, "HTTP_HTTPQueryInfoBufferLengthGet", F::httpqueryinfo_length, false, 13},
        {"httpqueryinfoindexget", &api::httpqueryinfoindexget, "HTTP_HTTPQueryInfoIndexGet", F::httpqueryinfo_index, false, 5},
        {"internetcanonicalizeurlcorrectedget", &api::internetcanonicalizeurlcorrectedget, "URL_InternetCanonicalizeURLCorrectedGet", F::internetcanonicalizeurl_corrected, true, 18},
        {"internetconnectnewsessionget", &api::internetconnectnewsessionget, "Gen_InternetConnectNewSessionGet", F::internetconnect_hnewsession, false, 7},
        {"internetconnecturlnewsessionget", &api::internetconnecturlnewsessionget, "Gen_InternetConnectURLNewSessionURLGet", F::internetconnecturl_hnewsession, false, 9},
        {"internetopennewsessionget", &api::internetopennewsessionget, "Gen_InternetOpenhSessionGet", F::internetopen_hnewsession, false, 5},
        {"httpopenrequestnewsessionget", &api::httpopenrequestnewsessionget, "HTTP_HTTPOpenRequesthNewSessionGet", F::httpopenrequest_hnewsession, false, 12},
    };
    ASSERT_EQ(std::size(cases), 18u);
    for (const GetterCase &c : cases) {
        const QString fn = QString::fromLatin1(c.function);
        // The fake's tables are keyed by Fn while a row holds the function's name, so the key is
        // looked up through the library's own list of names.
        Fn id{};
        for (int i = 0; i < WininetLibrary::functionCount(); ++i)
            if (fn == QLatin1String(WininetLibrary::nameOf(Fn(i))))
                id = Fn(i);
        // Both answers are filled whatever the kind, so a getter that took the number in place of
        // the text would give 9 where "nine" is expected.
        fake.numbers[id] = 9;
        fake.texts[id] = "nine";
        // The read buffer is expected as bytes, the other texts as QString and the numbers as
        // 64-bit values.
        const QVariant value = c.text ? (c.field == F::internetreadfile_buffer ? QVariant(QByteArray("nine")) : QVariant(QString("nine")))
                                      : QVariant(qint64(9));
        const QVariant unset = c.text ? QVariant(QString()) : QVariant(0);
        data passed;
        // Without this, a value already in the own field could not be told from one the getter
        // wrote there.
        own()->set(c.field, unset.typeId() == QMetaType::QString ? QVariant(QString()) : QVariant(0));

        // Into the passed data object only.
        fake.calls.clear();
        EXPECT_EQ((wrapper.get()->*c.get)({object(&passed)}), value) << c.member;
        EXPECT_EQ(fake.calls, QStringList{fn + "()"}) << c.member;
        EXPECT_EQ(passed.get(c.field), value) << c.member;
        EXPECT_EQ(own()->get(c.field), unset) << c.member;
        EXPECT_EQ(code(), 0) << c.member;
        // Into the own one.
        EXPECT_EQ((wrapper.get()->*c.get)({}), value) << c.member;
        EXPECT_EQ(own()->get(c.field), value) << c.member;
        // A bad call form still asks the library.
        fake.calls.clear();
        // Two numbers fit none of the forms. The result is then the number 0 even from a text
        // getter, so a caller has to look at the code before using it as a text.
        const QVariant bad = (wrapper.get()->*c.get)({1, 2});
        EXPECT_EQ(fake.calls, QStringList{fn + "()"}) << c.member;
        EXPECT_EQ(code(), 3000 + c.code) << c.member;
        // Only the header index gives what it read after a bad call form.
        EXPECT_EQ(bad, QLatin1String(c.member) == QLatin1String("httpqueryinfoindexget") ? value : QVariant(0)) << c.member;
    }
    // The proxy name and the header index also take one plain value: they give what they read
    // and store it nowhere.
    data *ownObject = own();
    // The loop left "nine" in this field, so it is emptied to show that the form with a plain
    // value writes nothing. The fake still answers "nine" from the loop. The user agent getter
    // treats the same argument as a bad form and gives 0 with 3005.
    ownObject->set(data::Field::prop_proxyname, QString());
    EXPECT_EQ(wrapper->proxynameget({QString("x")}), QVariant(QString("nine")));
    EXPECT_EQ(ownObject->get(data::Field::prop_proxyname), QVariant(QString()));
    EXPECT_EQ(code(), 0);
    EXPECT_EQ(wrapper->useragentget({QString("x")}), QVariant(0));
    EXPECT_EQ(code(), 3005);
}

// Each value goes through its own setter, then comes the call, then the new session is read back:
// ten library calls for eight arguments. The call itself takes no arguments, so it can work only
// with what was handed over before it. The user name and the password go over between the port and
// the service.
TEST_F(WininetClassesTest, AnOperationHandsItsValuesOverInOrderAndReadsTheResultBack)
{
    fake.numbers[Fn::Gen_InternetConnectNewSessionGet] = 500;
    EXPECT_EQ(wrapper->internetconnect({100, QString("updates.example.com"), 80, QString("user"), QString("secret"), 3, 0, 7}), 500);
    EXPECT_EQ(fake.calls, (QStringList{"Gen_InternetConnecthSessionSet(100)", "Gen_InternetConnectServerNameSet(\"updates.example.com\")",
                                        "Gen_InternetConnectPortNumberSet(80)", "PROP_UserNameSet(\"user\")",
                                        "PROP_PassWordSet(\"secret\")", "Gen_InternetConnectServiceSet(3)",
                                        "Gen_InternetConnectFlagsSet(0)", "Gen_InternetConnectContextSet(7)",
                                        "Gen_InternetConnect()", "Gen_InternetConnectNewSessionGet()"}));
    EXPECT_EQ(code(), 0);
    EXPECT_EQ(own()->get(data::Field::internetconnect_hnewsession), QVariant(qint64(500)));

    // From a data object, with the results going there.
    data passed;
    // Only the server name is filled; its setter stands at position 1 of the log, after the
    // session's at 0. The new session is still the 500 set above and lands in the passed object.
    passed.set(data::Field::internetconnect_servername, QString("from.data"));
    fake.calls.clear();
    wrapper->internetconnect({object(&passed)});
    EXPECT_EQ(fake.calls.value(1), "Gen_InternetConnectServerNameSet(\"from.data\")");
    EXPECT_EQ(passed.get(data::Field::internetconnect_hnewsession), QVariant(qint64(500)));
}

// A list that fits no form is refused before the first setter, so no half of the values reaches
// the library. The early result is 0 for a handle, empty bytes for the read and an empty text for
// the canonical URL. The header query gives 14 and not 0, so a nonzero result from it is no proof
// of success.
TEST_F(WininetClassesTest, ABadCallFormCallsNothingAndGivesTheEarlyResult)
{
    api other;
    const struct {
        const char *name;
        // The operations give different types and some give nothing, so each is wrapped to return
        // a QVariant. Those without a result return an invalid one, which matches the empty early
        // value in their row.
        std::function<QVariant()> run;
        QVariant early;
        // Written in full with its base, unlike the short codes in the setter and getter tables.
        int code;
    } cases[] = {
        {"connect with seven arguments", [&] { return QVariant(wrapper->internetconnect({1, QString("h"), 80, QString(), QString(), 3, 0})); }, qint64(0), 3007},
        {"connect with another object", [&] { return QVariant(wrapper->internetconnect({object(&other)})); }, qint64(0), 3007},
        {"open with a number fourth", [&] { return QVariant(wrapper->internetopen({QString("a"), QString("1"), QString(), 4, 0})); }, qint64(0), 3005},
        {"open request with a text eighth",
         [&] { return QVariant(wrapper->httpopenrequest({1, QString("GET"), QString("/"), QString("HTTP/1.1"), QString(), QString(), 0, QString("8")})); },
         qint64(0), 3002},
        {"query info", [&] { return QVariant(wrapper->httpqueryinfo({1, 19})); }, qint64(14), 3013},
        {"read file", [&] { return QVariant(wrapper->internetreadfile({QString("h"), 0, 10, 0})); }, QByteArray(), 3005},
        {"canonicalize", [&] { return QVariant(wrapper->internetcanonicalizeurl({1, 2})); }, QString(), 3016},
        {"close handle", [&] { wrapper->internetclosehandle({QString("h")}); return QVariant(); }, QVariant(), 3019},
        {"send request", [&] { wrapper->httpsendrequest({1, 2, 3, QString()}); return QVariant(); }, QVariant(), 3015},
        {"end request", [&] { wrapper->httpendrequest({1, 2, 3}); return QVariant(); }, QVariant(), 3002},
        {"connect url", [&] { return QVariant(wrapper->internetconnecturl({1, 2, 3, 4})); }, qint64(0), 3009},
    };
    for (const auto &c : cases) {
        fake.calls.clear();
        EXPECT_EQ(c.run(), c.early) << c.name;
        EXPECT_TRUE(fake.calls.isEmpty()) << c.name;
        EXPECT_EQ(code(), c.code) << c.name;
    }
}

// An answer of 0 from the fake stands for a failed call. The results are fetched all the same: the
// open gives 12 and stores it while the code reads 3006, so a nonzero handle alone does not prove
// success. A failed call has another code than a bad form: 3006 against 3005 for the open, 3001
// against 3002 for the open request, 3017 against 3016 for the canonical URL and 3020 against 3019
// for closing.
TEST_F(WininetClassesTest, FailedCallsKeepTheirCodeAndStillStoreTheirResults)
{
    fake.numbers[Fn::Gen_InternetOpen] = 0;
    fake.numbers[Fn::Gen_InternetOpenhSessionGet] = 12;
    EXPECT_EQ(wrapper->internetopen({QString("agent"), QString("1"), QString(), QString(), 0}), 12);
    EXPECT_EQ(code(), 3006);
    EXPECT_EQ(own()->get(data::Field::internetopen_hnewsession), QVariant(qint64(12)));

    // A text in second place and an empty variant in fourth do not spoil the form: the code is
    // 3006 for the failed read, not 3005 for a bad form.
    fake.numbers[Fn::Gen_InternetReadFile] = 0;
    wrapper->internetreadfile({5, QString("any"), 10, QVariant()});
    EXPECT_EQ(code(), 3006);

    // An empty list is a good form here, so the code is that of the failed call.
    fake.numbers[Fn::HTTP_HTTPOpenRequest] = 0;
    wrapper->httpopenrequest();
    EXPECT_EQ(code(), 3001);
    fake.numbers[Fn::URL_InternetCanonicalizeURL] = 0;
    wrapper->internetcanonicalizeurl({QString("x"), 0});
    EXPECT_EQ(code(), 3017);
    fake.numbers[Fn::Gen_InternetCloseHandle] = 0;
    wrapper->internetclosehandle({5});
    EXPECT_EQ(code(), 3020);
}

// Given one data object, the read stores the body and its length there and in the wrapper's own
// object too, while a getter writes only to the object it is given. The three bytes have a zero in
// the middle, so a body cut at the first zero would show as one byte.
TEST_F(WininetClassesTest, ReadFileInTheSecondFormFillsBothDataObjects)
{
    fake.texts[Fn::Gen_InternetReadFileBufferGet] = QByteArray("a\0b", 3);
    fake.numbers[Fn::Gen_InternetReadFileBytesReadGet] = 3;
    data passed;
    passed.set(data::Field::internetreadfile_hsession, 8);
    passed.set(data::Field::internetreadfile_bytestoread, 100);
    EXPECT_EQ(wrapper->internetreadfile({object(&passed)}), QByteArray("a\0b", 3));
    EXPECT_EQ(fake.calls, (QStringList{"Gen_InternetReadFileHandleSet(8)", "Gen_InternetReadFileBytesToReadSet(100)",
                                        "Gen_InternetReadFile()", "Gen_InternetReadFileBufferGet()",
                                        "Gen_InternetReadFileBytesReadGet()"}));
    for (data *d : {&passed, own()}) {
        EXPECT_EQ(d->get(data::Field::internetreadfile_buffer), QVariant(QByteArray("a\0b", 3)));
        EXPECT_EQ(d->get(data::Field::internetreadfile_bytesread), QVariant(qint64(3)));
    }
    // Any second and fourth argument is taken.
    fake.calls.clear();
    // The object in second place does not turn this into the other form: its own field asks for
    // 100 bytes, but the log shows the 4 given as third argument.
    wrapper->internetreadfile({8, object(&passed), 4, QString("ignored")});
    EXPECT_EQ(fake.calls.value(1), "Gen_InternetReadFileBytesToReadSet(4)");
}

// The setter refuses 2.5 with 3007, yet the operation goes on to the call. The code outlives the
// library calls that follow, so it is the place where a caller learns that the context was not
// handed over. The check for 2 makes sure the value was not cut to a whole number.
TEST_F(WininetClassesTest, ASetterThatRefusesItsValueDoesNotStopTheCall)
{
    wrapper->internetconnect({1, QString("h"), 80, QString(), QString(), 3, 0, 2.5});
    EXPECT_TRUE(fake.calls.contains("Gen_InternetConnect()"));
    EXPECT_FALSE(fake.calls.contains("Gen_InternetConnectContextSet(2)"));
    EXPECT_EQ(code(), 3007);
}

TEST_F(WininetClassesTest, OpenRequestHandsOverTheMediaTypesOneByOne)
{
    // An empty text of media types clears the list and adds nothing. The filter for "Types" finds
    // just the clearing, since the name of the adding function ends in Type.
    wrapper->httpopenrequest({1, QString("GET"), QString("/"), QString("HTTP/1.0"), QString("ref"), QString(), 0, 0});
    EXPECT_EQ(fake.calls.filter("Types").size(), 1);
    EXPECT_TRUE(fake.calls.contains("HTTP_HTTPOpenRequestClearTypes()"));
    EXPECT_TRUE(fake.calls.filter("AddType").isEmpty());
    EXPECT_TRUE(fake.calls.contains("PROP_ReferrerSet(\"ref\")"));
    fake.calls.clear();
    wrapper->httpopenrequest({1, QString("GET"), QString("/"), QString("HTTP/1.0"), QString(), QString("text/html, image/gif"), 0, 0});
    // The text is split at the comma and the space after it is kept, so the second type goes over
    // as " image/gif". The four calls must stand next to each other: clearing after adding would
    // drop the new types, and the request has to come when the list is complete. The position is
    // asserted first because indexOf gives -1 for a call that is not in the log.
    const qsizetype clear = fake.calls.indexOf("HTTP_HTTPOpenRequestClearTypes()");
    ASSERT_GE(clear, 0);
    EXPECT_EQ(fake.calls.mid(clear, 4), (QStringList{"HTTP_HTTPOpenRequestClearTypes()", "HTTP_HTTPOpenRequestAddType(\"text/html\")",
                                                      "HTTP_HTTPOpenRequestAddType(\" image/gif\")", "HTTP_HTTPOpenRequest()"}));
}

// The library answers the setting of the optional data with a number, 31 here, and the reset after
// the send hands that same number back.
TEST_F(WininetClassesTest, SendRequestHandsTheOptionalDataOverForOneSend)
{
    fake.numbers[Fn::HTTP_HTTPSendRequestOptionalSet] = 31;
    // The form with a fifth argument, 4 for the text "body", must give the same calls as the form
    // without it.
    for (const QVariantList &args : {QVariantList{4, QString("X-A: 1"), 0, QString("body")},
                                     QVariantList{4, QString("X-A: 1"), 0, QString("body"), 4}}) {
        fake.calls.clear();
        wrapper->httpsendrequest(args);
        EXPECT_EQ(fake.calls, (QStringList{"HTTP_HTTPSendRequesthSessionSet(4)", "HTTP_HTTPSendRequestHeadersSet(\"X-A: 1\")",
                                            "HTTP_HTTPSendRequestOptionalSet(\"body\")", "HTTP_HTTPSendRequest()",
                                            "HTTP_HTTPSendRequestOptionalReset(31)"}));
        EXPECT_EQ(code(), 0);
    }
    // The reset also comes last after a failed send, so the optional data does not stay set for a
    // later one. The code stays that of the send and is not replaced by the reset.
    fake.numbers[Fn::HTTP_HTTPSendRequest] = 0;
    wrapper->httpsendrequest();
    EXPECT_EQ(fake.calls.last(), "HTTP_HTTPSendRequestOptionalReset(31)");
    EXPECT_EQ(code(), 3001);
}

TEST_F(WininetClassesTest, TheOtherMembers)
{
    // The attempt asks the library whatever the call form.
    fake.numbers[Fn::Gen_InternetAttemptConnect] = 1;
    // The result 1 is the library's answer, while the code 3004 tells of the bad form. With a good
    // form, the answer 0 gives 3003 below. Result and code have to be read together.
    EXPECT_EQ(wrapper->internetattemptconnect({QString("x")}), 1);
    EXPECT_EQ(fake.calls, QStringList{"Gen_InternetAttemptConnect()"});
    EXPECT_EQ(code(), 3004);
    fake.numbers[Fn::Gen_InternetAttemptConnect] = 0;
    EXPECT_EQ(wrapper->internetattemptconnect(), 0);
    EXPECT_EQ(code(), 3003);

    fake.calls.clear();
    // Two library calls run in a fixed order, and the result and the stored field come from the
    // second, the one set to 12029 here. A bad form gives 0, which looks like no error, and the
    // code 3021 is what tells the two apart.
    fake.numbers[Fn::Win32_LastErrorGet] = 12029;
    EXPECT_EQ(wrapper->getlasterror(), 12029);
    EXPECT_EQ(fake.calls, (QStringList{"Win32_GetLastError()", "Win32_LastErrorGet()"}));
    EXPECT_EQ(own()->get(data::Field::win32_lasterror), QVariant(qint64(12029)));
    EXPECT_EQ(wrapper->getlasterror({1, 2}), 0);
    EXPECT_EQ(code(), 3021);

    fake.calls.clear();
    // Two members with like names: setLasterrorcode sets the wrapper's own code, setlasterror
    // hands a number to the library. The 3007 put in first is still there after a refused text and
    // an accepted 5, so a refusal shows only in the missing call.
    wrapper->setLasterrorcode(3007);
    wrapper->setlasterror({QString("5")});
    wrapper->setlasterror({5});
    EXPECT_EQ(fake.calls, QStringList{"Win32_LastErrorSet(5)"});
    EXPECT_EQ(code(), 3007);

    fake.calls.clear();
    // The number 3 is refused with 3002 and logs nothing, so the log goes straight from the first
    // type to the clearing.
    wrapper->httpopenrequestaddtype({QString("text/plain")});
    wrapper->httpopenrequestaddtype({3});
    EXPECT_EQ(code(), 3002);
    wrapper->httpopenrequestcleartypes();
    EXPECT_EQ(fake.calls, (QStringList{"HTTP_HTTPOpenRequestAddType(\"text/plain\")", "HTTP_HTTPOpenRequestClearTypes()"}));

    // Closing a handle writes no data object.
    fake.calls.clear();
    // The 1 put here in advance must survive the closing of handle 44.
    own()->set(data::Field::internetclosehandle_handle, 1);
    wrapper->internetclosehandle({44});
    EXPECT_EQ(fake.calls, (QStringList{"Gen_InternetCloseHandleHandleSet(44)", "Gen_InternetCloseHandle()"}));
    EXPECT_EQ(own()->get(data::Field::internetclosehandle_handle), QVariant(1));

    // The text comes from the corrected getter, not from the answer of the canonicalizing call,
    // and the same text is kept in the own data object.
    fake.texts[Fn::URL_InternetCanonicalizeURLCorrectedGet] = "http://h/c";
    EXPECT_EQ(wrapper->internetcanonicalizeurl({QString("http://h/a/../c"), 0}), "http://h/c");
    EXPECT_EQ(own()->get(data::Field::internetcanonicalizeurl_corrected), QVariant(QString("http://h/c")));
}

} // namespace
