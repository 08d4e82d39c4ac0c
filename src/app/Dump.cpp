#include "app/Dump.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "services/SimulatedAdNetwork.h"

using nlohmann::json;

namespace {

// A float as the shortest text that reads back as the same float, carried in a double so the
// JSON shows 0.1 rather than 0.10000000149011612.
json floatJson(float f) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    if (ec != std::errc()) return json(static_cast<double>(f));
    *end = '\0';
    return json(std::strtod(buf, nullptr));
}

json colorJson(const platform::Color& c) {
    return json::array({floatJson(c.r), floatJson(c.g), floatJson(c.b), floatJson(c.a)});
}

class JsonFields final : public platform::FieldVisitor {
  public:
    json out = json::object();
    void field(std::string_view n, bool v) override { out[std::string(n)] = v; }
    void field(std::string_view n, std::int32_t v) override { out[std::string(n)] = v; }
    void field(std::string_view n, float v) override { out[std::string(n)] = floatJson(v); }
    void field(std::string_view n, double v) override { out[std::string(n)] = v; }
    void field(std::string_view n, const std::string& v) override { out[std::string(n)] = v; }
    void field(std::string_view n, const std::vector<std::int32_t>& v) override { out[std::string(n)] = v; }
    void field(std::string_view n, const std::vector<float>& v) override {
        json a = json::array();
        for (float f : v) a.push_back(floatJson(f));
        out[std::string(n)] = a;
    }
};

void walk(const platform::GameObject& o, json& d) {
    if (!o.name.empty()) {
        d["objects"][o.name] = {{"shown", o.shown}, {"visible", o.visible()}};
        d["rects"][o.name] = {{"x", floatJson(o.rect.x)},
                              {"y", floatJson(o.rect.y)},
                              {"world_x", floatJson(o.worldX())},
                              {"world_y", floatJson(o.worldY())}};
        if (auto* w = o.widget()) {
            switch (w->kind()) {
                case platform::WidgetKind::Label: {
                    auto* l = static_cast<platform::Label*>(w);
                    d["labels"][o.name] = {
                        {"text", l->text}, {"color", colorJson(l->color)}, {"enabled", l->enabled}};
                    break;
                }
                case platform::WidgetKind::Button:
                    d["buttons"][o.name] = {
                        {"interactable", static_cast<platform::Button*>(w)->interactable}};
                    break;
                case platform::WidgetKind::Image: {
                    auto* i = static_cast<platform::Image*>(w);
                    d["images"][o.name] = {
                        {"sprite", i->sprite}, {"color", colorJson(i->color)}, {"enabled", i->enabled}};
                    break;
                }
                case platform::WidgetKind::Slider: {
                    auto* s = static_cast<platform::Slider*>(w);
                    d["sliders"][o.name] = {{"min", floatJson(s->min())},
                                            {"max", floatJson(s->max())},
                                            {"value", floatJson(s->value())}};
                    break;
                }
            }
        }
    }
    for (auto& c : o.children()) walk(*c, d);
}

}  // namespace

std::string dumpState(platform::Engine& engine, SimulatedAdNetwork* ads, const std::string& focus) {
    json d = json::object();
    d["frame"] = engine.time().frameCount;
    d["time_scale"] = floatJson(engine.time().timeScale);
    d["real_time"] = floatJson(engine.time().realtimeSinceStartup);
    d["clock"] = engine.clock().now().textWithMillis();
    // While it is true no frame runs: the frame count stands still.
    d["full_screen_ad"] = engine.ads() && engine.ads()->coversScreen();
    d["focus"] = focus.empty() ? json(nullptr) : json(focus);

    json store = json::object();
    for (auto& [k, v] : engine.store().values()) {
        switch (v.type) {
            case platform::ValueType::Int:
                store[k] = v.i;
                break;
            case platform::ValueType::Float:
                store[k] = floatJson(v.f);
                break;
            case platform::ValueType::Text:
                store[k] = v.s;
                break;
        }
    }
    d["store"] = store;
    for (const char* section : {"objects", "labels", "buttons", "images", "sliders", "rects"})
        d[section] = json::object();
    walk(engine.root(), d);

    json components = json::object();
    for (auto* c : engine.components()) {
        JsonFields f;
        c->fields(f);
        components[c->typeName()] = f.out;
    }
    d["components"] = components;
    // The day's ten as its card holds it (also under components), for scripts to read at a glance.
    if (components.contains("Daily")) d["daily"] = components["Daily"];
    // The texts handed to the device to share since the last dump, in order.
    json shared = json::array();
    if (auto* recorded = dynamic_cast<platform::RecordingTextShare*>(&engine.share()))
        shared = recorded->take();
    d["shared"] = shared;
    d["log"] = engine.log().take();
    json adCalls = json::array();
    if (ads) {
        for (auto& a : ads->takeCalls())
            adCalls.push_back({{"call", a.call}, {"id", a.id}, {"test", a.test}});
    }
    d["ads"] = adCalls;
    json http = json::array();
    for (auto& h : engine.takeHttpRecords())
        http.push_back({{"url", h.url}, {"status", h.status}, {"ok", h.ok}});
    d["http"] = http;
    // The sounds started since the last dump, in the order they started.
    json sounds = json::array();
    if (auto* recorded = dynamic_cast<platform::RecordingSoundPlayer*>(&engine.sound()))
        sounds = recorded->take();
    d["sounds"] = sounds;
    return d.dump(-1, ' ', false, json::error_handler_t::replace);
}
