#pragma once
// The question round, owned once: the question pool and the wrong-answer pool of the current
// bank, the question drawn from them, the answer the player chose and what it is worth. Nothing
// else writes the pools or their saved keys ("list", "listF" and their entries).
//
// Who tells what:
// - the start and next buttons call next() (through Soru.yeniSoru), the answer buttons choose()
//   (through Buttons.dogru / Buttons.yanlis), the countdown timeUp(), the language switchBank();
// - it tells events::RoundStarted when a question is drawn and shown, and events::RoundEnded once
//   per question: in its frame step after the player chose (worth the seconds left then), or when
//   the countdown ran out. Score, the lives, Stats, Sound, Verdict and InterAds hear the end.
// Soru shows what it drew, and mirrors the pools in its fields for the dump; Buttons holds the
// panels it switches between.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "events/RoundEnded.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "quiz/Question.h"

class Round : public platform::Component {
  public:
    using Pool = std::vector<std::int32_t>;

    // The player's answer to the question on show, scored at the next frame step; a second
    // choice before it replaces the first. Outside a running countdown it counts for nothing.
    void choose(events::Answer answer);
    // The next question: from the pool, else the wrong answers asked again, else a new pass.
    void next();
    // Appends the whole bank to the pool and draws (a new pass).
    void newPass();
    // Another language's bank: both pools start afresh with all of it. The question on show,
    // drawn from the old pools, is still scored but leaves the new ones as they are.
    void switchBank(std::int32_t bank);
    // The countdown ran out on the question on show.
    void timeUp();
    // Both pools as a saved game holds them, not saved (tests and benchmarks set a state).
    void replacePools(Pool list, Pool wrong);
    // Draws the pool's entry at `index` as a random draw would have (tests and benchmarks pick it).
    void drawAt(std::int32_t index);

    std::int32_t bank() const { return bank_; }
    const Pool& pool() const { return list_; }
    const Pool& wrongPool() const { return listFalse_; }
    // A question is on show and its countdown runs.
    bool counting() const;

    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "Round"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    void draw(std::int32_t index);
    void savePools(bool list, bool wrong);
    void saveRemoved(std::int32_t index);
    void saveAppendedWrong();
    void showDrawn(const std::vector<Question>* bank);
    void showResult();
    void end(const events::RoundEnded& e);

    std::int32_t bank_ = 0;     // 0 Turkish, 1 English
    Pool list_;                 // question pool: positions in the bank
    Pool listFalse_;            // wrong-answer pool
    bool askingWrong_ = false;  // the pool was just rebuilt from the wrong answers ("girdi")
    // The store's wipe count when each pool was last saved whole: saved in parts only after.
    std::uint64_t listSavedAtWipe_ = 0, wrongSavedAtWipe_ = 0;

    // The question drawn last.
    std::int32_t index_ = 0;     // its index in the pool, -1 once the pools were replaced under it
    std::int32_t position_ = 0;  // its position in the bank
    std::int32_t drawnBank_ = 0;
    bool secondIsRight_ = false;
    std::optional<events::Answer> chosen_;
};

namespace pools {

// A pool is saved as its count under `key`, then entry k under `key` followed by k.
void save(platform::PreferenceStore& store, std::string_view key, const std::vector<std::int32_t>& pool);
// Removes entry `index`: the last entry takes its place, so an answer moves one entry whatever
// the pool's size. False, and nothing changed, when `index` lies outside the pool.
bool removeAt(std::vector<std::int32_t>& pool, std::int32_t index);
// Saves what removeAt(pool, index) changed: the count, the entry now at `index` and the old last
// entry's key, gone. Three keys at most, with no text built on the heap.
void saveRemoved(platform::PreferenceStore& store, std::string_view key,
                 const std::vector<std::int32_t>& pool, std::int32_t index);
// Saves one entry appended to the pool: the count and that entry.
void saveAppended(platform::PreferenceStore& store, std::string_view key,
                  const std::vector<std::int32_t>& pool);

// The bank of language `dil` (0 Turkish, 1 English); null for any other language, of which
// nothing is ever shown.
const std::vector<Question>* bank(std::int32_t dil);

// Appends every position of `bank` to `pool`, in ascending order.
void appendWholeBank(std::vector<std::int32_t>& pool, const std::vector<Question>& bank);

}  // namespace pools
