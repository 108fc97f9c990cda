// What start-up does not load: the HTTP stack (loaded by the first internet call), CUPS (loaded
// when the printer list is first read), which between them bring some thirty libraries along, and
// libcrypto (loaded when an update's first signature is checked).
#include "tests/statement/runningprogram.h"

#include <dlfcn.h>

#include <cstdlib>

namespace karvo::test {
namespace {

bool inProcess(std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (void *handle = dlopen(name, RTLD_NOW | RTLD_NOLOAD)) {
            dlclose(handle);
            return true;
        }
    return false;
}

class StartupLibrariesTest : public RunningProgramTest {};

TEST_F(StartupLibrariesTest, NeitherTheHttpStackNorCupsComesWithStartUpOrANewStatement)
{
    // In a process of its own, which no other test has used to print or to go online.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (!newStatement())
                std::exit(1);
            std::exit(inProcess({"libcurl.so.4", "libcurl.so"})       ? 2
                      : inProcess({"libcups.so.2", "libcups.so"})     ? 3
                      : inProcess({"libcrypto.so.3", "libcrypto.so"}) ? 4
                                                                      : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace karvo::test
