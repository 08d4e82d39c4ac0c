#pragma once
// The engine's JSON reader over nlohmann-json.
#include "platform/JsonReader.h"

class JsonTextReader final : public platform::JsonReader {
  public:
    std::optional<std::string> textField(std::string_view json, std::string_view key) const override;
};
