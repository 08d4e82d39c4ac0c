#include "web/SceneLookup.h"

#include <cstdio>

namespace web {
namespace {

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

class JsonFields final : public platform::FieldVisitor {
  public:
    std::string out = "{";
    void field(std::string_view name, bool v) override { add(name, v ? "true" : "false"); }
    void field(std::string_view name, std::int32_t v) override { add(name, std::to_string(v)); }
    void field(std::string_view name, float v) override { add(name, number(v)); }
    void field(std::string_view name, double v) override { add(name, number(static_cast<float>(v))); }
    void field(std::string_view name, const std::string& v) override { add(name, quoted(v)); }
    void field(std::string_view name, const std::vector<std::int32_t>& v) override {
        std::string list = "[";
        for (auto x : v) list += (list.size() > 1 ? "," : "") + std::to_string(x);
        add(name, list + "]");
    }
    void field(std::string_view name, const std::vector<float>& v) override {
        std::string list = "[";
        for (auto x : v) list += (list.size() > 1 ? "," : "") + number(x);
        add(name, list + "]");
    }

  private:
    void add(std::string_view name, const std::string& value) {
        if (out.size() > 1) out += ',';
        out += quoted(std::string(name)) + ":" + value;
    }
};

}  // namespace

std::string componentFields(platform::Engine& engine, const std::string& typeName) {
    for (auto* c : engine.components()) {
        if (typeName != c->typeName()) continue;
        JsonFields json;
        c->fields(json);
        return json.out + "}";
    }
    return "null";
}

std::string lookUp(platform::Engine& engine, const draw::DrawList& picture, const std::string& name) {
    platform::GameObject* o = engine.find(name);
    if (!o) return "null";
    const window::Box b = window::boxOf(*o);
    // From layout units to output pixels: the inverse of toCanvas.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    picture.toCanvas(0, 0, x0, y0);
    picture.toCanvas(1, 1, x1, y1);
    const float sx = 1 / (x1 - x0), sy = 1 / (y1 - y0);
    std::string out = "{\"name\":" + quoted(name) + ",\"shown\":" + (o->shown ? "true" : "false") +
                      ",\"visible\":" + (o->visible() ? "true" : "false");
    out += ",\"box\":{\"x\":" + number((b.x - x0) * sx) + ",\"y\":" + number((b.y - y0) * sy) +
           ",\"w\":" + number(b.w * sx) + ",\"h\":" + number(b.h * sy) + "}";
    out += ",\"rect\":{\"x\":" + number(o->rect.x) + ",\"y\":" + number(o->rect.y) + "}";
    if (auto* l = o->widgetAs<platform::Label>()) {
        out += ",\"text\":" + quoted(l->text) + ",\"enabled\":" + (l->enabled ? "true" : "false");
    }
    if (auto* btn = o->widgetAs<platform::Button>()) {
        out += std::string(",\"interactable\":") + (btn->interactable ? "true" : "false");
    }
    if (auto* i = o->widgetAs<platform::Image>()) out += ",\"sprite\":" + quoted(i->sprite);
    if (auto* s = o->widgetAs<platform::Slider>()) {
        out += ",\"value\":" + number(s->value()) + ",\"min\":" + number(s->min()) +
               ",\"max\":" + number(s->max());
    }
    return out + "}";
}

std::string accessibleJson(const window::AccessibleScene& scene, const draw::DrawList& picture) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    picture.toCanvas(0, 0, x0, y0);
    picture.toCanvas(1, 1, x1, y1);
    const float sx = 1 / (x1 - x0), sy = 1 / (y1 - y0);
    std::string out = std::string("{\"lang\":\"") + scene.lang() + "\",\"controls\":[";
    bool first = true;
    for (const auto& c : scene.controls()) {
        if (!first) out += ',';
        first = false;
        out += "{\"name\":" + quoted(c.name) + ",\"label\":" + quoted(c.label) +
               ",\"x\":" + number((c.box.x - x0) * sx) + ",\"y\":" + number((c.box.y - y0) * sy) +
               ",\"w\":" + number(c.box.w * sx) + ",\"h\":" + number(c.box.h * sy) + "}";
    }
    return out + "],\"say\":" + quoted(scene.announcement()) +
           ",\"said\":" + std::to_string(scene.announcements()) + "}";
}

std::string visibleTexts(platform::Engine& engine) {
    std::string out = "[";
    for (const auto& item : window::drawList(engine.root())) {
        auto* l = item.object->widgetAs<platform::Label>();
        if (!l || !item.drawn || l->text.empty()) continue;
        if (out.size() > 1) out += ',';
        out += quoted(l->text);
    }
    return out + "]";
}

}  // namespace web
