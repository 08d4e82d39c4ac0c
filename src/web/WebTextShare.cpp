#include "web/WebTextShare.h"

#include <emscripten.h>

#include <string>

namespace {

// 1 when the browser took the text, 0 when it has no way to. A share sheet the player closes
// is no failure; a sheet refused (no share allowed here) falls back to the clipboard.
// clang-format off
EM_JS(int, quiz_share_text, (const char* text), {
    const t = UTF8ToString(text);
    const copy = () => navigator.clipboard.writeText(t).catch(() => {});
    if (navigator.share) {
        navigator.share({text: t}).catch((e) => {
            if (e && e.name !== 'AbortError' && navigator.clipboard) copy();
        });
        return 1;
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

bool WebTextShare::share(std::string_view text) {
    return quiz_share_text(std::string(text).c_str()) == 1;
}

}  // namespace web
