#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "quiz/Question.h"

// The question on show: its text and its two answers on their labels. The Round draws it and
// owns the pools; the fields here show what the Round holds, for the dump and for whoever reads
// the question on show, and only the Round writes them.
class Soru : public platform::Component {
  public:
    bool sahih = false;  // true: the second answer is right
    std::string hadis;
    platform::Label* hadisT = nullptr;
    bool girdi = false;      // true only while the pool has just been rebuilt from the wrong answers
    std::int32_t index = 0;  // index within the pool of the entry last drawn
    std::int32_t i = 0;      // position in the bank of the question on show
    std::string iCevap;
    platform::Label* iCevapT = nullptr;
    std::string sCevap;
    platform::Label* sCevapT = nullptr;
    std::vector<std::int32_t> list;       // question pool
    std::vector<std::int32_t> listFalse;  // wrong-answer pool

    // Bound to the start and next buttons: the Round draws the next question.
    void yeniSoru();
    // A new pass through the whole bank, drawn from at once.
    void tekrar();

    // Called by the Round only.
    void showQuestion(const Question& record);
    void showPools(const std::vector<std::int32_t>& pool, const std::vector<std::int32_t>& wrong,
                   bool askingWrong, std::int32_t drawnIndex, std::int32_t position);

    const char* typeName() const override { return "Soru"; }
    void fields(platform::FieldVisitor& v) const override;
};
