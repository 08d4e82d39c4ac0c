#include "game/SaveNotice.h"

#include <filesystem>

#include "language/Language.h"
#include "platform/Engine.h"
#include "platform/FieldVisitor.h"

namespace {

struct Words {
    const char* setAside;  // then the file's name, then setAsideEnd
    const char* setAsideEnd;
    const char* cannotSave;
    const char* lostAtQuit;
    const char* mended;  // then, when a copy was kept, mendedCopy, its name and mendedCopyEnd
    const char* mendedCopy;
    const char* mendedCopyEnd;
    const char* rewrittenDamaged;  // then the file's name, then rewrittenDamagedEnd
    const char* rewrittenDamagedEnd;
    const char* rewrittenRemoved;
};

// In the player's words: the storage library's own reason stays in the log.
constexpr Words kWords[] = {
    {"Kayıtlı oyununuz bozulmuştu; ", " olarak saklandı ve yeni bir oyun başladı.",
     "İlerleme şu an kaydedilemiyor. Oyun açık kaldıkça korunuyor ve yeniden denenecek.",
     "İlerleme kaydedilemedi: son kayıttan sonra oynananlar kayboldu.",
     "Kayıtlı oyununuzun bir kısmı bozulmuştu; okunabilen her şey korundu", " (dosyanın eski hâli: ", ").",
     "Kayıt dosyası artık yazılamıyordu; ", " olarak saklandı ve ilerlemeniz yeni bir dosyaya yazıldı.",
     "Kayıt dosyası oyun açıkken silinmişti; ilerlemeniz yeniden yazıldı."},
    {"Your saved game was damaged; it was kept as ", " and a new game started.",
     "Progress cannot be saved right now. It is kept while the game stays open, and saving is tried again.",
     "Progress could not be saved: what was played since the last save is lost.",
     "Part of your saved game was damaged; everything that could be read was kept",
     " (the file as it was: ", ").", "The save file could no longer be written; it was kept as ",
     " and your progress was written to a new one.",
     "The save file was removed while the game was open; your progress was written again."},
};

const Words& wordsFor(std::int32_t dil) {
    return kWords[dil == 1 ? 1 : 0];
}

}  // namespace

std::string SaveNotice::wording(std::int32_t dil, const std::string& setAsideAs,
                                const std::string& saveProblem, const platform::SaveRepair& repair) {
    const auto& w = wordsFor(dil);
#ifdef __EMSCRIPTEN__
    // In the browser a copy is a key of the page's storage, told whole.
    const auto name = [](const std::string& key) { return key; };
#else
    const auto name = [](const std::string& path) { return std::filesystem::path(path).filename().string(); };
#endif
    // Saving that fails now matters more than a file set aside at the start.
    if (!saveProblem.empty()) return w.cannotSave;
    using Kind = platform::SaveRepair::Kind;
    switch (repair.kind) {
        case Kind::None:
            break;
        case Kind::MendedAtLoad:
            return w.mended + (repair.file.empty() ? std::string(".")
                                                   : w.mendedCopy + name(repair.file) + w.mendedCopyEnd);
        case Kind::RewrittenDamaged:
            return w.rewrittenDamaged + name(repair.file) + w.rewrittenDamagedEnd;
        case Kind::RewrittenRemoved:
            return w.rewrittenRemoved;
    }
    if (!setAsideAs.empty()) return w.setAside + name(setAsideAs) + w.setAsideEnd;
    return {};
}

std::string unsavedAtQuitWording(std::int32_t dil) {
    return wordsFor(dil).lostAtQuit;
}

std::int32_t SaveNotice::language() const {
    auto* lang = peer<Language>();
    return lang ? lang->dil : 0;
}

void SaveNotice::onFrame() {
    auto& store = engine().store();
    const auto& problem = store.saveProblem();
    const auto& aside = store.setAsideAs();
    static const platform::SaveRepair noRepair;
    const auto& repair = store.lastRepair().serial > closedRepair_ ? store.lastRepair() : noRepair;
    const std::int32_t dil = language();
    if (dil == shownDil_ && problem == shownProblem_ && aside == shownAside_ && closed_ == shownClosed_ &&
        repair.serial == shownRepair_)
        return;
    // Saving that fails anew (after it worked, or for another reason) is told afresh.
    if (problem != shownProblem_) problemClosed_ = false;
    shownDil_ = dil;
    shownProblem_ = problem;
    shownAside_ = aside;
    shownClosed_ = closed_;
    shownRepair_ = repair.serial;
    const bool failing = !problem.empty();
    const auto words =
        wording(dil, closed_ ? std::string() : aside, problemClosed_ ? std::string() : problem, repair);
    if (text) text->text = words;
    if (panel) panel->shown = !words.empty() && !(failing && problemClosed_);
}

void SaveNotice::Close() {
    // It stays closed until the situation changes: a failing save closes for as long as it fails
    // for the same reason, a set-aside save for good.
    if (!engine().store().saveProblem().empty()) {
        problemClosed_ = true;
    } else {
        // Closed on a repair, it stays closed on the set-aside save that repair covered.
        closed_ = true;
        closedRepair_ = engine().store().lastRepair().serial;
    }
    shownDil_ = -1;  // worded again at the next frame
    if (panel) panel->shown = false;
}

void SaveNotice::fields(platform::FieldVisitor& v) const {
    v.field("closed", closed_);
    v.field("problemClosed", problemClosed_);
}
