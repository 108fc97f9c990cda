// The internet family's error-code rule.
#include "update/wininetbase.h"

#include "update/wininet/wininet.h"

namespace karvo::wininet {

void wininetbase::lasterrorcode_assign(int value)
{
    storeLasterrorcode(value > 0 ? WININET_ERROR_BASE + value : value);
}

} // namespace karvo::wininet
