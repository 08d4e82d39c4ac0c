#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PreferenceStore.h"
#include "platform/Scene.h"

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

    void yeniSoru();
    void tekrar();
    void eng();
    void trk();

    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "Soru"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    std::int32_t language() const;
};

namespace pools {

// A pool is saved whole: its count under `key`, then entry k under `key` followed by k.
void save(platform::PreferenceStore& store, std::string_view key, const std::vector<std::int32_t>& pool);

// Records in the bank of language `dil` (0 Turkish, 1 English); -1 for any other language.
std::int32_t bankSize(std::int32_t dil);

}  // namespace pools
