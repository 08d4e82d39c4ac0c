// The window's share: the text lands on SDL's clipboard whole, the squares and Turkish letters too.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/WindowClipboard.h"

TEST(WindowClipboard, TheSharedTextIsOnTheClipboard) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const std::string text =
        "İki Cevap · 25 Ara 2026 · 7/10 · 105,0\n🟩🟩🟥⬜🟩🟩🟩🟥🟩🟩";
    window::SdlClipboard clipboard;
    EXPECT_EQ(clipboard.share(text), platform::Shared::copied);
    char* back = SDL_GetClipboardText();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::string(back), text);
    SDL_free(back);
    SDL_Quit();
}
