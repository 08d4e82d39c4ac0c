#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"

class Timer : public platform::Component {
public:
    float currentTime = 0;
    float startingTime = 25;

    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "Timer"; }
    void fields(platform::FieldVisitor& v) const override;
};
