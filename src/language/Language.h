#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"

class Language : public platform::Component {
public:
    std::int32_t dil = 0;
    std::vector<platform::Label*> dilDegiskenleri;

    void eng();
    void trk();

    void onCreate() override;
    void onFrame() override;
    void onAfterFrame() override;
    const char* typeName() const override { return "Language"; }
    void fields(platform::FieldVisitor& v) const override;
};
