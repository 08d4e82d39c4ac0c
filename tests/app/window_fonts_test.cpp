// The window's fonts are cut at build time to the characters the game shows: every character of
// both banks and of the interface's texts, in both faces, that the whole font draws, the window's
// font draws too, and the cut font draws each line as the whole one does.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/Window.h"
#include "app/WindowRender.h"
#include "language/InterfaceTexts.h"
#include "quiz/BankData.h"

namespace {

std::vector<std::string> shownTexts() {
    std::vector<std::string> out;
    for (const auto& bank : {bankdata::turkish(), bankdata::english()}) {
        for (const auto& q : bank) out.insert(out.end(), {q.hadis, q.iCevap, q.sCevap});
    }
    for (const auto* table : {&texts::turkish(), &texts::english()})
        out.insert(out.end(), table->begin(), table->end());
    for (std::int32_t dil : {0, 1}) {
        const auto& p = texts::phrases(dil);
        out.insert(out.end(), {p.right,
                               p.wrong,
                               p.timeUp,
                               p.rightMark,
                               p.wrongMark,
                               p.noLives,
                               p.watchVideo,
                               p.yourRank,
                               p.rankUp,
                               p.rankDown,
                               p.wayBack,
                               p.levelNow,
                               p.lifeSlotMore,
                               p.lifeSlotLess,
                               p.lifeSlotsKept,
                               p.testAd,
                               p.testAdTitle,
                               p.banner,
                               p.mediumRectangle,
                               p.interstitial,
                               p.rewardedVideo,
                               p.interstitialHint,
                               p.rewardedVideoHint,
                               p.clockUntrusted});
    }
    return out;
}

std::set<std::uint32_t> codePoints(const std::vector<std::string>& texts) {
    std::set<std::uint32_t> out;
    for (const auto& s : texts) {
        for (std::size_t i = 0; i < s.size();) {
            const auto c = static_cast<unsigned char>(s[i]);
            const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            std::uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
            for (int k = 1; k < n && i + k < s.size(); ++k)
                cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            out.insert(cp);
            i += static_cast<std::size_t>(n);
        }
    }
    return out;
}

TEST(WindowFonts, DrawEveryCharacterOfTheBanksAndTextsThatTheWholeFontsDraw) {
    const auto texts = shownTexts();
    const auto shown = codePoints(texts);
    ASSERT_GT(shown.size(), 100u);  // letters of both languages, figures and marks
    window::SdlPainter cut(nullptr, assetsDir());
    window::SdlPainter whole(nullptr, std::string(QUIZ_SOURCE_DIR) + "/assets");
    ASSERT_TRUE(cut.ok()) << cut.error();
    ASSERT_TRUE(whole.ok()) << whole.error();
    for (draw::Font face : {draw::Font::Regular, draw::Font::Bold}) {
        int drawn = 0;
        for (std::uint32_t cp : shown) {
            if (!whole.hasGlyph(face, cp)) continue;
            ++drawn;
            EXPECT_TRUE(cut.hasGlyph(face, cp))
                << "U+" << std::hex << std::uppercase << cp << (face == draw::Font::Bold ? " in bold" : "");
        }
        EXPECT_GT(drawn, 100);
    }

    // The same lines, measured and painted with either font, pixel for pixel.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    constexpr int kW = 900, kH = 40;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        window::SdlPainter cutPainter(renderer, assetsDir());
        window::SdlPainter wholePainter(renderer, std::string(QUIZ_SOURCE_DIR) + "/assets");
        std::vector<draw::Command> picture(2);
        picture[0].kind = draw::Command::Kind::Clear;
        picture[0].colour = {0.15f, 0.17f, 0.3f, 1};
        picture[1].kind = draw::Command::Kind::Text;
        picture[1].rect = {4, 6, 0, 0};
        picture[1].colour = {1, 1, 1, 1};
        picture[1].px = 21;
        const auto* pixels = static_cast<const std::uint32_t*>(surface->pixels);
        const std::size_t count = static_cast<std::size_t>(surface->pitch / 4 * kH);
        int differ = 0;
        for (const auto& text : texts) {
            for (draw::Font face : {draw::Font::Regular, draw::Font::Bold}) {
                picture[1].text = text;
                picture[1].font = face;
                ASSERT_EQ(cutPainter.width(text, face, 21), wholePainter.width(text, face, 21)) << text;
                wholePainter.paint(picture);
                const std::vector<std::uint32_t> theirs(pixels, pixels + count);
                cutPainter.paint(picture);
                if (!std::equal(theirs.begin(), theirs.end(), pixels) && differ++ < 5)
                    ADD_FAILURE() << "drawn otherwise: " << text;
            }
        }
        EXPECT_EQ(differ, 0);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
