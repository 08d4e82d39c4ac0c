#include "quiz/Database.h"

#include "quiz/BankData.h"

std::vector<Database::Soru> Database::sorus;

void Database::onCreate() {
    // Loaded once per process: a scene reload must not append the table again, or every
    // question would come up twice in a pass.
    if (!sorus.empty()) return;
    const auto& table = bankdata::turkish();
    sorus.reserve(table.size());
    for (const auto& r : table)
        sorus.emplace_back(r.sahih, std::string(r.hadis), std::string(r.iCevap), std::string(r.sCevap));
}
