// The component tree: class tags, the error convention, the busy flag and loading oxlib once.
#include "classes/chapterbase.h"
#include "classes/codebase.h"
#include "classes/controlsbase.h"
#include "classes/errorfamilies.h"
#include "classes/filedatesandtimes.h"
#include "classes/filetime.h"
#include "classes/oxinet.h"
#include "classes/oxinviscontrolsbase.h"
#include "classes/oxprintersbase.h"
#include "classes/oxvisctrlsbase.h"
#include "classes/systemtime.h"
#include "classes/video.h"
#include "classes/win32_datetime.h"

#include "oxlib/host/oxfunctions.h"
#include "oxlib/host/oxlibrary.h"

#include <QMetaObject>

#include <memory>

#include <gtest/gtest.h>

using namespace karvo;

namespace {

// Stands for an internet class: its hook stores its family base plus the code.
class internetLike : public oxinet {
public:
    // The tests reach this override by writing the lasterrorcode property or by a failing call,
    // not by calling it directly, so a stored value with the base added proves that the write went
    // through the virtual hook.
    void lasterrorcode_assign(int value) override { storeLasterrorcode(errfam::WININET_ERROR_BASE + value); }
};

} // namespace

TEST(ComponentTree, ClassTags)
{
    struct Case {
        std::unique_ptr<QObject> object;
        const char *tag;
    };
    // Case owns its object through a unique_ptr and so cannot be copied. The array builds each
    // entry in place, while an initializer list for a container would need copies and would not
    // compile.
    Case cases[] = {
        {std::make_unique<oxbaseclass>(), "oxbase"},
        {std::make_unique<codebase>(), "oxbase"},
        {std::make_unique<oxinet>(), "oxbase"},
        {std::make_unique<chapterbase>(), "oxbase"},
        {std::make_unique<oxinviscontrolsbase>(), "oxbase"},
        {std::make_unique<systemtime>(), "win32_datetime.systemtime"},
        {std::make_unique<filetime>(), "win32_datetime.filetime"},
        {std::make_unique<win32_datetime>(), "codebase.win32_datetime"},
        {std::make_unique<filedatesandtimes>(), "oxcode.filedatesandtimes"},
    };
    // The tag is read by name through the meta-object system, so one loop serves unrelated
    // classes. Four derived classes still report the plain "oxbase" tag, which is why a failure
    // prints the class name.
    for (const Case &c : cases)
        EXPECT_EQ(c.object->property("oxclass").toString(), QString::fromUtf8(c.tag))
            << c.object->metaObject()->className();
}

TEST(ComponentTree, LasterrorcodeStoresTheSmallCode)
{
    codebase plain;
    plain.setProperty("lasterrorcode", 5);
    EXPECT_EQ(plain.lasterrorcode(), 5);
    oxprintersbase printers;
    printers.setLasterrorcode(8);
    EXPECT_EQ(printers.lasterrorcode(), 8);
    // The same write of 5 that codebase keeps as 5 must come back here as WININET_ERROR_BASE + 5.
    internetLike internet;
    internet.setProperty("lasterrorcode", 5);
    EXPECT_EQ(internet.lasterrorcode(), errfam::WININET_ERROR_BASE + 5);
}

TEST(ComponentTree, SuccessAfterFailureClearsTheCode)
{
    // One object runs through the whole sequence, since the point is what each call does to the
    // code left by the call before it. The order of the steps therefore matters.
    codebase c;
    c.convertbase(-1, QStringLiteral("0123456789ABCDEF"));
    EXPECT_EQ(c.lasterrorcode(), errfam::OXBASE_ERROR_PARAMETER_ERROR);
    c.setbusyon();
    EXPECT_TRUE(c.imbusy());
    EXPECT_EQ(c.lasterrorcode(), errfam::OXBASE_ERROR_PARAMETER_ERROR);  // busy flag leaves the code
    // 26 is 1 * 16 + 10, hence "1A", and the success replaces the earlier parameter error.
    EXPECT_EQ(c.convertbase(26, QStringLiteral("0123456789ABCDEF")), QVariant(QStringLiteral("1A")));
    EXPECT_EQ(c.lasterrorcode(), errfam::OXBASE_ERROR_NO_ERROR);
    c.setbusyoff();
    EXPECT_FALSE(c.imbusy());
    // Without arguments num2hex still returns a text, "00", and reports the failure only through
    // the code.
    EXPECT_EQ(c.num2hex(), QStringLiteral("00"));
    EXPECT_EQ(c.lasterrorcode(), errfam::CODEBASE_ERROR_PARAMETER_ERROR);
    EXPECT_EQ(c.hex2num(QStringLiteral("1a")), 26.0);
    EXPECT_EQ(c.lasterrorcode(), errfam::CODEBASE_ERROR_NO_ERROR);
}

TEST(ComponentTree, MethodsReachableByName)
{
    // The command runner calls operations by name with literal arguments.
    codebase c;
    // The return type named here must match the declared one, otherwise invokeMethod returns false
    // and the assertion ends the test before the result is read.
    QString hex;
    ASSERT_TRUE(QMetaObject::invokeMethod(&c, "num2hex", Q_RETURN_ARG(QString, hex), Q_ARG(QVariant, 26),
                                          Q_ARG(QVariant, 4)));
    EXPECT_EQ(hex, QStringLiteral("001A"));
    QString text;
    ASSERT_TRUE(QMetaObject::invokeMethod(&c, "dataToString", Q_RETURN_ARG(QString, text), Q_ARG(QVariant, 12.5)));
    EXPECT_EQ(text, QStringLiteral("12.5"));
}

TEST(ComponentTree, ControlBases)
{
    controlsbase control;
    // A text is written where a boolean might be expected and must come back unchanged, so the
    // value is held without conversion.
    control.setProperty("Enabled", QStringLiteral("anything"));
    EXPECT_EQ(control.property("Enabled"), QVariant(QStringLiteral("anything")));
    video v;
    int shapes = 0;
    // Each comparison adds 0 or 1. Only direct children count, so a shape nested deeper inside the
    // control would lower the total.
    for (const QString &name : oxvisctrlsbase::edgeShapeNames())
        shapes += v.findChild<QObject *>(name, Qt::FindDirectChildrenOnly) != nullptr;
    EXPECT_EQ(shapes, 12);
    EXPECT_EQ(v.property("bordersmaintainproportion"), QVariant(true));
}

TEST(ComponentTree, OxlibLoadedOnceAndBuffersKept)
{
    // The library object is shared by the whole process, so the count of 1 also has to hold after
    // components made by earlier tests in the same run.
    auto &library = ox::OxLibrary::instance();
    codebase first;
    ASSERT_TRUE(library.isLoaded()) << library.loadError().toStdString();
    EXPECT_TRUE(oxbaseclass::oxlibLoaded());
    EXPECT_EQ(library.openCount(), 1);
    // The time buffer belongs to the library and not to a component. Making two more components
    // after this must neither open the library again nor reset the buffer, and the text comes back
    // in upper case.
    ASSERT_TRUE(ox::FILETIME_FiletimeBufferSet(QStringLiteral("0123456789abcdef")));
    win32_datetime second;
    filedatesandtimes third;
    EXPECT_EQ(library.openCount(), 1);
    EXPECT_EQ(ox::FILETIME_FiletimeBufferGet(), QStringLiteral("0123456789ABCDEF"));
}
