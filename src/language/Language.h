#pragma once
// The interface language: Turkish (dil 0) or English (dil 1). Every frame the language labels
// show the chosen table's texts, and after every frame the choice is stored (the engine then
// flushes the store).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"

class Language : public platform::Component {
  public:
    std::vector<std::string> tr;  // Turkish text of label k at entry k
    std::vector<std::string> en;  // English text of label k at entry k
    std::int32_t dil = 0;
    std::vector<platform::Label*> dilDegiskenleri;

    void eng();
    void trk();

    void onCreate() override;
    void onFrame() override;
    void onAfterFrame() override;
    const char* typeName() const override { return "Language"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    void showTexts(const std::vector<std::string>& table);
    void choose(std::int32_t language);
};
