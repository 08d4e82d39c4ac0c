#include "services/SystemReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <fstream>
#include <sstream>

bool SystemReachability::reachable() const {
    return hasUpInterfaceAddress() || hasDefaultRoute();
}

bool SystemReachability::hasUpInterfaceAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
        const int family = i->ifa_addr->sa_family;
        if (family == AF_INET) {
            const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
            // 127.0.0.0/8 is loopback whatever interface carries it.
            found = (ntohl(a->sin_addr.s_addr) >> 24) != 127;
        } else if (family == AF_INET6) {
            const auto* a = reinterpret_cast<const sockaddr_in6*>(i->ifa_addr);
            // A link-local address alone reaches no further than the cable.
            found = !IN6_IS_ADDR_LOOPBACK(&a->sin6_addr) && !IN6_IS_ADDR_LINKLOCAL(&a->sin6_addr);
        }
    }
    freeifaddrs(list);
    return found;
}

bool SystemReachability::hasDefaultRoute(const std::string& routeTablePath) {
    std::ifstream in(routeTablePath);
    std::string line;
    if (!std::getline(in, line)) return false;  // the header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        if (!(fields >> iface >> destination >> gateway >> flags)) continue;
        // Flags are hex: 0x1 is RTF_UP. A destination of 0 is the default route.
        unsigned long f = 0;
        try {
            f = std::stoul(flags, nullptr, 16);
        } catch (...) {
            continue;
        }
        if (destination == "00000000" && (f & 0x1) && iface != "lo") return true;
    }
    return false;
}
