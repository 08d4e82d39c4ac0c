#include "quiz/Soru.h"

#include <string>

#include "keys/SavedKeys.h"
#include "language/Language.h"
#include "platform/Engine.h"
#include "progress/Score.h"
#include "quiz/Buttons.h"
#include "quiz/DataEn.h"
#include "quiz/Database.h"
#include "quiz/Timer.h"

namespace pools {

void save(platform::PreferenceStore& store, std::string_view key, const std::vector<std::int32_t>& pool) {
    const std::string base(key);
    store.setInt(base, static_cast<std::int32_t>(pool.size()));
    for (std::size_t k = 0; k < pool.size(); ++k) store.setInt(base + std::to_string(k), pool[k]);
}

const std::vector<Question>* bank(std::int32_t dil) {
    if (dil == 0) return &Database::sorus;
    if (dil == 1) return &DataEn::sorus;
    return nullptr;
}

void appendWholeBank(std::vector<std::int32_t>& pool, const std::vector<Question>& bank) {
    const auto n = static_cast<std::int32_t>(bank.size());
    pool.reserve(pool.size() + bank.size());
    for (std::int32_t p = 0; p < n; ++p) pool.push_back(p);
}

}  // namespace pools

namespace {

// Keeps only the entries that name a record of the bank. A pool saved in the other language,
// or a damaged store, must never make a draw read outside the bank. Returns whether any went.
bool dropOutsideBank(std::vector<std::int32_t>& pool, const std::vector<Question>* bank) {
    if (!bank) return false;  // no bank for this language: nothing is ever shown from it
    const auto n = static_cast<std::int32_t>(bank->size());
    return std::erase_if(pool, [n](std::int32_t p) { return p < 0 || p >= n; }) > 0;
}

}  // namespace

std::int32_t Soru::language() const {
    auto* lang = peer<Language>();
    return lang ? lang->dil : 0;
}

void Soru::onStart() {
    auto& store = engine().store();

    if (store.getInt(keys::kList) != 0) {
        for (std::int32_t k = 0; k < store.getInt(keys::kList); ++k) {
            list.push_back(store.getInt(std::string(keys::kList) + std::to_string(k)));
        }
        dropOutsideBank(list, pools::bank(language()));
        pools::save(store, keys::kList, list);
    }

    if (store.getInt(keys::kListF) > 0) {
        for (std::int32_t k = 0; k < store.getInt(keys::kListF); ++k) {
            listFalse.push_back(store.getInt(std::string(keys::kListF) + std::to_string(k)));
        }
        if (dropOutsideBank(listFalse, pools::bank(language()))) pools::save(store, keys::kListF, listFalse);
    }

    if (store.getInt(keys::kList) != 0 || store.getInt(keys::kListF) != 0) return;

    if (const auto* bank = pools::bank(language())) {
        pools::appendWholeBank(list, *bank);
        pools::save(store, keys::kList, list);
    }
}

void Soru::yeniSoru() {
    auto& store = engine().store();

    if (!list.empty()) {
        if (girdi) {
            listFalse.clear();
            pools::save(store, keys::kListF, listFalse);
            girdi = false;
        }
        // The upper bound leaves out the last entry while two or more remain.
        const std::int32_t r = engine().random().range(0, static_cast<std::int32_t>(list.size()) - 1);
        index = r;
        i = list[static_cast<std::size_t>(r)];
        poolsReplaced = false;

        // A position left over from the other language (a wrong answer given across a language
        // switch) would read outside this bank: it leaves the pool and the draw is made again.
        const auto* bank = pools::bank(language());
        if (bank && (i < 0 || i >= static_cast<std::int32_t>(bank->size()))) {
            list.erase(list.begin() + r);
            pools::save(store, keys::kList, list);
            yeniSoru();
            return;
        }

        showAt(bank);
        return;
    }

    if (!listFalse.empty()) {
        girdi = true;
        list = std::vector<std::int32_t>(listFalse.begin(), listFalse.end());
        pools::save(store, keys::kList, list);
        yeniSoru();
        return;
    }

    // Both pools are dry: a new pass through the whole bank.
    if (auto* t = peer<Timer>()) t->currentTime = t->startingTime;
    list.clear();
    listFalse.clear();
    pools::save(store, keys::kList, list);
    pools::save(store, keys::kListF, listFalse);
    tekrar();
}

void Soru::tekrar() {
    const auto* bank = pools::bank(language());
    if (!bank) return;
    pools::appendWholeBank(list, *bank);
    pools::save(engine().store(), keys::kList, list);
    // An empty bank would start new passes without end.
    if (!list.empty()) yeniSoru();
}

namespace {

void showRecord(Soru& soru, const Question& r) {
    soru.sahih = r.sahih;
    soru.hadis = r.hadis;
    soru.iCevap = r.iCevap;
    soru.sCevap = r.sCevap;
    if (soru.hadisT) soru.hadisT->text = soru.hadis;
    if (soru.iCevapT) soru.iCevapT->text = soru.iCevap;
    if (soru.sCevapT) soru.sCevapT->text = soru.sCevap;

    auto* buttons = soru.peer<Buttons>();
    auto* score = soru.peer<Score>();
    if (buttons && buttons->panel) buttons->panel->shown = false;
    if (score && score->popScoreT) score->popScoreT->enabled = false;
    if (buttons && buttons->ilkPanel) buttons->ilkPanel->shown = false;
    if (buttons && buttons->timer) buttons->timer->shown = true;
}

}  // namespace

void Soru::eng() {
    showAt(pools::bank(1));
}

void Soru::trk() {
    showAt(pools::bank(0));
}

void Soru::showAt(const std::vector<Question>* bank) {
    if (!bank || i < 0 || static_cast<std::size_t>(i) >= bank->size()) return;
    showRecord(*this, (*bank)[static_cast<std::size_t>(i)]);
}

void Soru::fields(platform::FieldVisitor& v) const {
    v.field("sahih", sahih);
    v.field("hadis", hadis);
    v.field("girdi", girdi);
    v.field("index", index);
    v.field("i", i);
    v.field("iCevap", iCevap);
    v.field("sCevap", sCevap);
    v.field("list", list);
    v.field("listFalse", listFalse);
}
