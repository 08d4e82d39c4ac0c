#include "quiz/DataEn.h"

#include "quiz/BankData.h"

std::vector<DataEn::SoruEn> DataEn::sorus;

void DataEn::onCreate() {
    // Loaded once per process, like the Turkish bank.
    if (sorus.empty()) sorus = bankdata::english();
}
