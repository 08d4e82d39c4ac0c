#include "web/WebTextShare.h"

#include <emscripten.h>

#include <string>

namespace {

// 2 when the share sheet took the text, 1 the clipboard, 0 when the browser has no way to. A
// sheet the player closes is no failure; a sheet refused (no share allowed here) falls back to
// the clipboard.
// clang-format off
EM_JS(int, quiz_share_text, (const char* text), {
    const t = UTF8ToString(text);
    const copy = () => navigator.clipboard.writeText(t).catch(() => {});
    if (navigator.share) {
        navigator.share({text: t}).catch((e) => {
            if (e && e.name !== 'AbortError' && navigator.clipboard) copy();
        });
        return 2;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        copy();
        return 1;
    }
    return 0;
});
// clang-format on

}  // namespace

namespace web {

platform::Shared WebTextShare::share(std::string_view text) {
    switch (quiz_share_text(std::string(text).c_str())) {
        case 2:
            return platform::Shared::offered;
        case 1:
            return platform::Shared::copied;
        default:
            return platform::Shared::nowhere;
    }
}

}  // namespace web
