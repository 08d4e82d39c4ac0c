#include "app/WindowMessageBox.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "app/Window.h"
#include "app/WindowRender.h"
#include "game/Look.h"

namespace {

namespace pal = look::palette;

constexpr int kWidth = 420, kMargin = 24, kTextPx = 17, kButtonW = 140, kButtonH = 48;

// The words in lines no wider than `width` pixels, broken at spaces.
std::vector<std::string> wrapped(window::SdlPainter& painter, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i <= text.size()) {
        const std::size_t j = std::min(text.find(' ', i), text.size());
        const std::string word = text.substr(i, j - i);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && painter.width(longer, draw::Font::Regular, kTextPx) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        i = j + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The game's own small window, drawn with its own fonts: it needs no other program (SDL's system
// box needs a helper program or X11 fonts that a desktop may lack). Closed by its button, Enter,
// Escape or the window's close.
bool ownWindow(const std::string& title, const std::string& text, const std::string& button) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // The text's lines decide the window's height, so they are measured in a window never shown
    // and the message gets one made at its height: a window resized before it shows keeps, for SDL,
    // its old size until the desktop answers, and without a window manager its picture came cut off.
    std::vector<std::string> lines;
    int skip = 0;
    if (SDL_Window* probe = SDL_CreateWindow("", 0, 0, kWidth, 200, SDL_WINDOW_HIDDEN)) {
        if (SDL_Renderer* r = SDL_CreateRenderer(probe, -1, SDL_RENDERER_SOFTWARE)) {
            {
                window::SdlPainter measure(r, assetsDir());
                if (measure.ok()) {
                    lines = wrapped(measure, text, kWidth - 2 * kMargin);
                    skip = measure.lineSkip(draw::Font::Regular, kTextPx);
                }
            }
            SDL_DestroyRenderer(r);
        }
        SDL_DestroyWindow(probe);
    }
    const int height = kMargin + static_cast<int>(lines.size()) * skip + kMargin + kButtonH + kMargin;
    SDL_Window* win = lines.empty()
                          ? nullptr
                          : SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                             kWidth, height, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    bool shown = false;
    if (renderer) {
        window::SdlPainter painter(renderer, assetsDir());
        if (painter.ok()) {
            const SDL_Rect buttonBox{(kWidth - kButtonW) / 2, height - kMargin - kButtonH, kButtonW,
                                     kButtonH};

            std::vector<draw::Command> picture;
            draw::Command c;
            c.kind = draw::Command::Kind::Clear;
            c.colour = pal::card;
            picture.push_back(c);
            for (std::size_t k = 0; k < lines.size(); ++k) {
                draw::Command t;
                t.kind = draw::Command::Kind::Text;
                t.font = draw::Font::Regular;
                t.px = kTextPx;
                t.colour = pal::text;
                t.text = lines[k];
                const float w = static_cast<float>(painter.width(lines[k], draw::Font::Regular, kTextPx));
                t.rect = draw::Rect{(kWidth - w) / 2, static_cast<float>(kMargin + k * skip), w,
                                    static_cast<float>(skip)};
                picture.push_back(t);
            }
            draw::Command face;
            face.kind = draw::Command::Kind::RoundRect;
            face.rect = draw::Rect{static_cast<float>(buttonBox.x), static_cast<float>(buttonBox.y),
                                   static_cast<float>(buttonBox.w), static_cast<float>(buttonBox.h)};
            face.radius = 16;
            face.colour = pal::accent;
            picture.push_back(face);
            draw::Command label;
            label.kind = draw::Command::Kind::Text;
            label.font = draw::Font::Bold;
            label.px = kTextPx;
            label.colour = pal::onAccent;
            label.text = button;
            const float lw = static_cast<float>(painter.width(button, draw::Font::Bold, kTextPx));
            label.rect = draw::Rect{buttonBox.x + (buttonBox.w - lw) / 2,
                                    static_cast<float>(buttonBox.y + (buttonBox.h - skip) / 2), lw,
                                    static_cast<float>(skip)};
            picture.push_back(label);

            SDL_ShowWindow(win);
            SDL_RaiseWindow(win);
            shown = true;
            bool open = true;
            painter.paint(picture);
            SDL_RenderPresent(renderer);
            while (open) {
                SDL_Event e;
                if (!SDL_WaitEvent(&e)) break;
                if (e.type == SDL_QUIT) open = false;
                if (e.type == SDL_KEYDOWN &&
                    (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER ||
                     e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_SPACE))
                    open = false;
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
                    const SDL_Point p{e.button.x, e.button.y};
                    if (SDL_PointInRect(&p, &buttonBox)) open = false;
                }
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    painter.paint(picture);
                    SDL_RenderPresent(renderer);
                }
            }
        }
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (win) SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
}

}  // namespace

bool showMessageBox(const std::string& title, const std::string& text, const std::string& button) {
    if (ownWindow(title, text, button)) return true;
    // No window of our own (no display, no fonts): the system's box, where there is one.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), nullptr) == 0;
}
