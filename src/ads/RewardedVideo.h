#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"

class RewardedVideo : public platform::Component {
public:
    void ShowAds();

    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "RewardedVideo"; }
    void fields(platform::FieldVisitor& v) const override;
};
