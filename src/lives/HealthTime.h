#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"

class HealthTime : public platform::Component {
public:
    void RestartGame();
    void Deleteall();

    void onStart() override;
    void onFrame() override;
    void onQuit() override;
    const char* typeName() const override { return "HealthTime"; }
    void fields(platform::FieldVisitor& v) const override;
};
