#pragma once
// The rank badge and rank name on the main view, picked from the stored achievement total.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"

class Ranks : public platform::Component {
  public:
    platform::Image* rankImage = nullptr;
    float rankBasari = 0;
    std::int32_t rank = 0;
    platform::Label* rankText = nullptr;
    // Badge pictures, by sprite name.
    std::string zombi;
    std::string bronz;
    std::string silver;
    std::string gold;
    std::string platin;
    std::string elmas;
    std::string dahi;

    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "Ranks"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    void apply(const std::string& badge, std::size_t label, platform::Color color);
};
