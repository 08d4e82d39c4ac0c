// The notice that progress is at risk: a small card over the score row, above everything and
// modal to nothing, so the game plays on under it; the lives, the video offer and the rank badge
// above it stay in sight. Its places and looks are kept here, beside its
// scene part, apart from the main layout table.
#include <string>
#include <unordered_map>

#include "game/Look.h"
#include "game/SaveNotice.h"
#include "game/SceneKit.h"
#include "game/SceneParts.h"

namespace {

namespace pal = look::palette;

// A box's centre in canvas coordinates for an object of the canvas, or from its parent's centre.
void put(platform::GameObject& o, float x, float y, float w, float h, bool inParent) {
    o.rect.x = inParent ? x : x - look::kCanvasWidth / 2;
    o.rect.y = inParent ? y : y - look::kCanvasHeight / 2;
    o.rect.width = w;
    o.rect.height = h;
}

const std::unordered_map<std::string, look::Look>& looks() {
    static const auto table = [] {
        std::unordered_map<std::string, look::Look> m;
        look::Look banner;
        banner.fill = {0.478f, 0.145f, 0.110f, 0.97f};  // a dark brick red: something went wrong
        banner.border = pal::bad;
        banner.radius = 14;
        banner.shadow = true;
        banner.layer = 9;
        m["notice"] = banner;
        look::Look words;
        words.fontSize = 14;
        words.minFontSize = 14;
        words.text = pal::text;
        words.wrap = true;
        words.align = look::Align::Left;
        m["notice.text"] = words;
        look::Look close;
        close.fill = {0, 0, 0, 0.25f};
        close.radius = 25;
        close.fontSize = 16;
        close.bold = true;
        m["notice.close"] = close;
        look::Look cross = close;
        cross.fill = {0, 0, 0, 0};
        m["notice.close.label"] = cross;
        return m;
    }();
    return table;
}

}  // namespace

const look::Look* look::noticeLook(const std::string& name) {
    const auto& table = looks();
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

void buildNoticeScene(SceneContext& ctx) {
    auto& engine = ctx.engine;
    auto& notice = *ctx.root.findComponent<SaveNotice>();
    auto& panel = scenekit::object(ctx.canvas, "notice", false);
    put(panel, look::kCanvasWidth / 2, 173, 389, 84, false);
    notice.panel = &panel;
    notice.text = &scenekit::label(panel, "notice.text");
    put(*panel.children().back(), -26, 0, 314, 76, true);
    auto& close = scenekit::button(panel, "notice.close");
    notice.closeObject = panel.children().back().get();
    put(*notice.closeObject, 164, -14, 50, 50, true);
    scenekit::label(*notice.closeObject, "notice.close.label", "✕");
    put(*notice.closeObject->children().back(), 0, 0, 50, 50, true);
    close.addListener([&engine] {
        if (auto* n = engine.findComponent<SaveNotice>()) n->Close();
    });
}
