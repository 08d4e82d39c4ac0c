// The drawing decisions on the laid-out scene, painted by no one: how texts fit their boxes, how a
// button shows the pointer, and when the picture counts as changed.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "game/ScreenLayout.h"
#include "view/DrawList.h"
#include "view/ScreenFit.h"

namespace {

using draw::Command;

// Every character half as wide as the font is high; lines a little more than the size apart.
struct FixedMeasure final : draw::TextMeasure {
    int width(std::string_view line, draw::Font, int px) override {
        int chars = 0;
        for (unsigned char c : line) chars += (c & 0xC0) != 0x80;
        return chars * px / 2;
    }
    int lineSkip(draw::Font, int px) override { return px + 4; }
};

struct Picture {
    GameHarness game;
    FixedMeasure measure;
    draw::DrawList list{measure};
    explicit Picture(GameSettings settings = {})
        : game(std::move(settings), "2026-12-23 15:00:00", GameHarness::returningPlayer()) {
        game.load();
        game.frame(2);
        list.setOutputSize(405, 720);  // one pixel a layout unit
    }
    std::vector<window::DrawItem> items() { return window::drawList(game.engine->root()); }
    const std::vector<Command>& build(const draw::PointerState& pointer = {}) {
        list.build(items(), {}, pointer);
        return list.commands();
    }
    window::Box box(const std::string& name) { return window::boxOf(game.object(name)); }
    // The texts drawn with their middle inside the named object's box.
    std::vector<Command> textsIn(const std::string& name) {
        const auto b = box(name);
        std::vector<Command> out;
        for (const auto& c : list.commands()) {
            if (c.kind == Command::Kind::Text && b.contains(c.rect.x + c.rect.w / 2, c.rect.y + c.rect.h / 2))
                out.push_back(c);
        }
        return out;
    }
};

TEST(DrawList, QuestionTextShrinksAndWrapsInsideItsCard) {
    const look::Look& l = *look::lookFor("Soru.hadisT");
    const int start = static_cast<int>(l.fontSize), smallest = static_cast<int>(l.minFontSize);
    const std::string many(40, 'x');
    struct Row {
        std::string text;
        std::vector<std::string> lines;  // empty: only checked to fit
        int px;                          // 0: smaller than the start size, not below the smallest
    };
    const std::vector<Row> table = {
        {"Kısa soru?", {"Kısa soru?"}, start},
        {"Bir\nİki", {"Bir", "İki"}, start},
        {"Türkiye'nin başkenti neresidir ve hangi yıl başkent olmuştur?",
         {"Türkiye'nin başkenti neresidir", "ve hangi yıl başkent olmuştur?"},
         start},
        // Too tall at the start size: smaller letters, still inside the card.
        {many + " " + many + " " + many + " " + many + " " + many, {}, 0},
        // One word wider than the card cannot fit: it stops at the smallest size.
        {std::string(120, 'w'), {std::string(120, 'w')}, smallest},
    };
    for (const auto& row : table) {
        Picture p;
        p.game.widget<platform::Label>("Soru.hadisT").text = row.text;
        p.game.object("Buttons.timer").shown = true;  // the question view
        p.game.object("Buttons.ilkPanel").shown = false;
        p.build();
        const auto card = p.box("Soru.hadisT");
        std::vector<std::string> lines;
        int px = -1;
        for (const auto& c : p.textsIn("Soru.hadisT")) {
            lines.emplace_back(c.text);
            px = c.px;
            if (row.lines.empty() || row.px != smallest) {
                EXPECT_GE(c.rect.x, card.x + l.padding - 1) << row.text;
                EXPECT_LE(c.rect.x + c.rect.w, card.x + card.w - l.padding + 1) << row.text;
                EXPECT_GE(c.rect.y, card.y) << row.text;
                EXPECT_LE(c.rect.y + c.rect.h, card.y + card.h) << row.text;
            }
        }
        if (!row.lines.empty()) {
            EXPECT_EQ(lines, row.lines) << row.text;
        } else {
            EXPECT_GT(lines.size(), 1u) << row.text;
        }
        if (row.px) {
            EXPECT_EQ(px, row.px) << row.text;
        } else {
            EXPECT_LT(px, start) << row.text;
            EXPECT_GE(px, smallest) << row.text;
        }
    }
}

TEST(DrawList, ButtonFaceFollowsThePointer) {
    Picture p;
    const auto* start = &p.game.object("Buttons.baslaButton");
    // In whole pixels, as the draw list gives boxes.
    const auto box = p.box("Buttons.baslaButton");
    const draw::Rect b{std::round(box.x), std::round(box.y), std::round(box.x + box.w) - std::round(box.x),
                       std::round(box.y + box.h) - std::round(box.y)};
    // The face: the box the size of the button, ignoring its shadow.
    auto face = [&](const draw::PointerState& pointer) {
        p.build(pointer);
        for (const auto& c : p.list.commands()) {
            if (c.kind == Command::Kind::RoundRect && !c.soft && c.rect.w == b.w && c.rect.x == b.x) return c;
        }
        return Command{};
    };
    auto brightness = [](const Command& c) { return c.colour.r + c.colour.g + c.colour.b; };
    const Command still = face({}), hover = face({start, nullptr}), held = face({start, start});
    ASSERT_EQ(still.kind, Command::Kind::RoundRect);
    EXPECT_EQ(still.rect.y, b.y);
    EXPECT_GT(brightness(hover), brightness(still));
    EXPECT_LT(brightness(held), brightness(still));
    EXPECT_EQ(held.rect.y, b.y + 2) << "a held button sinks";
    // Held but with the pointer moved off it: it rises again, unlit.
    EXPECT_EQ(face({nullptr, start}).colour, still.colour);

    p.game.widget<platform::Button>("Buttons.baslaButton").interactable = false;
    const Command dimmed = face({start, start});
    EXPECT_FLOAT_EQ(dimmed.colour.a, still.colour.a * 0.42f);
    EXPECT_FLOAT_EQ(brightness(dimmed), brightness(still)) << "it shows no press";
}

TEST(DrawList, SignatureChangesWithWhatIsShownOnly) {
    Picture p;
    const draw::PointerState none;
    const auto before = p.list.signature(p.items(), {}, none);
    p.game.frame(3);
    EXPECT_EQ(p.list.signature(p.items(), {}, none), before) << "an idle frame changes nothing shown";
    p.game.widget<platform::Label>("Score.skorT").text += "1";
    EXPECT_NE(p.list.signature(p.items(), {}, none), before);
}

TEST(DrawList, MotionReachesTheCommandsAndTheSignature) {
    Picture p;
    auto& lives = p.game.object("dateHealth.healthT");
    // The lives label's commands: its heart and its text, inside its box or near it.
    auto drawn = [&](Command::Kind kind) {
        const auto b = p.box("dateHealth.healthT");
        for (const auto& c : p.build()) {
            if (c.kind == kind && c.rect.y < b.y + b.h + 20 && c.rect.y + c.rect.h > b.y - 20 &&
                c.rect.x < b.x + b.w && c.rect.x + c.rect.w > b.x - 40)
                return c;
        }
        return Command{};
    };
    const Command heart = drawn(Command::Kind::Image), text = drawn(Command::Kind::Text);
    ASSERT_EQ(heart.text, "heart");
    ASSERT_EQ(text.kind, Command::Kind::Text);
    const draw::PointerState none;
    const auto still = p.list.signature(p.items(), {}, none);

    lives.opacity = 0.5f;
    EXPECT_FLOAT_EQ(drawn(Command::Kind::Image).colour.a, heart.colour.a * 0.5f);
    EXPECT_FLOAT_EQ(drawn(Command::Kind::Text).colour.a, text.colour.a * 0.5f);
    EXPECT_NE(p.list.signature(p.items(), {}, none), still);
    lives.opacity = 1;

    // The heart is a picture of its own beside the count (it empties at no lives), and pulses alone.
    auto& heartObject = p.game.object("LivesNotice.heart");
    heartObject.pictureScale = 1.25f;
    const Command big = drawn(Command::Kind::Image);
    EXPECT_NEAR(big.rect.w, heart.rect.w * 1.25f, 1.5f);
    EXPECT_NEAR(big.rect.x + big.rect.w / 2, heart.rect.x + heart.rect.w / 2, 1) << "about its centre";
    EXPECT_NEAR(big.rect.y + big.rect.h / 2, heart.rect.y + heart.rect.h / 2, 1);
    EXPECT_EQ(drawn(Command::Kind::Text).rect, text.rect) << "the text keeps its size";
    EXPECT_NE(p.list.signature(p.items(), {}, none), still);
    heartObject.pictureScale = 1;

    lives.offsetY = 12;
    EXPECT_EQ(drawn(Command::Kind::Image).rect.y, heart.rect.y + 12);
    EXPECT_EQ(drawn(Command::Kind::Text).rect.y, text.rect.y + 12);
    lives.offsetY = 0;
    EXPECT_EQ(p.list.signature(p.items(), {}, none), still) << "settled, the same picture";
}

}  // namespace

namespace {

bool holdsCentre(const draw::Rect& r, const window::Box& b) {
    return r.x <= b.centreX() && b.centreX() <= r.x + r.w && r.y <= b.centreY() && b.centreY() <= r.y + r.h;
}

TEST(DrawList, DamageIsWhereThePictureChanged) {
    Picture p;
    p.build();
    EXPECT_EQ(p.list.damage(), (draw::Rect{0, 0, 405, 720})) << "the first picture is new everywhere";
    p.build();
    EXPECT_EQ(p.list.damage().w, 0) << "the same picture again";

    auto& score = p.game.widget<platform::Label>("Score.skorT");
    score.text = score.text == "7.0" ? "8.0" : "7.0";
    p.build();
    const draw::Rect d = p.list.damage();
    EXPECT_TRUE(holdsCentre(d, p.box("Score.skorT"))) << d.x << "," << d.y << " " << d.w << "x" << d.h;
    EXPECT_LT(d.w * d.h, 405 * 720 / 10) << "a small part of the picture";

    p.list.invalidate();
    p.build();
    EXPECT_EQ(p.list.damage(), (draw::Rect{0, 0, 405, 720}));
    p.list.setOutputSize(810, 1440);
    p.build();
    EXPECT_EQ(p.list.damage(), (draw::Rect{0, 0, 810, 1440})) << "a new output size";
}

}  // namespace

namespace {

bool overlap(const draw::Rect& a, const draw::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Frame by frame after an answer, in both shapes: the result card never fades in over an answer's
// words, and the points are never drawn under the lit answer or over another text; once in, they
// stand whole for a second (with less motion in one place all along), and go when their time is up.
TEST(DrawList, AfterAnAnswerTheCardTakesTheAnswersPlaceAndThePointsStandClear) {
    struct Row {
        const char* name;
        bool wide;
        const char* pressed;  // null: the countdown runs out
        bool reduced;
    };
    const std::vector<Row> table = {
        {"tall, the first answer", false, "Buttons.fa", false},
        {"tall, the second answer", false, "Buttons.tr", false},
        {"wide, the first answer", true, "Buttons.fa", false},
        {"wide, the second answer", true, "Buttons.tr", false},
        {"tall, less motion", false, "Buttons.fa", true},
        {"tall, time's up", false, nullptr, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        GameSettings settings;
        settings.reducedMotion = row.reduced;
        Picture p(settings);
        // Enough achievement that a wrong answer moves no rank: the rank's banner is a moment of its own.
        p.game.store().setFloat("Achievement", 430);
        p.game.load();
        p.game.frame(2);
        if (row.wide) {
            useLayout(*p.game.engine, true);
            p.list.setCanvasSize(720, 405);
            p.list.setOutputSize(720, 405);
        }
        ASSERT_TRUE(p.game.click("Buttons.baslaButton"));
        p.game.frame(30);
        if (!row.pressed) p.game.frame(24, 1.0);
        const std::string answers[] = {p.game.widget<platform::Label>("Soru.iCevapT").text,
                                       p.game.widget<platform::Label>("Soru.sCevapT").text};
        // The drawn line that reads `text`, the most opaque one; none: alpha -1.
        auto line = [&](std::string_view text) {
            Command found;
            found.colour.a = -1;
            for (const auto& c : p.list.commands()) {
                if (c.kind == Command::Kind::Text && c.text == text && c.colour.a > found.colour.a) found = c;
            }
            return found;
        };
        // How opaque the named card's face is drawn (its slide moves it up and down only).
        auto faceAlpha = [&](const std::string& name) {
            const auto b = p.box(name);
            float alpha = 0;
            for (const auto& c : p.list.commands()) {
                if (c.kind == Command::Kind::RoundRect && !c.soft && c.rect.x == std::round(b.x) &&
                    c.rect.w == std::round(b.x + b.w) - std::round(b.x) &&
                    c.rect.h == std::round(b.y + b.h) - std::round(b.y))
                    alpha = std::max(alpha, c.colour.a);
            }
            return alpha;
        };
        p.build();
        for (const auto& a : answers) ASSERT_FLOAT_EQ(line(a).colour.a, 1) << a;
        if (row.pressed) {
            ASSERT_TRUE(p.game.click(row.pressed));
        }

        std::string points;
        draw::Rect firstPlace;
        int firstDrawn = 0;  // the frame the points were first drawn in
        bool cardSeen = false;
        for (int frame = 1; frame <= 140; ++frame) {
            p.game.frame();
            p.build();
            SCOPED_TRACE("frame " + std::to_string(frame));
            if (faceAlpha("Buttons.panel") > 0) {
                cardSeen = true;
                for (const auto& a : answers)
                    EXPECT_LE(line(a).colour.a, 0) << a << " shows through the card";
            }
            if (!row.pressed) continue;
            if (points.empty()) points = p.game.widget<platform::Label>("Score.popScoreT").text;
            const Command pop = line(points);
            if (firstDrawn && frame - firstDrawn < 60) {
                ASSERT_FLOAT_EQ(pop.colour.a, 1) << points << " whole for a second";
            }
            if (pop.colour.a <= 0) continue;
            if (!firstDrawn) {
                firstDrawn = frame;
                firstPlace = pop.rect;
            }
            if (row.reduced) {
                EXPECT_EQ(pop.rect, firstPlace) << "it does not move";
            }
            for (const char* flash : {"Verdict.flashRight", "Verdict.flashWrong"}) {
                if (!p.game.object(flash).visible()) continue;
                const auto b = p.box(flash);
                EXPECT_FALSE(overlap(pop.rect, draw::Rect{b.x, b.y, b.w, b.h})) << "under the lit answer";
            }
            for (const auto& c : p.list.commands()) {
                if (c.kind == Command::Kind::Text && c.text != points && c.colour.a > 0) {
                    EXPECT_FALSE(overlap(pop.rect, c.rect)) << "over " << c.text;
                }
            }
        }
        if (row.pressed) {
            EXPECT_GT(firstDrawn, 0);
            EXPECT_LT(line(points).colour.a, 0) << "its time is up";
        }
        EXPECT_TRUE(cardSeen);
    }
}

}  // namespace

// Tab's ring: four bars in the text's colour just outside the focused button, and nothing of
// the kind without a focus.
TEST(DrawList, TheFocusRingSurroundsTheFocusedButtonOnly) {
    Picture p;
    const auto bars = [&](const window::Box& b) {
        int n = 0;
        for (const auto& c : p.list.commands()) {
            const bool outside = c.rect.x < b.x || c.rect.y < b.y || c.rect.x + c.rect.w > b.x + b.w ||
                                 c.rect.y + c.rect.h > b.y + b.h;
            const bool near = c.rect.x >= b.x - 10 && c.rect.y >= b.y - 10 &&
                              c.rect.x + c.rect.w <= b.x + b.w + 10 && c.rect.y + c.rect.h <= b.y + b.h + 10;
            n += c.kind == Command::Kind::RoundRect && outside && near &&
                 c.colour.r == look::palette::text.r && (c.rect.w <= 4 || c.rect.h <= 4);
        }
        return n;
    };
    const auto start = p.box("Buttons.baslaButton");
    p.build();
    EXPECT_EQ(bars(start), 0);
    draw::PointerState pointer;
    pointer.focus = &p.game.object("Buttons.baslaButton");
    p.build(pointer);
    EXPECT_EQ(bars(start), 4);
    EXPECT_EQ(bars(p.box("mainEn")), 0) << "one ring, on the focused button";
}

// The rewarded video's progress is a share, written as the player's language writes one.
TEST(DrawList, TheVideoProgressWritesItsShareInThePlayersLanguage) {
    for (const auto& [dil, want] : {std::pair{0, "%18"}, std::pair{1, "18%"}}) {
        SCOPED_TRACE(want);
        Picture p;
        p.game.store().setInt("dil", dil);
        p.game.load();
        p.game.frame(2);
        window::ScreenAd video;
        video.kind = window::ScreenAd::Kind::RewardedVideo;
        video.box = window::Box{0, 0, 405, 720};
        video.progress = 0.18f;
        p.list.build(p.items(), {video}, {});
        bool shown = false;
        for (const auto& c : p.list.commands()) shown |= c.kind == Command::Kind::Text && c.text == want;
        EXPECT_TRUE(shown);
    }
}

namespace {

// What is drawn inside a box of the canvas: the output's commands that lie within it.
std::vector<Command> drawnWithin(Picture& p, const window::Box& b) {
    std::vector<Command> out;
    for (const auto& c : p.list.commands()) {
        if (c.kind != Command::Kind::RoundRect && c.kind != Command::Kind::Text) continue;
        float x0, y0, x1, y1;
        p.list.toCanvas(c.rect.x, c.rect.y, x0, y0);
        p.list.toCanvas(c.rect.x + c.rect.w, c.rect.y + c.rect.h, x1, y1);
        if (x0 >= b.x - 1 && y0 >= b.y - 1 && x1 <= b.x + b.w + 1 && y1 <= b.y + b.h + 1) out.push_back(c);
    }
    return out;
}

bool within(const draw::Rect& inner, const draw::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The countdown's last seconds with less motion asked for, so with no pulse: on the smallest phone
// either way up, the pill is drawn with an edge it has not before, so the warning is more than a
// colour; and its figure, still a plain number, stays whole inside the edge.
TEST(DrawList, TheCountdownsWarningIsMoreThanAColour) {
    for (const auto& [w, h] : {std::pair{360, 640}, std::pair{640, 360}}) {
        SCOPED_TRACE(w > h ? "wide" : "tall");
        GameSettings settings;
        settings.reducedMotion = true;
        Picture p(settings);
        window::fitScreen(*p.game.engine, p.list, w, h);
        ASSERT_TRUE(p.game.click("Buttons.baslaButton"));
        p.game.frame(30);
        const auto pill = p.box("Timer.timerT");
        auto boxes = [](const std::vector<Command>& cs) {
            std::vector<std::pair<draw::Rect, float>> out;
            for (const auto& c : cs) {
                if (c.kind == Command::Kind::RoundRect) out.emplace_back(c.rect, c.radius);
            }
            return out;
        };
        auto figure = [](const std::vector<Command>& cs) {
            for (const auto& c : cs) {
                if (c.kind == Command::Kind::Text) return c;
            }
            return Command{};
        };

        p.game.frame(10, 1.0);  // some 15 s left
        p.build();
        const auto calm = drawnWithin(p, pill);
        ASSERT_EQ(figure(calm).kind, Command::Kind::Text);

        p.game.frame(10, 1.0);  // under five
        p.game.frame(1, 0.5);
        p.build();
        const auto warning = drawnWithin(p, pill);
        const Command digits = figure(warning);
        ASSERT_EQ(digits.kind, Command::Kind::Text);
        EXPECT_EQ(std::string(digits.text), p.game.widget<platform::Label>("Timer.timerT").text);
        // "4.0" or, in Turkish, "4,0": figures only, no mark beside them.
        EXPECT_TRUE(digits.text.size() == 3 && std::isdigit(digits.text[0]) &&
                    (digits.text[1] == '.' || digits.text[1] == ',') && std::isdigit(digits.text[2]))
            << digits.text;
        EXPECT_NE(digits.colour, figure(calm).colour);
        for (const auto& c : warning) EXPECT_FLOAT_EQ(c.colour.a, 1) << "no pulse";

        const auto before = boxes(calm), after = boxes(warning);
        EXPECT_NE(after, before) << "the same shapes: the warning is its colour alone";
        // The edge: the pill's outline in the figure's colour, its face inside it.
        ASSERT_EQ(after.size(), 2u);
        const draw::Rect outer = after[0].first, face = after[1].first;
        EXPECT_EQ(outer, before.at(0).first) << "the pill keeps its place and size";
        EXPECT_EQ(warning[0].colour, digits.colour);
        EXPECT_GE(face.x - outer.x, 2);
        EXPECT_GE(face.y - outer.y, 2);
        EXPECT_TRUE(within(digits.rect, face)) << "the figure reaches the edge";
    }
}

}  // namespace
