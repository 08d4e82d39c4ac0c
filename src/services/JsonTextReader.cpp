#include "services/JsonTextReader.h"

#include <nlohmann/json.hpp>

std::optional<std::string> JsonTextReader::textField(std::string_view json, std::string_view key) const {
    // No exceptions: a reply that does not parse is simply no value.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}
