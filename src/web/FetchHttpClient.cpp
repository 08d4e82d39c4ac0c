#include "web/FetchHttpClient.h"

#include <emscripten.h>

namespace {

constexpr int kMaxBodyBytes = 64 * 1024;
constexpr int kTimeoutMs = 10'000;

// clang-format off
EM_JS(void, web_fetch, (int id, const char* url, int maxBytes, int timeoutMs), {
    const copy = (t) => { const n = lengthBytesUTF8(t) + 1, p = _malloc(n); stringToUTF8(t, p, n); return p; };
    const answer = (status, body, error) => {
        const b = body === null ? 0 : copy(body), e = copy(error);
        _quiz_http_done(id, status, b, e);
        if (b) _free(b);
        _free(e);
    };
    const stop = new AbortController();
    const timer = setTimeout(() => stop.abort(), timeoutMs);
    fetch(UTF8ToString(url), {cache: "no-store", signal: stop.signal, redirect: "follow"})
        .then(r => r.text().then(t => {
            clearTimeout(timer);
            if (lengthBytesUTF8(t) > maxBytes) answer(r.status, null, "reply too large");
            else answer(r.status, t, "");
        }))
        .catch(e => { clearTimeout(timer); answer(0, null, String(e && e.message || e)); });
});
EM_JS(int, web_online, (), { return navigator.onLine ? 1 : 0; });
// clang-format on

bool webAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

std::map<int, std::function<void(platform::HttpResponse)>>& FetchHttpClient::pending() {
    static std::map<int, std::function<void(platform::HttpResponse)>> all;
    return all;
}

void FetchHttpClient::get(const std::string& url, std::function<void(platform::HttpResponse)> done) {
    if (!webAddress(url)) {
        done(platform::HttpResponse{false, 0, {}, "only http and https addresses are fetched"});
        return;
    }
    static int nextId = 1;
    const int id = nextId++;
    pending()[id] = std::move(done);
    web_fetch(id, url.c_str(), kMaxBodyBytes, kTimeoutMs);
}

void FetchHttpClient::finish(int id, int status, const char* body, const char* error) {
    auto it = pending().find(id);
    if (it == pending().end()) return;
    auto done = std::move(it->second);
    pending().erase(it);
    platform::HttpResponse r;
    r.status = status;
    r.ok = body && status >= 200 && status < 300;
    if (body) r.body = body;
    if (error && *error)
        r.error = error;
    else if (!r.ok)
        r.error = "status " + std::to_string(status);
    done(std::move(r));
}

bool OnlineReachability::reachable() const {
    return web_online() != 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void quiz_http_done(int id, int status, const char* body, const char* error) {
    FetchHttpClient::finish(id, status, body, error);
}
