// The game in a browser: the functions the page calls. The page (web/shell.html) owns the canvas,
// the events and the animation frames; everything the game decides happens here.
#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/AdsSdk.h"
#include "web/SceneLookup.h"
#include "web/WebApp.h"

namespace {

std::unique_ptr<web::WebApp> app;
std::string answer;  // the last text handed to the page; valid until the next call

bool webAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

extern "C" {

// Starts the game. The network clock is carried when asked for with both its addresses, each an
// http or https address; otherwise the game plays without it and the notice says why. Returns the
// notice the player should read, or "".
EMSCRIPTEN_KEEPALIVE const char* quiz_start(int networkClock, const char* worldClock, const char* probe,
                                            int width, int height) {
    web::WebOptions options;
    std::string notice;
    const std::string world = worldClock ? worldClock : "", site = probe ? probe : "";
    if (networkClock) {
        if (webAddress(world) && webAddress(site)) {
            options.game.withNetworkClock = true;
            options.game.worldClockUrl = world;
            options.game.probeUrl = site;
        } else {
            notice =
                "The network clock needs both world-clock= and probe= as http or https addresses; "
                "the game plays without it.";
        }
    }
    app = std::make_unique<web::WebApp>(options);
    app->resize(width, height);
    answer = app->notice().empty() ? notice : app->notice();
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int quiz_tick(double nowMs) {
    return app ? app->tick(nowMs) : -1;
}
EMSCRIPTEN_KEEPALIVE void quiz_visibility(int visible, double nowMs) {
    if (!app) return;
    if (visible)
        app->shown(nowMs);
    else
        app->hidden(nowMs);
}
EMSCRIPTEN_KEEPALIVE void quiz_pointer(int kind, float x, float y, double nowMs) {
    if (app) app->pointer(kind, x, y, nowMs);
}
EMSCRIPTEN_KEEPALIVE void quiz_key(const char* name, double nowMs) {
    if (app && name) app->key(name, nowMs);
}
EMSCRIPTEN_KEEPALIVE void quiz_resize(int width, int height) {
    if (app) app->resize(width, height);
}

// The scene for the page's accessibility tree: its version (read the JSON again when it grows),
// the JSON, and a control activated by its name.
EMSCRIPTEN_KEEPALIVE int quiz_accessible_version() {
    return app ? static_cast<int>(app->accessibleVersion() & 0x7fffffff) : 0;
}
EMSCRIPTEN_KEEPALIVE const char* quiz_accessible() {
    answer = app ? web::accessibleJson(app->accessible(), app->picture()) : "null";
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE void quiz_reduce_motion(int on) {
    if (app) app->reduceMotion(on != 0);
}
EMSCRIPTEN_KEEPALIVE void quiz_activate(const char* name, double nowMs) {
    if (app && name) app->activate(name, nowMs);
}
// The one focus of the page: the control the keyboard's ring is on ("" for none), and the ring put
// on a control of the mirror that took the browser's focus.
EMSCRIPTEN_KEEPALIVE const char* quiz_focus() {
    answer = app ? app->focusName() : std::string();
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE void quiz_focus_on(const char* name, double nowMs) {
    if (app && name) app->focusOn(name, nowMs);
}

// The look-up by scene name, and every text shown.
EMSCRIPTEN_KEEPALIVE const char* quiz_find(const char* name) {
    answer = app && name ? web::lookUp(app->engine(), app->picture(), name) : "null";
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* quiz_component(const char* typeName) {
    answer = app && typeName ? web::componentFields(app->engine(), typeName) : "null";
    return answer.c_str();
}
// The ads on screen, by kind: ["banner", "rectangle", "interstitial", "video"].
EMSCRIPTEN_KEEPALIVE const char* quiz_ads() {
    answer = "[";
    if (auto* ads = app ? app->engine().ads() : nullptr) {
        static const char* kinds[] = {"banner", "rectangle", "interstitial", "video"};
        std::vector<platform::AdOnScreen> shown;
        ads->onScreen(shown);
        for (const auto& ad : shown) {
            if (answer.size() > 1) answer += ',';
            answer += std::string("\"") + kinds[static_cast<int>(ad.kind)] + "\"";
        }
    }
    answer += "]";
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* quiz_texts() {
    answer = app ? web::visibleTexts(app->engine()) : "[]";
    return answer.c_str();
}

// Figures for the README: frames run and painted, painting time, a flush's time beside its
// baseline (every key written again), and the pictures painted in code and drawn from the ones
// painted at build time.
EMSCRIPTEN_KEEPALIVE const char* quiz_figures() {
    if (!app) return "{}";
    const auto [flush, everyKey] = app->flushFigures();
    answer = "{\"frames\":" + std::to_string(app->frames()) +
             ",\"painted\":" + std::to_string(app->painted()) +
             ",\"paintMs\":" + std::to_string(app->paintMsTotal()) + ",\"flushMs\":" + std::to_string(flush) +
             ",\"flushEveryKeyMs\":" + std::to_string(everyKey) +
             ",\"picturesPainted\":" + std::to_string(app->painter().paintedInCode()) +
             ",\"picturesPrepainted\":" + std::to_string(app->painter().prepaintedUsed()) + "}";
    return answer.c_str();
}

}  // extern "C"
