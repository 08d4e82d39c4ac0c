#pragma once
// The device's network reachability, asked of the operating system: some network when an
// interface is up with an address other than loopback, or when a default route exists.
#include <string>

#include "platform/HttpClient.h"

class SystemReachability final : public platform::NetworkReachability {
  public:
    bool reachable() const override;

    // The two questions on their own, for tests and for the routing table of another system.
    static bool hasUpInterfaceAddress();
    static bool hasDefaultRoute(const std::string& routeTablePath = "/proc/net/route");
};
