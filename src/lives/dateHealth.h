#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"

class dateHealth : public platform::Component {
public:
    std::int32_t health = 0;
    std::int32_t healthP = 0;
    std::int32_t healthMax = 0;

    void YeniBitir();
    void HealthMaxU();
    void HealthMaxD();
    void Deleteall();

    void onStart() override;
    void onFrame() override;
    void onQuit() override;
    const char* typeName() const override { return "dateHealth"; }
    void fields(platform::FieldVisitor& v) const override;
};
