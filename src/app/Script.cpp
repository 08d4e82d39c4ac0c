#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "view/Input.h"

namespace script {

namespace {

std::vector<std::string_view> words(std::string_view line, std::size_t limit) {
    // Splits at spaces; the last of `limit` words keeps the rest of the line (a quoted text).
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        // A carriage return (a script saved with Windows line ends) is a space like any other.
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        if (out.size() + 1 == limit) {
            auto rest = line.substr(i);
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) {
                rest.remove_suffix(1);
            }
            out.push_back(rest);
            break;
        }
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        out.push_back(line.substr(i, j - i));
        i = j;
        while (i < line.size() && line[i] == '\r') ++i;
    }
    return out;
}

std::optional<double> number(std::string_view s) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> count(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < 0) return std::nullopt;
    return v;
}

std::optional<bool> onOff(std::string_view s) {
    if (s == "on") return true;
    if (s == "off") return false;
    return std::nullopt;
}

Parsed error(std::string message) {
    return Parsed{Skip{}, std::move(message)};
}

}  // namespace

Parsed parseLine(std::string_view line) {
    auto w = words(line, 0);
    if (w.empty() || w[0].front() == '#') return Parsed{Skip{}, {}};
    const std::string_view cmd = w[0];
    const std::size_t n = w.size() - 1;
    auto arity = [&](std::size_t lo, std::size_t hi) -> std::string {
        if (n < lo) return std::string(cmd) + ": missing argument";
        if (n > hi) return std::string(cmd) + ": too many arguments";
        return {};
    };
    auto seconds = [&](std::size_t i, const char* what) -> std::optional<double> {
        auto v = number(w[i]);
        if (!v) return std::nullopt;
        (void)what;
        return v;
    };

    if (cmd == "frame") {
        if (auto e = arity(0, 2); !e.empty()) return error(e);
        Frame f;
        if (n >= 1) {
            auto c = count(w[1]);
            if (!c) return error("frame: N must be a whole number of frames, 0 or more");
            f.count = *c;
        }
        if (n >= 2) {
            auto dt = seconds(2, "DT");
            if (!dt || *dt < 0) return error("frame: DT must be a number of seconds, 0 or more");
            f.dt = *dt;
        }
        return Parsed{f, {}};
    }
    if (cmd == "wait" || cmd == "clock") {
        if (auto e = arity(1, 1); !e.empty()) return error(e);
        auto s = seconds(1, "S");
        if (!s) return error(std::string(cmd) + ": S must be a number of seconds");
        if (cmd == "wait") {
            if (*s < 0) return error("wait: S must not be negative (use clock to set the clock back)");
            return Parsed{Wait{*s}, {}};
        }
        return Parsed{Clock{*s}, {}};
    }
    if (cmd == "timescale") {
        if (auto e = arity(1, 1); !e.empty()) return error(e);
        auto s = number(w[1]);
        if (!s || *s < 0) return error("timescale: X must be a number, 0 or more");
        return Parsed{TimeScale{static_cast<float>(*s)}, {}};
    }
    if (cmd == "click") {
        if (auto e = arity(1, 1); !e.empty()) return error(e);
        return Parsed{Click{std::string(w[1])}, {}};
    }
    if (cmd == "key") {
        if (auto e = arity(1, 1); !e.empty()) return error(e);
        if (window::keyNamed(w[1]) == window::Key::Other) {
            return error(
                "key: NAME must be one of 1, 2, Up, Down, Left, Right, Enter, Space, Escape, M, S, "
                "Tab, BackTab");
        }
        return Parsed{Key{std::string(w[1])}, {}};
    }
    if (cmd == "drag") {
        if (auto e = arity(2, 3); !e.empty()) return error(e);
        auto dx = number(w[2]);
        if (!dx) return error("drag: DX must be a number of layout units");
        Drag d{std::string(w[1]), static_cast<float>(*dx), 10};
        if (n == 3) {
            auto c = count(w[3]);
            if (!c || *c == 0) return error("drag: N must be a whole number of frames, 1 or more");
            d.frames = *c;
        }
        return Parsed{d, {}};
    }
    if (cmd == "restart") {
        if (auto e = arity(0, 1); !e.empty()) return error(e);
        Restart r;
        if (n == 1) {
            auto s = number(w[1]);
            if (!s || *s < 0) return error("restart: S must be a number of seconds, 0 or more");
            r.seconds = *s;
        }
        return Parsed{r, {}};
    }
    if (cmd == "reload" || cmd == "dump") {
        if (auto e = arity(0, 0); !e.empty()) return error(e);
        if (cmd == "reload") return Parsed{Reload{}, {}};
        return Parsed{Dump{}, {}};
    }
    if (cmd == "net") {
        if (auto e = arity(1, 1); !e.empty()) return error(e);
        auto v = onOff(w[1]);
        if (!v) return error("net: say on or off");
        return Parsed{Net{*v}, {}};
    }
    if (cmd == "ads") {
        if (n == 0) return error("ads: missing argument (fill, latency, watch or close)");
        const std::string_view sub = w[1];
        if (sub == "fill") {
            if (n != 2) return error("ads fill: say on or off");
            auto v = onOff(w[2]);
            if (!v) return error("ads fill: say on or off");
            return Parsed{AdsFill{*v}, {}};
        }
        if (sub == "latency") {
            if (n != 2) return error("ads latency: missing argument");
            auto s = number(w[2]);
            if (!s || *s < 0) return error("ads latency: S must be a number of seconds, 0 or more");
            return Parsed{AdsLatency{*s}, {}};
        }
        if (sub == "watch" || sub == "close") {
            if (n != 1) return error(std::string("ads ") + std::string(sub) + ": too many arguments");
            if (sub == "watch") return Parsed{AdsWatch{}, {}};
            return Parsed{AdsClose{}, {}};
        }
        return error("ads: unknown sub-command " + std::string(sub));
    }
    if (cmd == "store") {
        auto sw = words(line, 3);
        if (sw.size() < 3) return error("store: missing argument (store KEY VALUE)");
        if (!parseStoreValue(sw[2])) {
            return error("store: VALUE must be an integer, a number with a point or exponent, or a \"text\"");
        }
        return Parsed{Store{std::string(sw[1]), std::string(sw[2])}, {}};
    }
    if (cmd == "screenshot") {
        if (auto e = arity(1, 1); !e.empty()) return error(e);
        return Parsed{Screenshot{std::string(w[1])}, {}};
    }
    return error("unknown command " + std::string(cmd));
}

std::optional<StoreValue> parseStoreValue(std::string_view s) {
    StoreValue v;
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
        v.kind = StoreValue::Kind::Text;
        for (std::size_t i = 1; i + 1 < s.size(); ++i) {
            char c = s[i];
            if (c == '\\') {
                if (i + 2 >= s.size()) return std::nullopt;
                c = s[++i];
                if (c != '"' && c != '\\') return std::nullopt;
            } else if (c == '"') {
                return std::nullopt;
            }
            v.s += c;
        }
        return v;
    }
    if (s.empty()) return std::nullopt;
    const bool looksFloat = s.find_first_of(".eE") != std::string_view::npos;
    if (!looksFloat) {
        std::int32_t i = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), i);
        if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
        v.kind = StoreValue::Kind::Int;
        v.i = i;
        return v;
    }
    float f = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), f);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    v.kind = StoreValue::Kind::Float;
    v.f = f;
    return v;
}

}  // namespace script
