#pragma once
// Reading the replies of web services as JSON, as the engine offers it to the game. The parser
// lives with the services (src/services/JsonTextReader); the game sees plain strings.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class JsonReader {
  public:
    virtual ~JsonReader() = default;
    // The text value under `key` at the top of a JSON object, or nothing when the text is not
    // JSON, not an object, lacks the key or holds something other than a text there.
    virtual std::optional<std::string> textField(std::string_view json, std::string_view key) const = 0;
};

// For an engine given no reader: nothing reads as JSON, so callers take their fallback.
class NoJsonReader final : public JsonReader {
  public:
    std::optional<std::string> textField(std::string_view, std::string_view) const override {
        return std::nullopt;
    }
};

}  // namespace platform
