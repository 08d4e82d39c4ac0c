#pragma once
// One record of a question bank: the question, its two answers, and which of them is right.
// Both banks, the table parser and the picker share this one type.
#include <string>
#include <utility>

struct Question {
    bool sahih = false;  // true: the second answer (sCevap) is right; false: the first (iCevap)
    std::string hadis;   // the question text
    std::string iCevap;  // the first answer
    std::string sCevap;  // the second answer

    Question() = default;
    Question(bool sahih_, std::string hadis_, std::string iCevap_, std::string sCevap_)
        : sahih(sahih_), hadis(std::move(hadis_)), iCevap(std::move(iCevap_)), sCevap(std::move(sCevap_)) {}
};
