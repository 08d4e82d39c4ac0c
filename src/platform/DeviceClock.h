#pragma once
#include "platform/DateTime.h"

namespace platform {

// The device's local clock. The window reads the system; the headless driver and tests move a
// virtual one.
class DeviceClock {
  public:
    virtual ~DeviceClock() = default;
    virtual DateTime now() const = 0;
};

class SystemDeviceClock final : public DeviceClock {
  public:
    DateTime now() const override { return DateTime::systemNow(); }
};

class VirtualDeviceClock final : public DeviceClock {
  public:
    explicit VirtualDeviceClock(DateTime start) : now_(start) {}
    DateTime now() const override { return now_; }
    void advance(double seconds) { now_ = now_.addSeconds(seconds); }
    void set(DateTime t) { now_ = t; }

  private:
    DateTime now_;
};

}  // namespace platform
