#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "quiz/Question.h"

// The question picker: draws positions from the question pool of the current language, shows
// the drawn record, and keeps the question pool and the wrong-answer pool in the store.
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
    // The language switch replaced both pools after the question on show was drawn: `index` and
    // `i` name nothing in them, so its answer is scored but leaves the pools as they are.
    bool poolsReplaced = false;

    void yeniSoru();
    void tekrar();
    void eng();
    void trk();

    void onStart() override;
    const char* typeName() const override { return "Soru"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    std::int32_t language() const;
    void showAt(const std::vector<Question>* bank);
};

namespace pools {

// A pool is saved whole: its count under `key`, then entry k under `key` followed by k.
void save(platform::PreferenceStore& store, std::string_view key, const std::vector<std::int32_t>& pool);

// The bank of language `dil` (0 Turkish, 1 English); null for any other language, of which
// nothing is ever shown.
const std::vector<Question>* bank(std::int32_t dil);

// Appends every position of `bank` to `pool`, in ascending order.
void appendWholeBank(std::vector<std::int32_t>& pool, const std::vector<Question>& bank);

}  // namespace pools
