#pragma once
#include <vector>

#include "platform/Scene.h"
#include "quiz/Question.h"

// Holder of the Turkish bank: a process-wide list that survives scene reloads.
class Database : public platform::Component {
  public:
    using Soru = Question;
    static std::vector<Soru> sorus;

    void onCreate() override;
    const char* typeName() const override { return "Database"; }
};
