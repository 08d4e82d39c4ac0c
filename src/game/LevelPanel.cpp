#include "game/LevelPanel.h"

#include <algorithm>
#include <string_view>

#include "events/LevelShown.h"
#include "language/InterfaceTexts.h"
#include "language/Language.h"
#include "platform/Engine.h"
#include "platform/FieldVisitor.h"
#include "progress/Score.h"
#include "quiz/Buttons.h"

namespace {

void show(platform::GameObject* o, bool shown) {
    if (o) o->shown = shown;
}

void replace(std::string& text, std::string_view mark, const std::string& by) {
    if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), by);
}

std::string livesShown(std::int32_t count, std::int32_t most) {
    return std::to_string(count) + "/" + std::to_string(most);
}

}  // namespace

void LevelPanel::onCreate() {
    engine().signal<events::LevelMoved>().subscribe(*this, [this](const events::LevelMoved& m) {
        move_ = m;
        up = m.up();
        level = m.to;
        auto* hub = peer<Buttons>();
        const bool resultUp = hub && hub->panel && hub->panel->shown;
        if (resultUp) {
            waiting = true;
        } else {
            open();
        }
    });
}

bool LevelPanel::holdsNextQuestion() {
    if (!waiting) return false;
    open();
    return true;
}

void LevelPanel::open() {
    waiting = false;
    auto* hub = peer<Buttons>();
    if (!hub) return;
    show(hub->panel, false);
    show(hub->ilkPanel, true);
    show(hub->timer, false);
    if (auto* score = peer<Score>()) score->hidePop();
    if (hub->levelUp) {
        // The pictures carry their own colours; the image is no longer tinted.
        if (auto* picture = hub->levelUp->widgetAs<platform::Image>()) {
            picture->sprite = up ? "level-up" : "level-down";
            picture->color = platform::kWhite;
        }
        hub->levelUp->shown = true;
    }
    wordedIn_ = -1;
    word();
    engine().signal<events::LevelShown>().emit({move_.from, move_.to});
}

void LevelPanel::onFrame() {
    auto* hub = peer<Buttons>();
    if (hub && hub->levelUp && hub->levelUp->shown) word();
}

// Worded when the panel opens and again only when the language changes, so a frame that looks
// at the panel builds no text.
void LevelPanel::word() {
    auto* language = peer<Language>();
    const std::int32_t dil = language ? language->dil : 0;
    if (dil == wordedIn_) return;
    wordedIn_ = dil;
    if (auto* score = peer<Score>()) score->sayLevelMove(up);
    const auto& words = texts::phrases(dil);
    levelText = words.levelNow;
    replace(levelText, "{level}", std::to_string(level));
    const std::int32_t after = std::min(move_.lives, move_.mostTo);
    livesText = move_.mostTo > move_.mostFrom   ? words.lifeSlotMore
                : move_.mostTo < move_.mostFrom ? words.lifeSlotLess
                                                : words.lifeSlotsKept;
    replace(livesText, "{from}", livesShown(move_.lives, move_.mostFrom));
    replace(livesText, "{to}", livesShown(after, move_.mostTo));
    if (levelT) levelT->text = levelText;
    if (livesT) livesT->text = livesText;
}

void LevelPanel::fields(platform::FieldVisitor& v) const {
    v.field("waiting", waiting);
    v.field("up", up);
    v.field("level", level);
    v.field("levelText", levelText);
    v.field("livesText", livesText);
}
