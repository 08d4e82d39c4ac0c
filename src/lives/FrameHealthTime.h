#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"

class FrameHealthTime : public platform::Component {
public:
    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "FrameHealthTime"; }
    void fields(platform::FieldVisitor& v) const override;
};
