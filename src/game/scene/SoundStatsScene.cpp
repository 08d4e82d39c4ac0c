// The sound switch and the statistics card: their objects, places, looks and bindings, kept
// apart from the main layout table so the main view's layout can change around them. Built after
// every other part, so every button of the scene gets the press sound.
#include <functional>
#include <string>
#include <unordered_map>

#include "game/Look.h"
#include "game/PartPlaces.h"
#include "game/SceneKit.h"
#include "game/SceneParts.h"
#include "quiz/Buttons.h"
#include "sound/Sound.h"
#include "stats/Stats.h"

namespace {

namespace pal = look::palette;

using partplaces::Place;
using partplaces::put;
using partplaces::text;

look::Look iconButton(const char* icon = nullptr) {
    look::Look l = text(14, pal::text, true);
    l.fill = pal::cardRaised;
    l.border = pal::line;
    l.radius = 16;
    l.shadow = true;
    if (icon) {
        l.icon = icon;
        l.iconSize = 28;
    }
    return l;
}

const std::unordered_map<std::string, look::Look>& looks() {
    static const auto table = [] {
        std::unordered_map<std::string, look::Look> m;
        m["soundToggle"] = iconButton();
        m["statsOpen"] = iconButton("chart");
        look::Look card;
        card.fill = pal::card;
        card.radius = 26;
        card.shadow = true;
        card.modal = true;
        card.backdrop = true;
        card.layer = 4;
        m["Stats.card"] = card;
        look::Look close = iconButton();
        close.fontSize = 22;
        close.radius = 26;
        m["statsClose"] = close;
        m["statsClose.label"] = text(22, pal::text, true);
        m["Stats.titleT"] = text(22, pal::text, true);
        m["Stats.bankT"] = text(14, pal::muted);
        m["Stats.oranT"] = text(28, pal::accent, true);
        m["Stats.seriT"] = text(17, pal::text, true);
        m["Stats.nowT"] = text(15, pal::muted);
        m["Stats.countT"] = text(14, pal::text);
        m["Stats.wonT"] = text(15, pal::text);
        m["Stats.fastT"] = text(15, pal::text);
        m["Stats.chartT"] = text(14, pal::muted);
        look::Look chart;
        chart.fill = pal::backgroundLow;
        chart.radius = 8;
        m["Stats.chart"] = chart;
        return m;
    }();
    return table;
}

void everyButton(platform::GameObject& o, const std::function<void(platform::Button&)>& f) {
    if (auto* b = o.widgetAs<platform::Button>()) f(*b);
    for (auto& child : o.children()) everyButton(*child, f);
}

}  // namespace

const look::Look* look::soundStatsLook(const std::string& name) {
    const auto& table = looks();
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

void buildSoundStatsScene(SceneContext& ctx) {
    auto& engine = ctx.engine;
    auto& sound = *ctx.root.findComponent<Sound>();
    auto& stats = *ctx.root.findComponent<Stats>();

    // ---- on the main view, in the controls row between the language buttons and reset
    auto& toggle = scenekit::button(ctx.canvas, "soundToggle");
    auto& toggleObject = *engine.find("soundToggle");
    put(toggleObject, {178, 632, 50, 50}, false);
    sound.icon = &scenekit::image(toggleObject, "Sound.icon", "speaker");
    put(*engine.find("Sound.icon"), {0, 0, 28, 28}, true);
    toggle.addListener([&engine] {
        if (auto* s = engine.findComponent<Sound>()) s->Toggle();
    });

    auto& open = scenekit::button(ctx.canvas, "statsOpen");
    put(*engine.find("statsOpen"), {236, 632, 50, 50}, false);
    stats.openButton = &open;
    open.addListener([&engine] {
        if (auto* s = engine.findComponent<Stats>()) s->Open();
    });

    // ---- the card
    auto& card = scenekit::object(ctx.canvas, "Stats.card", false);
    put(card, {202.5f, 360, 365, 520}, false);
    stats.card = &card;
    auto label = [&](const char* name, Place p) {
        auto& l = scenekit::label(card, name);
        put(*card.children().back(), p, true);
        return &l;
    };
    stats.titleT = label("Stats.titleT", {0, -222, 260, 36});
    stats.bankT = label("Stats.bankT", {0, -192, 300, 22});
    stats.oranT = label("Stats.oranT", {0, -140, 320, 44});
    stats.seriT = label("Stats.seriT", {0, -96, 320, 30});
    stats.nowT = label("Stats.nowT", {0, -66, 320, 26});
    stats.countT = label("Stats.countT", {0, -30, 335, 26});
    stats.wonT = label("Stats.wonT", {0, 6, 320, 26});
    stats.fastT = label("Stats.fastT", {0, 36, 320, 26});
    stats.chartT = label("Stats.chartT", {0, 84, 320, 22});

    auto& chart = scenekit::object(card, "Stats.chart");
    put(chart, {0, 160, 336, Stats::kBarHeight + 8}, true);
    for (std::size_t k = 0; k < Stats::kLastCount; ++k) {
        const std::string name = "Stats.bar[" + std::to_string(k) + "]";
        scenekit::image(chart, name);
        auto& bar = *chart.children().back();
        put(bar, {-152 + 16.0f * static_cast<float>(k), 0, 12, Stats::kBarHeight}, true);
        bar.shown = false;
        stats.bar.push_back(&bar);
    }

    auto& close = scenekit::button(card, "statsClose");
    put(*card.children().back(), {146, -224, 52, 52}, true);
    scenekit::label(*card.children().back(), "statsClose.label", "✕");
    put(*engine.find("statsClose.label"), {0, 0, 52, 52}, true);
    close.addListener([&engine] {
        if (auto* s = engine.findComponent<Stats>()) s->Close();
    });

    auto& buttons = *ctx.root.findComponent<Buttons>();
    // Last: every button in the scene sounds when pressed, but the answers, whose sound is the
    // verdict of the next frame.
    everyButton(ctx.canvas, [&engine, &buttons](platform::Button& b) {
        if (&b == buttons.tr || &b == buttons.fa) return;
        b.addListener([&engine] {
            if (auto* s = engine.findComponent<Sound>()) s->press();
        });
    });
}
