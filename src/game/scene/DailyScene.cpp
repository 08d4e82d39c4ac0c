// The day's ten: its button on the start view and its card, their places, looks and bindings,
// kept apart from the main layout table as the statistics card's are. Built after the sound
// switch's part, so it gives its own buttons the press sound (the answers' is the verdict).
#include <string>
#include <unordered_map>

#include "daily/Daily.h"
#include "game/Look.h"
#include "game/Motion.h"
#include "game/PartPlaces.h"
#include "game/SceneKit.h"
#include "game/SceneParts.h"
#include "sound/Sound.h"

namespace {

namespace pal = look::palette;

using partplaces::Place;
using partplaces::put;
using partplaces::text;

look::Look wrapped(look::Look l, float smallest) {
    l.wrap = true;
    l.minFontSize = smallest;
    return l;
}

look::Look face(look::Look l, platform::Color fill, float radius) {
    l.fill = fill;
    l.radius = radius;
    return l;
}

look::Look primary(float size) {
    look::Look l = face(text(size, pal::onAccent, true), pal::accent, 18);
    l.shadow = true;
    return l;
}

look::Look answer() {
    look::Look l = face(wrapped(text(18, pal::text, true), 14), pal::cardRaised, 18);
    l.border = pal::line;
    l.padding = 14;
    return l;
}

// A caption on a button: the button's text without its face.
look::Look caption(look::Look l) {
    l.fill = l.border = platform::Color{0, 0, 0, 0};
    l.shadow = false;
    return l;
}

const std::unordered_map<std::string, look::Look>& looks() {
    static const auto table = [] {
        std::unordered_map<std::string, look::Look> m;
        look::Look open = face(text(17, pal::text, true), pal::cardRaised, 16);
        open.border = pal::accent;
        m["dailyOpen"] = open;
        m["Daily.openT"] = caption(open);
        look::Look card = face(look::Look{}, pal::card, 26);
        card.shadow = true;
        card.modal = true;
        card.backdrop = true;
        card.layer = 4;
        m["Daily.card"] = card;
        m["Daily.titleT"] = wrapped(text(18, pal::text, true), 14);
        look::Look close = face(text(22, pal::text, true), pal::cardRaised, 25);
        close.border = pal::line;
        m["dailyClose"] = close;
        m["Daily.closeT"] = caption(close);
        m["Daily.marks[]"] = face(text(17, pal::text, true), pal::backgroundLow, 8);
        m["Daily.progressT"] = text(15, pal::muted);
        m["Daily.timerT"] = face(text(24, pal::accent, true), pal::cardRaised, 19);
        m["Daily.questionT"] = face(wrapped(text(20), 14), pal::backgroundLow, 20);
        m["Daily.questionT"].padding = 16;
        m["Daily.first"] = answer();
        m["Daily.second"] = answer();
        m["Daily.firstT"] = caption(answer());
        m["Daily.secondT"] = caption(answer());
        m["Daily.verdictT"] = wrapped(text(16, pal::text, true), 14);
        m["Daily.next"] = primary(17);
        m["Daily.nextT"] = caption(primary(17));
        m["Daily.resultT"] = wrapped(text(26, pal::accent, true), 15);
        m["Daily.streakT"] = wrapped(text(16, pal::text, true), 14);
        m["Daily.shareT"] = face(wrapped(text(16, pal::text), 14), pal::backgroundLow, 12);
        m["Daily.shareT"].padding = 12;
        m["Daily.shareButton"] = primary(17);
        m["Daily.shareButtonT"] = caption(primary(17));
        m["Daily.noteT"] = wrapped(text(15, pal::muted), 14);
        return m;
    }();
    return table;
}

}  // namespace

const look::Look* look::dailyLook(const std::string& name) {
    const auto& table = looks();
    auto it = table.find(name);
    if (it == table.end() && name.rfind("Daily.marks[", 0) == 0) it = table.find("Daily.marks[]");
    return it == table.end() ? nullptr : &it->second;
}

void buildDailyScene(SceneContext& ctx) {
    auto& engine = ctx.engine;
    auto* dailyPtr = ctx.root.findComponent<Daily>();
    if (!dailyPtr) return;
    auto& daily = *dailyPtr;
    auto bind = [&engine](platform::Button& b, void (Daily::*op)(), bool pressSound = true) {
        b.addListener([&engine, op] {
            if (auto* d = engine.findComponent<Daily>()) (d->*op)();
        });
        if (!pressSound) return;
        b.addListener([&engine] {
            if (auto* s = engine.findComponent<Sound>()) s->press();
        });
    };
    auto label = [](platform::GameObject& parent, const char* name, Place p) {
        auto& l = scenekit::label(parent, name);
        put(*parent.children().back(), p, true);
        return &l;
    };

    // ---- on the start view, in the start card between the logo and the start button
    auto& startCard = existingOrStandIn(ctx, "Buttons.ilkPanel", true);
    daily.openButton = &scenekit::button(startCard, "dailyOpen");
    put(*startCard.children().back(), {0, 52, 250, 52}, true);
    daily.openT = label(*startCard.children().back(), "Daily.openT", {0, 0, 246, 52});
    bind(*daily.openButton, &Daily::Open);

    // ---- the card, over everything but the first-run panels' choice
    auto& card = scenekit::object(ctx.canvas, "Daily.card", false);
    put(card, {202.5f, 356, 385, 616}, false);
    daily.card = &card;
    daily.titleT = label(card, "Daily.titleT", {-22, -274, 300, 40});
    auto& close = scenekit::button(card, "dailyClose");
    put(*card.children().back(), {158, -274, 50, 50}, true);
    daily.closeT = label(*card.children().back(), "Daily.closeT", {0, 0, 50, 50});
    daily.closeT->text = "✕";
    bind(close, &Daily::Close);
    for (std::int32_t k = 0; k < keys::kDailyQuestions; ++k) {
        const std::string name = "Daily.marks[" + std::to_string(k) + "]";
        daily.marks.push_back(&scenekit::label(card, name, "·"));
        put(*card.children().back(), {-153 + 34.0f * static_cast<float>(k), -228, 30, 30}, true);
    }

    auto& play = scenekit::object(card, "Daily.play");
    put(play, {0, 0, 385, 616}, true);
    daily.play = &play;
    daily.progressT = label(play, "Daily.progressT", {-110, -186, 140, 24});
    daily.timerT = label(play, "Daily.timerT", {110, -186, 110, 38});
    daily.questionT = label(play, "Daily.questionT", {0, -90, 345, 140});
    daily.first = &scenekit::button(play, "Daily.first");
    put(*play.children().back(), {0, 24, 345, 64}, true);
    daily.firstT = label(*play.children().back(), "Daily.firstT", {0, 0, 345, 64});
    bind(*daily.first, &Daily::First, false);
    daily.second = &scenekit::button(play, "Daily.second");
    put(*play.children().back(), {0, 100, 345, 64}, true);
    daily.secondT = label(*play.children().back(), "Daily.secondT", {0, 0, 345, 64});
    bind(*daily.second, &Daily::Second, false);
    daily.verdictT = label(play, "Daily.verdictT", {0, 168, 345, 52});
    daily.next = &scenekit::button(play, "Daily.next");
    put(*play.children().back(), {0, 244, 280, 56}, true);
    daily.nextT = label(*play.children().back(), "Daily.nextT", {0, 0, 276, 56});
    bind(*daily.next, &Daily::Next);

    auto& result = scenekit::object(card, "Daily.result", false);
    put(result, {0, 0, 385, 616}, true);
    daily.result = &result;
    daily.resultT = label(result, "Daily.resultT", {0, -176, 345, 44});
    daily.streakT = label(result, "Daily.streakT", {0, -120, 345, 52});
    daily.shareT = label(result, "Daily.shareT", {0, -36, 345, 76});
    daily.shareButton = &scenekit::button(result, "Daily.shareButton");
    put(*result.children().back(), {0, 56, 280, 56}, true);
    daily.shareButtonT = label(*result.children().back(), "Daily.shareButtonT", {0, 0, 276, 56});
    bind(*daily.shareButton, &Daily::Share);
    daily.noteT = label(card, "Daily.noteT", {0, 150, 345, 60});

    if (auto* motion = ctx.root.findComponent<Motion>()) motion->panels.push_back(&card);
}
