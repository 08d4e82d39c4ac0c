#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"

class Ranks : public platform::Component {
public:
    platform::Image* rankImage = nullptr;
    platform::Label* rankText = nullptr;

    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "Ranks"; }
    void fields(platform::FieldVisitor& v) const override;
};
