// The language labels, each a child of what it captions, and the controls that switch language:
// the two choices on the language panel and two buttons always on the main view.
#include <string>
#include <utility>

#include "game/SceneKit.h"
#include "game/SceneParts.h"
#include "keys/SavedKeys.h"
#include "language/InterfaceTexts.h"
#include "language/Language.h"
#include "lives/dateHealth.h"

namespace {

struct Host {
    texts::Index label;
    const char* object;
    bool shown;  // for a stand-in only
};

// What each language label captions. The two level messages are only read (by the level panel),
// so they wait in a hidden holder.
constexpr Host kHosts[] = {
    {texts::kStart, "Buttons.baslaButton", true},
    {texts::kNewQuestion, "Buttons.yeniSoruButton", true},
    {texts::kScore, "Score.skorT", true},
    {texts::kAchievement, "Score.basariT", true},
    {texts::kLevel, "Score.levelT", true},
    {texts::kLives, "dateHealth.healthT", true},
    {texts::kTutorial, "Buttons.tutorial", false},
    {texts::kChooseLanguage, "Buttons.lang", false},
    {texts::kReset, "reset", true},
    {texts::kResetQuestion, "resetConfirm", false},
    {texts::kResetYes, "resetYes", true},
    {texts::kResetNo, "resetNo", true},
    {texts::kRankDiamond, "RankScrool.image[5]", true},
    {texts::kRanksTitle, "RankScrool.allranks", false},
    {texts::kRankZombie, "RankScrool.image[0]", true},
    {texts::kRankBronze, "RankScrool.image[1]", true},
    {texts::kRankSilver, "RankScrool.image[2]", true},
    {texts::kRankGold, "RankScrool.image[3]", true},
    {texts::kRankPlatinum, "RankScrool.image[4]", true},
    {texts::kRankGenius, "RankScrool.image[6]", true},
    {texts::kLevelUp, "languageTexts", false},
    {texts::kLevelDown, "languageTexts", false},
    {texts::kRanksOpen, "ranksOpen", true},
    {texts::kRanksClose, "ranksClose", true},
    {texts::kOffline, "Buttons.intenet", false},
    {texts::kTryAgain, "Buttons.intenet.button", true},
};
static_assert(std::size(kHosts) == texts::kCount);

platform::Button& languageButton(platform::GameObject& parent, const std::string& name, std::string caption) {
    auto& button = scenekit::button(parent, name);
    scenekit::label(*parent.children().back(), name + ".label", std::move(caption));
    return button;
}

}  // namespace

void buildLanguageScene(SceneContext& ctx) {
    auto& language = *ctx.root.findComponent<Language>();
    auto& engine = ctx.engine;
    language.tr = texts::turkish();
    language.en = texts::english();

    // The labels start with the stored language's texts, so whatever copies one in the first
    // frame, before the language's own frame step, copies a real text.
    const auto& initial = engine.store().getInt(keys::kDil, 0) == 1 ? language.en : language.tr;
    scenekit::object(ctx.canvas, "languageTexts", false);
    language.dilDegiskenleri.assign(texts::kCount, nullptr);
    for (const auto& host : kHosts) {
        auto& parent = host.object == std::string("languageTexts")
                           ? *engine.find("languageTexts")
                           : existingOrStandIn(ctx, host.object, host.shown);
        language.dilDegiskenleri[host.label] = &scenekit::label(
            parent, "Language.dilDegiskenleri[" + std::to_string(host.label) + "]", initial[host.label]);
    }

    // The language panel: a choice also ends the first run and closes the opening panels.
    auto& panel = existingOrStandIn(ctx, "Buttons.lang", false);
    auto choose = [&engine, &panel](void (Language::*op)()) {
        return [&engine, &panel, op] {
            if (auto* l = engine.findComponent<Language>()) (l->*op)();
            if (auto* lives = engine.findComponent<dateHealth>()) lives->YeniBitir();
            if (auto* tutorial = engine.find("Buttons.tutorial")) tutorial->shown = false;
            panel.shown = false;
        };
    };
    languageButton(panel, "langTr", "Türkçe").addListener(choose(&Language::trk));
    languageButton(panel, "langEn", "English").addListener(choose(&Language::eng));

    auto main = [&engine](void (Language::*op)()) {
        return [&engine, op] {
            if (auto* l = engine.findComponent<Language>()) (l->*op)();
        };
    };
    languageButton(ctx.canvas, "mainTr", "TR").addListener(main(&Language::trk));
    languageButton(ctx.canvas, "mainEn", "EN").addListener(main(&Language::eng));
}
