// Whether the Internet looks reachable: a network interface other than loopback is up and
// running with an address. KARVO_OXLIB_ONLINE ("1" or "0") gives the answer instead, for tests.
// Shared by oxlib and the internet stand-in library.
#pragma once

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cstdlib>
#include <cstring>

namespace karvo::oxlib {

inline bool networkReachable()
{
    if (const char *forced = std::getenv("KARVO_OXLIB_ONLINE"); forced && *forced)
        return std::strcmp(forced, "0") != 0;
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool found = false;
    for (const ifaddrs *a = list; a && !found; a = a->ifa_next) {
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING))
            continue;
        found = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    return found;
}

} // namespace karvo::oxlib
