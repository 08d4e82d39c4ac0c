#include "quiz/Round.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "events/RoundStarted.h"
#include "keys/SavedKeys.h"
#include "platform/Engine.h"
#include "quiz/Buttons.h"
#include "quiz/DataEn.h"
#include "quiz/Database.h"
#include "quiz/Soru.h"
#include "quiz/Timer.h"

namespace pools {

namespace {
// Entry k's key, `key` followed by k, written into `room`.
std::string_view entryKey(std::string_view key, std::size_t k, std::array<char, 40>& room) {
    const std::size_t n = std::min(key.size(), room.size() - 20);
    std::copy_n(key.data(), n, room.data());
    const auto end = std::to_chars(room.data() + n, room.data() + room.size(), k).ptr;
    return {room.data(), static_cast<std::size_t>(end - room.data())};
}
}  // namespace

void save(platform::PreferenceStore& store, std::string_view key, const std::vector<std::int32_t>& pool) {
    std::array<char, 40> room{};
    store.setInt(key, static_cast<std::int32_t>(pool.size()));
    for (std::size_t k = 0; k < pool.size(); ++k) store.setInt(entryKey(key, k, room), pool[k]);
}

bool removeAt(std::vector<std::int32_t>& pool, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= pool.size()) return false;
    pool[static_cast<std::size_t>(index)] = pool.back();
    pool.pop_back();
    return true;
}

void saveRemoved(platform::PreferenceStore& store, std::string_view key,
                 const std::vector<std::int32_t>& pool, std::int32_t index) {
    std::array<char, 40> room{};
    store.setInt(key, static_cast<std::int32_t>(pool.size()));
    if (index >= 0 && static_cast<std::size_t>(index) < pool.size())
        store.setInt(entryKey(key, static_cast<std::size_t>(index), room),
                     pool[static_cast<std::size_t>(index)]);
    store.deleteKey(entryKey(key, pool.size(), room));
}

void saveAppended(platform::PreferenceStore& store, std::string_view key,
                  const std::vector<std::int32_t>& pool) {
    std::array<char, 40> room{};
    store.setInt(key, static_cast<std::int32_t>(pool.size()));
    if (!pool.empty()) store.setInt(entryKey(key, pool.size() - 1, room), pool.back());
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

Round::Pool storedPool(const platform::PreferenceStore& store, const char* key) {
    Round::Pool pool;
    for (std::int32_t k = 0; k < store.getInt(key); ++k)
        pool.push_back(store.getInt(key + std::to_string(k)));
    return pool;
}

void show(platform::GameObject* o, bool shown) {
    if (o) o->shown = shown;
}

}  // namespace

// ---------------------------------------------------------------- set-up and frame

void Round::onStart() {
    auto& store = engine().store();
    // The language chosen last; Language reads the same key.
    bank_ = store.getInt(keys::kDil, 0);
    listSavedAtWipe_ = wrongSavedAtWipe_ = store.wipes();

    // Saved again only when reading dropped something: a start costs no write of the whole pool.
    if (store.getInt(keys::kList) != 0) {
        list_ = storedPool(store, keys::kList);
        if (dropOutsideBank(list_, pools::bank(bank_))) savePools(true, false);
    }
    if (store.getInt(keys::kListF) > 0) {
        listFalse_ = storedPool(store, keys::kListF);
        if (dropOutsideBank(listFalse_, pools::bank(bank_))) savePools(false, true);
    }

    if (store.getInt(keys::kList) == 0 && store.getInt(keys::kListF) == 0) {
        if (const auto* b = pools::bank(bank_)) {
            pools::appendWholeBank(list_, *b);
            savePools(true, false);
        }
    }
    savePools(false, false);
}

void Round::onFrame() {
    if (!chosen_) return;
    const events::Answer answer = *chosen_;
    chosen_.reset();
    auto* countdown = peer<Timer>();
    if (!countdown || !counting()) return;

    // The answer is worth the seconds left now, not at the click.
    const float secondsLeft = countdown->currentTime;
    countdown->currentTime = countdown->startingTime;
    const bool right = (answer == events::Answer::second) == secondIsRight_;
    // Pools replaced under the question on show (index_ -1) are left as they are. The answered
    // entry leaves the pool by the last one taking its place, so an answer writes a few keys
    // whatever the pool's size; the draw picks any place alike, so the order is no part of it.
    if (right) {
        if (pools::removeAt(list_, index_)) saveRemoved(index_);
    } else if (index_ >= 0) {
        listFalse_.push_back(position_);
        saveAppendedWrong();
        if (pools::removeAt(list_, index_)) saveRemoved(index_);
    }
    savePools(false, false);
    showResult();
    end({right ? events::Outcome::right : events::Outcome::wrong, secondsLeft, answer, drawnBank_,
         position_});
}

void Round::timeUp() {
    chosen_.reset();
    showResult();
    end({events::Outcome::timeUp, 0, events::Answer::none, drawnBank_, position_});
}

void Round::end(const events::RoundEnded& e) {
    engine().signal<events::RoundEnded>().emit(e);
}

bool Round::counting() const {
    auto* buttons = peer<Buttons>();
    return buttons && buttons->timer && buttons->timer->shown;
}

void Round::choose(events::Answer answer) {
    chosen_ = answer;
}

// ---------------------------------------------------------------- drawing

void Round::next() {
    if (!list_.empty()) {
        if (askingWrong_) {
            listFalse_.clear();
            askingWrong_ = false;
            savePools(false, true);
        }
        // The upper bound leaves out the last entry while two or more remain.
        draw(engine().random().range(0, static_cast<std::int32_t>(list_.size()) - 1));
        return;
    }

    if (!listFalse_.empty()) {
        askingWrong_ = true;
        list_ = listFalse_;
        savePools(true, false);
        next();
        return;
    }

    // Both pools are dry: a new pass through the whole bank.
    if (auto* t = peer<Timer>()) t->currentTime = t->startingTime;
    list_.clear();
    listFalse_.clear();
    savePools(true, true);
    newPass();
}

void Round::drawAt(std::int32_t index) {
    if (index >= 0 && static_cast<std::size_t>(index) < list_.size()) draw(index);
}

void Round::draw(std::int32_t r) {
    index_ = r;
    position_ = list_[static_cast<std::size_t>(r)];
    drawnBank_ = bank_;

    // A position left over from the other language (a wrong answer given across a language
    // switch) would read outside this bank: it leaves the pool and the draw is made again.
    const auto* b = pools::bank(bank_);
    if (b && (position_ < 0 || position_ >= static_cast<std::int32_t>(b->size()))) {
        if (pools::removeAt(list_, r)) saveRemoved(r);
        savePools(false, false);
        next();
        return;
    }
    savePools(false, false);
    showDrawn(b);
}

void Round::newPass() {
    const auto* b = pools::bank(bank_);
    if (!b) return;
    pools::appendWholeBank(list_, *b);
    savePools(true, false);
    // An empty bank would start new passes without end.
    if (!list_.empty()) next();
}

void Round::switchBank(std::int32_t bank) {
    bank_ = bank;
    const auto* b = pools::bank(bank);
    if (!b) return;
    list_.clear();
    listFalse_.clear();
    pools::appendWholeBank(list_, *b);
    // Saved emptied too: left in the store, the old wrong answers would come back after a restart
    // as positions of the other bank.
    index_ = -1;
    savePools(true, true);
}

void Round::replacePools(Pool list, Pool wrong) {
    list_ = std::move(list);
    listFalse_ = std::move(wrong);
    savePools(false, false);
}

// ---------------------------------------------------------------- what shows

// The question pool after removeAt(index): the few keys that changed, or all of it when the
// store was wiped since it was last saved whole (the reset button wipes it under the round).
void Round::saveRemoved(std::int32_t index) {
    auto& store = engine().store();
    if (store.wipes() != listSavedAtWipe_) return savePools(true, false);
    pools::saveRemoved(store, keys::kList, list_, index);
}

// The wrong-answer pool after one entry was appended, in the same way.
void Round::saveAppendedWrong() {
    auto& store = engine().store();
    if (store.wipes() != wrongSavedAtWipe_) return savePools(false, true);
    pools::saveAppended(store, keys::kListF, listFalse_);
}

// Saves the pools named whole, and shows all of them in Soru's fields.
void Round::savePools(bool list, bool wrong) {
    auto& store = engine().store();
    if (list) {
        pools::save(store, keys::kList, list_);
        listSavedAtWipe_ = store.wipes();
    }
    if (wrong) {
        pools::save(store, keys::kListF, listFalse_);
        wrongSavedAtWipe_ = store.wipes();
    }
    if (auto* soru = peer<Soru>()) soru->showPools(list_, listFalse_, askingWrong_, index_, position_);
}

void Round::showDrawn(const std::vector<Question>* b) {
    if (!b || position_ < 0 || static_cast<std::size_t>(position_) >= b->size()) return;
    const Question& record = (*b)[static_cast<std::size_t>(position_)];
    secondIsRight_ = record.sahih;
    if (auto* soru = peer<Soru>()) soru->showQuestion(record);
    auto* buttons = peer<Buttons>();
    if (buttons) {
        show(buttons->panel, false);
        show(buttons->ilkPanel, false);
        show(buttons->timer, true);
    }
    if (auto* countdown = peer<Timer>()) countdown->restart();
    engine().signal<events::RoundStarted>().emit({drawnBank_, position_});
}

void Round::showResult() {
    if (auto* buttons = peer<Buttons>()) {
        show(buttons->panel, true);
        show(buttons->timer, false);
    }
}

void Round::fields(platform::FieldVisitor& v) const {
    v.field("bank", bank_);
}
