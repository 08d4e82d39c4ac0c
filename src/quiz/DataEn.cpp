#include "quiz/DataEn.h"

#include "quiz/BankData.h"

std::vector<DataEn::SoruEn> DataEn::sorus;

void DataEn::onCreate() {
    // Loaded once per process, like the Turkish bank.
    if (!sorus.empty()) return;
    const auto& table = bankdata::english();
    sorus.reserve(table.size());
    for (const auto& r : table)
        sorus.emplace_back(r.sahih, std::string(r.hadis), std::string(r.iCevap), std::string(r.sCevap));
}
