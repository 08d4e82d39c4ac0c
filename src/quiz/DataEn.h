#pragma once
#include <vector>

#include "platform/Scene.h"
#include "quiz/Question.h"

// Holder of the English bank: a process-wide list that survives scene reloads.
class DataEn : public platform::Component {
  public:
    using SoruEn = Question;
    static std::vector<SoruEn> sorus;

    void onCreate() override;
    const char* typeName() const override { return "DataEn"; }
};
