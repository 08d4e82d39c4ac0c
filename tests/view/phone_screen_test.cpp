// Every view on the smallest phone the game is made for (360 x 640 CSS pixels, one pixel each),
// held upright and on its side (the wide layout), read from the draw list the painters replay:
// every text at least 12 pixels and at 4.5 : 1 against what is painted behind it, every control a
// press reaches at least 44 x 44 pixels and inside the screen, clear of the banner. New views join
// the table below and are held to the same rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "daily/Daily.h"
#include "game/Motion.h"
#include "quiz/Soru.h"
#include "view/DrawList.h"
#include "view/Input.h"
#include "view/ScreenAds.h"
#include "view/ScreenFit.h"

namespace {

using draw::Command;
using Kind = draw::Command::Kind;

// Every character a little wider than half the font's size, as the game's fonts are on average.
struct FixedMeasure final : draw::TextMeasure {
    // Makes text widths depend on the number of characters alone, so the layout measured here
    // needs no font files. The product is formed before the division: five characters at 20 pixels
    // give 5 * 20 * 6 / 10 = 60.
    int width(std::string_view line, draw::Font, int px) override {
        int chars = 0;
        // In UTF-8 each byte of the form 10xxxxxx continues a character. Skipping these counts a
        // two-byte Turkish letter once, where counting bytes would make Turkish lines too wide.
        for (unsigned char c : line) chars += (c & 0xC0) != 0x80;
        return chars * px * 6 / 10;
    }
    int lineSkip(draw::Font, int px) override { return px * 5 / 4; }
};

// An opaque colour with channels from 0 to 1. It has no alpha because it holds the result of
// painting, not a layer still to be painted.
struct Rgb {
    float r, g, b;
};

// Blends one layer onto an opaque colour: alpha 0 leaves what is under it, alpha 1 replaces it,
// and white at 0.5 over black gives 0.5 in each channel.
Rgb over(Rgb under, const platform::Color& c) {
    return {under.r + (c.r - under.r) * c.a, under.g + (c.g - under.g) * c.a,
            under.b + (c.b - under.b) * c.a};
}

// Relative luminance as WCAG defines it. The sRGB channels are made linear first, then weighted;
// the weights add up to 1, so black gives 0 and white gives 1.
float luminance(Rgb c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

// The lighter colour goes on top of the fraction, so the order of the arguments does not matter.
// White against black gives 1.05 / 0.05 = 21, and equal colours give 1.
float contrast(Rgb a, Rgb b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The left and top edges count as inside, the right and bottom ones do not, so a point on the edge
// shared by two boxes belongs to just one.
bool inside(const draw::Rect& r, float x, float y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// What the commands before `upTo` paint at (x, y), and whether a later opaque box, a modal
// backdrop or the clip hides the point (a text there is not on the view).
struct Point {
    Rgb colour{0, 0, 0};
    bool hidden = false;
};

// Replays the commands in painting order for a single point. Those before upTo build up the colour
// behind it, and those after it can only hide it, which is why the loop runs to the end of the
// list.
Point paintedAt(const std::vector<Command>& cs, std::size_t upTo, float x, float y, float outW, float outH) {
    Point p;
    draw::Rect clip{0, 0, outW, outH};
    for (std::size_t i = 0; i < cs.size(); ++i) {
        const Command& c = cs[i];
        if (c.kind == Kind::Clip) {
            // A clip replaces the one before it and holds for the commands that follow, until the
            // next clip.
            clip = c.rect;
            continue;
        }
        if (c.kind == Kind::Clear) {
            // A clear paints the point whatever the clip is, so it is handled before the clip is
            // tested.
            if (i < upTo) p.colour = over(p.colour, c.colour);
            continue;
        }
        // Must come before the skip below, which would otherwise pass over a clipped text without
        // marking it hidden.
        if (i == upTo && !inside(clip, x, y)) p.hidden = true;  // clipped away: not on the view
        if (!inside(clip, x, y) || !inside(c.rect, x, y)) continue;
        if (i < upTo) {
            if (c.kind == Kind::Gradient) {
                // The share of the way down the box, from 0 at the top to 1 at the bottom: y 150
                // in a box from 100 with height 200 gives 0.25. The lower bound on the height
                // avoids a division by zero for a flat box.
                const float t = std::clamp((y - c.rect.y) / std::max(1.0f, c.rect.h), 0.0f, 1.0f);
                const platform::Color g{c.colour.r + (c.colourBottom.r - c.colour.r) * t,
                                        c.colour.g + (c.colourBottom.g - c.colour.g) * t,
                                        c.colour.b + (c.colourBottom.b - c.colour.b) * t, 1};
                p.colour = over(p.colour, g);
            } else if (c.kind == Kind::RoundRect && !c.soft) {
                p.colour = over(p.colour, c.colour);
            }
        } else if (i > upTo && c.kind == Kind::RoundRect && !c.soft) {
            // A box as large as the screen hides the text however transparent it is, since what
            // lies behind a backdrop is no longer part of the view. A smaller box hides it only
            // when practically opaque.
            const bool backdrop = c.rect.w >= outW && c.rect.h >= outH;
            if (c.colour.a >= 0.99f || backdrop) p.hidden = true;
        }
    }
    return p;
}

struct Phone {
    GameHarness game;
    // Declared before the list, because members are built in the order of their declaration and
    // the list is built from this one.
    FixedMeasure measure;
    draw::DrawList list{measure};
    std::vector<window::ScreenAd> ads;

    explicit Phone(std::unique_ptr<platform::PreferenceStore> store)
        : game({}, "2026-12-23 15:00:00", std::move(store)) {
        game.load();
        game.frame(2);
    }
    // Plays one question to a chosen outcome. The assertions leave only this function, so the loop
    // over the views looks for a fatal failure itself.
    void answer(bool right) {
        ASSERT_TRUE(game.click("Buttons.baslaButton"));
        game.frame(30);
        // The question may be true or false, so the button follows from both values: with sahih
        // false, a right answer is Buttons.fa and a wrong one is Buttons.tr.
        ASSERT_TRUE(game.click(game.get<Soru>().sahih == right ? "Buttons.tr" : "Buttons.fa"));
    }
};

// The search starts at the parent, so an object does not count as within itself.
bool within(const platform::GameObject& o, const std::string& ancestor) {
    for (auto* p = o.parent(); p; p = p->parent()) {
        if (p->name == ancestor) return true;
    }
    return false;
}

struct ViewCase {
    const char* name;
    std::function<std::unique_ptr<platform::PreferenceStore>()> store;
    std::function<void(Phone&)> reach;  // from the start view; the view settles after it
};

std::unique_ptr<platform::PreferenceStore> returning() {
    return GameHarness::returningPlayer();
}

std::vector<ViewCase> views() {
    return {
        {"first run", [] { return std::unique_ptr<platform::PreferenceStore>(); }, [](Phone&) {}},
        {"start", returning, [](Phone&) {}},
        {"start in English",
         [] {
             auto s = returning();
             s->setInt("dil", 1);
             return s;
         },
         [](Phone&) {}},
        {"question", returning, [](Phone& p) { ASSERT_TRUE(p.game.click("Buttons.baslaButton")); }},
        // At a pulse's dimmest moment (a hair past a whole second), where the figure is least clear.
        {"the countdown's last seconds, at the pulse's dimmest", returning,
         [](Phone& p) {
             ASSERT_TRUE(p.game.click("Buttons.baslaButton"));
             // The countdown is 25 seconds: 21 frames of one second and 19 of a sixtieth leave 25
             // - 21 - 0.32 = 3.68.
             p.game.frame(21, 1);
             p.game.frame(19);  // 3.68 s left; the views are read 41 frames on, at 2.998
         }},
        {"the countdown's last seconds, with less motion", returning,
         [](Phone& p) {
             // Set before the question starts, so the whole countdown runs with less motion.
             p.game.get<Motion>().reduced = true;
             ASSERT_TRUE(p.game.click("Buttons.baslaButton"));
             // Leaves 3 seconds, and the 41 frames before the view is read bring that to about
             // 2.3, still within the last seconds.
             p.game.frame(22, 1);
         }},
        {"the answer lit", returning,
         [](Phone& p) {
             p.answer(true);
             p.game.frame(2);
         }},
        {"right", returning, [](Phone& p) { p.answer(true); }},
        {"wrong", returning, [](Phone& p) { p.answer(false); }},
        {"time's up", returning,
         [](Phone& p) {
             ASSERT_TRUE(p.game.click("Buttons.baslaButton"));
             p.game.frame(26, 1);
         }},
        {"level up",
         [] {
             auto s = returning();
             // Just short of a level, so the single right answer below is enough to go up.
             s->setFloat("skor", 99.5f);
             return s;
         },
         [](Phone& p) {
             p.answer(true);
             p.game.frame(80);
             ASSERT_TRUE(p.game.click("Buttons.yeniSoruButton"));
             p.game.frame(70);  // the rectangle comes a second after the tap
             // Makes sure the second ad is really there. Without it the check of the medium
             // rectangle would find nothing and pass.
             ASSERT_EQ(p.game.ads->onScreen().size(), 2u);
         }},
        {"level down, in English (the longest lives line)",
         [] {
             auto s = returning();
             s->setInt("dil", 1);
             // Nothing is pressed for this view: it has to come from the stored values alone.
             s->setInt("Level", 2);
             s->setInt("Health", 6);
             s->setInt("Healthmax", 6);
             s->setFloat("min", -25);
             s->setFloat("max", 150);
             return s;
         },
         [](Phone&) {}},
        {"a new rank",
         [] {
             auto s = returning();
             // With 190 here and 210 in the view after it, one right answer is meant to gain a
             // rank and one wrong answer to lose one.
             s->setFloat("Achievement", 190);
             return s;
         },
         [](Phone& p) { p.answer(true); }},
        {"a rank lost, in English (the longest banner)",
         [] {
             auto s = returning();
             s->setFloat("Achievement", 210);
             s->setInt("dil", 1);
             return s;
         },
         [](Phone& p) { p.answer(false); }},
        {"ranks", returning, [](Phone& p) { ASSERT_TRUE(p.game.click("ranksOpen")); }},
        {"the day's ten, a question", returning, [](Phone& p) { ASSERT_TRUE(p.game.click("dailyOpen")); }},
        {"the day's ten, a wrong answer", returning,
         [](Phone& p) {
             ASSERT_TRUE(p.game.click("dailyOpen"));
             p.game.frame();
             ASSERT_TRUE(p.game.click("Daily.first"));
             p.game.frame();
             if (p.game.engine->findComponent<Daily>()->pattern == "R") {
                 // Right by chance: a time-out next, so the right answer is shown in words.
                 ASSERT_TRUE(p.game.click("Daily.next"));
                 p.game.frame(26, 1);
             }
         }},
        {"the day's ten, its result", returning,
         [](Phone& p) {
             ASSERT_TRUE(p.game.click("dailyOpen"));
             // All ten questions are left to time out, so the result does not depend on which
             // questions are drawn.
             for (int k = 0; k < 10; ++k) {
                 p.game.frame(26, 1);
                 ASSERT_TRUE(p.game.click("Daily.next"));
             }
             ASSERT_TRUE(p.game.click("Daily.shareButton"));
         }},
        {"statistics", returning,
         [](Phone& p) {
             p.answer(false);
             p.game.frame(80);
             ASSERT_TRUE(p.game.click("statsOpen"));
         }},
        {"reset question", returning,
         [](Phone& p) {
             p.answer(true);
             p.game.frame(80);
             ASSERT_TRUE(p.game.click("reset"));
         }},
        {"out of lives",
         [] {
             auto s = returning();
             s->setInt("Health", 0);
             return s;
         },
         [](Phone&) {}},
        {"out of lives after a wrong answer, in English",
         [] {
             auto s = returning();
             // A single life, so the wrong answer below takes the last one and the notice comes up
             // during play, not at the start.
             s->setInt("Health", 1);
             s->setInt("dil", 1);
             return s;
         },
         [](Phone& p) {
             p.answer(false);
             p.game.frame(150);  // the points have gone: the notice is up
             ASSERT_TRUE(p.game.object("LivesNotice.panel").visible());
         }},
        {"rewarded video",
         [] {
             auto s = returning();
             s->setInt("Health", 0);
             return s;
         },
         [](Phone& p) {
             p.game.frame(10);
             ASSERT_TRUE(p.game.click("LivesNotice.video"));
         }},
        {"save notice", returning,
         [](Phone& p) {
             // The notice and its words are put in by hand, so no unreadable save has to be made
             // for this view.
             p.game.object("notice").shown = true;
             p.game.widget<platform::Label>("notice.text").text =
                 "Kayıtlı oyun okunamadı; yeni oyun başladı.";
         }},
    };
}

TEST(PhoneScreen, EveryViewIsReadableAndEveryControlTappableAt360By640EitherWayUp) {
    for (const auto& [kW, kH] : {std::pair{360, 640}, std::pair{640, 360}}) {
        for (const auto& view : views()) {
            SCOPED_TRACE(std::string(view.name) + (kW > kH ? ", wide" : ", tall"));
            // Every view starts from a new game in each orientation, so neither the layout nor the
            // play of one case reaches another.
            Phone p(view.store());
            view.reach(p);
            // A failed assertion in reach leaves only the function it stands in. Without this
            // check the test would go on to measure a view that was never reached.
            if (testing::Test::HasFatalFailure()) return;
            p.game.frame(40);  // every fade and slide settled
            // The layout has to be chosen before the draw list is taken, because it moves the
            // objects whose boxes are read below.
            window::fitScreen(*p.game.engine, p.list, kW, kH);
            p.game.frame();  // what follows its button (the lit answer, the out-of-lives notice) follows it
                             // there
            const auto items = window::drawList(p.game.engine->root());
            // The ads are taken after the last frame and then used both for painting and for the
            // hit tests, so both see the same ones.
            window::screenAdsOf(p.game.ads.get(), p.ads);
            p.list.build(items, p.ads, {});
            const auto& cs = p.list.commands();

            int texts = 0;
            for (std::size_t i = 0; i < cs.size(); ++i) {
                const Command& c = cs[i];
                if (c.kind != Kind::Text) continue;
                // One point stands for the whole text: the middle of its width, and 0.6 of the
                // font size below its top, which falls within the first line. For 20 pixel text at
                // y 100 that is 112.
                const float x = c.rect.x + c.rect.w / 2, y = c.rect.y + static_cast<float>(c.px) * 0.6f;
                const Point behind = paintedAt(cs, i, x, y, kW, kH);
                if (behind.hidden) continue;
                const float k = p.list.scale();
                // The scaled canvas is centred on the screen and may leave margins: a canvas 500
                // pixels wide on a screen of 640 starts at 70. Text in a margin is on the screen
                // but fails here.
                const draw::Rect canvas{std::floor((kW - p.list.canvasWidth() * k) / 2),
                                        std::floor((kH - p.list.canvasHeight() * k) / 2),
                                        p.list.canvasWidth() * k, p.list.canvasHeight() * k};
                EXPECT_TRUE(inside(canvas, x, y)) << "\"" << std::string(c.text) << "\" is off the canvas";
                ++texts;
                const std::string words(c.text);
                EXPECT_GE(c.px, 12) << "\"" << words << "\"";
                // A dimmed control takes no press now; its words may be dim with it.
                if (c.colour.a < 0.5f) continue;
                // A partly transparent text is judged by the colour it really gets: black at 0.7
                // over white is a grey of 0.3, with less contrast than pure black.
                const Rgb ink = over(behind.colour, c.colour);
                EXPECT_GE(contrast(ink, behind.colour), 4.5f) << "\"" << words << "\"";
            }
            // If every text were hidden, no check above would have run, so a view without visible
            // words fails.
            EXPECT_GT(texts, 0);

            const float k = p.list.scale();
            for (const auto& item : items) {
                auto* b = item.object->widgetAs<platform::Button>();
                // A button that is not drawn or takes no press now is not held to the size of a
                // control.
                if (!b || !item.drawn || !b->interactable) continue;
                const auto box = window::boxOf(*item.object);
                const auto hit = window::hitTest(items, p.ads, box.centreX(), box.centreY());
                if (hit.object != item.object) continue;  // covered: not a control of this view
                // The box is in canvas units and k turns it into pixels: at a scale of 0.5 a
                // control must be 88 units wide to give 44.
                EXPECT_GE(box.w * k, 44) << item.object->name;
                EXPECT_GE(box.h * k, 44) << item.object->name;
                EXPECT_GE(box.x, 0) << item.object->name;
                EXPECT_GE(box.y, 0) << item.object->name;
                // Both sides are in canvas units here, so no scale is applied.
                EXPECT_LE(box.x + box.w, p.list.canvasWidth()) << item.object->name;
                EXPECT_LE(box.y + box.h, p.list.canvasHeight()) << item.object->name;
                for (const auto& ad : p.ads) {
                    if (ad.kind != window::ScreenAd::Kind::Banner) continue;
                    // Being above, left or right of the banner is enough. A control below it does
                    // not count as clear.
                    const bool clear = box.y + box.h <= ad.box.y || box.x + box.w <= ad.box.x ||
                                       box.x >= ad.box.x + ad.box.w;
                    EXPECT_TRUE(clear) << item.object->name << " under the banner";
                }
            }
            // The medium rectangle crowds out no word of the level panel it comes with.
            for (const auto& ad : p.ads) {
                if (ad.kind != window::ScreenAd::Kind::MediumRectangle) continue;
                for (const auto& item : items) {
                    // An empty label paints no words, so it may lie under the ad.
                    auto* label = item.object->widgetAs<platform::Label>();
                    if (!label || !item.drawn || label->text.empty() ||
                        !within(*item.object, "Buttons.levelUp"))
                        continue;
                    const auto box = window::boxOf(*item.object);
                    // Two boxes are apart as soon as one lies wholly to one side of the other, so
                    // any of the four tests is enough. Touching edges count as clear.
                    const bool clear = box.y + box.h <= ad.box.y || box.y >= ad.box.y + ad.box.h ||
                                       box.x + box.w <= ad.box.x || box.x >= ad.box.x + ad.box.w;
                    EXPECT_TRUE(clear) << item.object->name << " under the medium rectangle";
                }
            }
            for (const auto& ad : p.ads) {
                if (!window::fullScreen(ad)) continue;
                const auto close = window::adCloseBox(ad);
                // The shorter side is measured, so a long but thin close box fails.
                EXPECT_GE(std::min(close.w, close.h) * k, 44) << "the ad's close";
            }
        }
    }
}

}  // namespace
