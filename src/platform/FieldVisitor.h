#pragma once
// How a component shows its plain public fields to the driver's dump, without reflection.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;
    virtual void field(std::string_view name, bool value) = 0;
    virtual void field(std::string_view name, std::int32_t value) = 0;
    virtual void field(std::string_view name, float value) = 0;
    virtual void field(std::string_view name, double value) = 0;
    virtual void field(std::string_view name, const std::string& value) = 0;
    virtual void field(std::string_view name, const std::vector<std::int32_t>& value) = 0;
    virtual void field(std::string_view name, const std::vector<float>& value) = 0;
    void field(std::string_view name, const char* value) { field(name, std::string(value)); }
};

}  // namespace platform
