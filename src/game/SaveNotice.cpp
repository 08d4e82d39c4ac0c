#include "game/SaveNotice.h"

#include <filesystem>

#include "language/Language.h"
#include "platform/Engine.h"
#include "platform/FieldVisitor.h"

namespace {

struct Words {
    const char* setAside;  // then the file's name, then setAsideEnd
    const char* setAsideEnd;
    const char* cannotSave;  // then the reason, then cannotSaveEnd
    const char* cannotSaveEnd;
    const char* lostAtQuit;  // then the reason, then lostAtQuitEnd
    const char* lostAtQuitEnd;
};

constexpr Words kWords[] = {
    {"Kayıtlı oyununuz bozulmuştu; ", " olarak saklandı ve yeni bir oyun başladı.",
     "İlerleme kaydedilemiyor: ", ". Oyun açık kaldıkça korunuyor.",
     "İlerleme kaydedilemedi: ", ". Son kayıttan sonra oynananlar kayboldu."},
    {"Your saved game was damaged; it was kept as ", " and a new game started.",
     "Progress cannot be saved: ", ". It is kept while the game stays open.",
     "Progress could not be saved: ", ". What was played since the last save is lost."},
};

const Words& wordsFor(std::int32_t dil) {
    return kWords[dil == 1 ? 1 : 0];
}

}  // namespace

std::string SaveNotice::wording(std::int32_t dil, const std::string& setAsideAs,
                                const std::string& saveProblem) {
    const auto& w = wordsFor(dil);
    // Saving that fails now matters more than a file set aside at the start.
    if (!saveProblem.empty()) return w.cannotSave + saveProblem + w.cannotSaveEnd;
    if (!setAsideAs.empty())
        return w.setAside + std::filesystem::path(setAsideAs).filename().string() + w.setAsideEnd;
    return {};
}

std::string unsavedAtQuitWording(std::int32_t dil, const std::string& saveProblem) {
    const auto& w = wordsFor(dil);
    return w.lostAtQuit + saveProblem + w.lostAtQuitEnd;
}

std::int32_t SaveNotice::language() const {
    auto* lang = peer<Language>();
    return lang ? lang->dil : 0;
}

void SaveNotice::onFrame() {
    auto& store = engine().store();
    const auto& problem = store.saveProblem();
    static const std::string none;
    const auto& aside = closed_ ? none : store.setAsideAs();
    const std::int32_t dil = language();
    if (dil == shownDil_ && problem == shownProblem_ && aside == shownAside_) return;
    shownDil_ = dil;
    shownProblem_ = problem;
    shownAside_ = aside;
    const auto words = wording(dil, aside, problem);
    if (text) text->text = words;
    if (panel) panel->shown = !words.empty();
    // Only the set-aside notice can be closed; the other passes when saving works again.
    if (closeObject) closeObject->shown = problem.empty();
}

void SaveNotice::Close() {
    closed_ = true;
}

void SaveNotice::fields(platform::FieldVisitor& v) const {
    v.field("closed", closed_);
}
