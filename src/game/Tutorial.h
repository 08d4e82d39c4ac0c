#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"

class Tutorial : public platform::Component {
  public:
    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "Tutorial"; }
    void fields(platform::FieldVisitor& v) const override;
};
