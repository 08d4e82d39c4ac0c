#include "quiz/Database.h"

#include "quiz/BankData.h"

std::vector<Database::Soru> Database::sorus;

void Database::onCreate() {
    // Loaded once per process: a scene reload must not append the table again, or every
    // question would come up twice in a pass.
    if (sorus.empty()) sorus = bankdata::turkish();
}
