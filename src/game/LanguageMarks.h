#pragma once
// The language buttons on the main view show which language is on: a mark and the accent colour
// on the current one's label.
#include "platform/Scene.h"

class LanguageMarks : public platform::Component {
  public:
    platform::Label* trT = nullptr;
    platform::Label* enT = nullptr;

    void onFrame() override;
    const char* typeName() const override { return "LanguageMarks"; }
};
