// The components' link to oxlib, and oxlib's time buffers behind the TimeBuffers interface.
#include "classes/oxlibbinding.h"

#include "classes/serviceslot.h"
#include "classes/timebuffers.h"

#if KARVO_HAVE_OXHOST
#include "oxlib/host/oxfunctions.h"
#include "oxlib/host/oxlibrary.h"
#endif

namespace karvo {

#if KARVO_HAVE_OXHOST

// There is no load step here: the expression is the same as in isLoaded(), so whatever loading
// takes place happens in reaching the OxLibrary instance.
bool OxlibBinding::ensureLoaded() { return ox::OxLibrary::instance().isLoaded(); }
bool OxlibBinding::isLoaded() { return ox::OxLibrary::instance().isLoaded(); }
int OxlibBinding::loadCount() { return ox::OxLibrary::instance().openCount(); }
QString OxlibBinding::loadError() { return ox::OxLibrary::instance().loadError(); }

namespace {

// Keeps no state of its own. The conversions take no time value as an argument, so they work on
// what was put into oxlib's buffers beforehand, and the order of calls matters.
class OxlibTimeBuffers final : public TimeBuffers {
public:
    QString filetimeBufferGet() override { return ox::FILETIME_FiletimeBufferGet(); }
    bool filetimeBufferSet(const QString &hex) override { return ox::FILETIME_FiletimeBufferSet(hex); }
    QString systemtimeBufferGet() override { return ox::SYSTEMTIME_SystemtimeBufferGet(); }
    bool systemtimeBufferSet(const QString &hex) override { return ox::SYSTEMTIME_SystemtimeBufferSet(hex); }
    QString filetimeToSystemtime() override { return ox::FILETIME_FiletimeToSystemtime(); }
    bool systemTimeToFiletime() override { return ox::FILETIME_SystemTimeToFiletime(); }
    bool filetimeToBuffer(int slot) override { return ox::FILETIME_FiletimeToBuffer(slot); }
    bool bufferToFiletime(int slot) override { return ox::FILETIME_BufferToFiletime(slot); }
    bool getFileTime(const QString &fileName) override
    {
        // oxlib answers with a code here, not a bool: OPERATION_FAILURE alone becomes false, and
        // any other result counts as success.
        return ox::FILETIME_GetFileTime(fileName) != ox::OPERATION_FAILURE;
    }
};

} // namespace

#else

// Built without the program side of oxlib: every call fails as an unloaded library's would.
bool OxlibBinding::ensureLoaded() { return false; }
bool OxlibBinding::isLoaded() { return false; }
int OxlibBinding::loadCount() { return 0; }
QString OxlibBinding::loadError() { return QStringLiteral("oxlib is not part of this build"); }

namespace {

// Has the same name as the class in the other branch, so TimeBuffers::current() compiles unchanged
// in both builds. The text methods fail with a marker, not an empty string, and
// filetimeToSystemtime() uses "ERROR01" where the two buffer getters use "ERROR".
class OxlibTimeBuffers final : public TimeBuffers {
public:
    QString filetimeBufferGet() override { return QStringLiteral("ERROR"); }
    bool filetimeBufferSet(const QString &) override { return false; }
    QString systemtimeBufferGet() override { return QStringLiteral("ERROR"); }
    bool systemtimeBufferSet(const QString &) override { return false; }
    QString filetimeToSystemtime() override { return QStringLiteral("ERROR01"); }
    bool systemTimeToFiletime() override { return false; }
    bool filetimeToBuffer(int) override { return false; }
    bool bufferToFiletime(int) override { return false; }
    bool getFileTime(const QString &) override { return false; }
};

} // namespace

#endif

namespace {

// Holds a plain pointer and owns nothing: an installed object must outlive its time in the slot.
ServiceSlot<TimeBuffers> installedBuffers;

} // namespace

TimeBuffers &TimeBuffers::current()
{
    // Built on the first call, even when another service is installed, because the slot needs a
    // fallback to refer to.
    static OxlibTimeBuffers oxlibBuffers;
    return installedBuffers.current(oxlibBuffers);
}

// Handing back the previous service lets a caller restore it afterwards; it is nullptr when the
// default was in use.
TimeBuffers *TimeBuffers::setCurrent(TimeBuffers *buffers) { return installedBuffers.install(buffers); }

} // namespace karvo
