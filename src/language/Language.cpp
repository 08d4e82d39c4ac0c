#include "language/Language.h"

#include "events/LanguageChosen.h"
#include "keys/SavedKeys.h"
#include "platform/Engine.h"
#include "platform/NumberText.h"
#include "quiz/Round.h"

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
    choose(1);
}

void Language::trk() {
    choose(0);
}

// A choice starts a fresh pass of that language's bank, even when it is the language already on.
void Language::choose(std::int32_t language) {
    dil = language;
    useLanguageNumbers(dil);
    // Stored with the pool at once: the first run's end, flushed in the same click, must never
    // reach the file without the language it ends on.
    engine().store().setInt(keys::kDil, dil);
    if (auto* round = peer<Round>()) round->switchBank(dil);
    engine().signal<events::LanguageChosen>().emit({dil});
}

void Language::fields(platform::FieldVisitor& v) const {
    v.field("dil", dil);
}
