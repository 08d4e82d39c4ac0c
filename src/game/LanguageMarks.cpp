#include "game/LanguageMarks.h"

#include "language/Language.h"

namespace {

constexpr platform::Color kOn = platform::rgb255(255, 181, 71);

void mark(platform::Label* label, const char* name, bool on) {
    if (!label) return;
    label->text = on ? std::string("\u2713 ") + name : std::string(name);
    label->color = on ? kOn : platform::kWhite;
}

}  // namespace

void LanguageMarks::onFrame() {
    auto* language = peer<Language>();
    const bool english = language && language->dil == 1;
    mark(trT, "TR", !english);
    mark(enT, "EN", english);
}
