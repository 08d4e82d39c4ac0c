#include "language/Language.h"

#include "keys/SavedKeys.h"
#include "platform/Engine.h"
#include "platform/NumberText.h"
#include "quiz/Soru.h"

namespace {
// Numbers on screen are written as the player's language writes them: 24,5 in Turkish, 24.5 in
// English.
void useLanguageNumbers(std::int32_t dil) {
    platform::numtext::useDecimalSeparator(dil == 1 ? '.' : ',');
}
}  // namespace

void Language::onCreate() {
    dil = engine().store().getInt(keys::kDil, 0);
    useLanguageNumbers(dil);
}

void Language::onFrame() {
    useLanguageNumbers(dil);
    if (dil == 0) showTexts(tr);
    if (dil == 1) showTexts(en);
}

void Language::showTexts(const std::vector<std::string>& table) {
    // A label with no text in the table keeps what it shows rather than reading past the table.
    for (std::size_t k = 0; k < dilDegiskenleri.size() && k < table.size(); ++k) {
        // Compared first: only a label that shows something else is written.
        if (dilDegiskenleri[k] && dilDegiskenleri[k]->text != table[k]) dilDegiskenleri[k]->text = table[k];
    }
}

void Language::onAfterFrame() {
    engine().store().setInt(keys::kDil, dil);
}

void Language::eng() {
    dil = 1;
    useLanguageNumbers(dil);
    freshPool();
}

void Language::trk() {
    dil = 0;
    useLanguageNumbers(dil);
    freshPool();
}

void Language::freshPool() {
    auto* soru = peer<Soru>();
    const auto* bank = pools::bank(dil);
    if (!soru || !bank) return;
    soru->list.clear();
    soru->listFalse.clear();
    pools::appendWholeBank(soru->list, *bank);
    auto& store = engine().store();
    pools::save(store, keys::kList, soru->list);
    // Saved emptied too: left in the store, the old wrong answers would come back after a restart
    // as positions of the other bank.
    pools::save(store, keys::kListF, soru->listFalse);
    soru->poolsReplaced = true;
}

void Language::fields(platform::FieldVisitor& v) const {
    v.field("dil", dil);
}
