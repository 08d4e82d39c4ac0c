#include "services/CurlHttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace {

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::string body;
    std::size_t cap = 0;
    bool tooLarge = false;
    const bool* stopping = nullptr;
    std::mutex* mutex = nullptr;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->body.size() + n > t->cap) {
        t->tooLarge = true;
        return 0;  // curl stops the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

// Lets the destructor cut a slow transfer short instead of waiting out its timeout.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    std::lock_guard lock(*t->mutex);
    return *t->stopping ? 1 : 0;
}

bool schemeAllowed(const std::string& url) {
    // A bare host name ("example.com") is fine: curl gives it the default protocol set below.
    const auto colon = url.find("://");
    if (colon == std::string::npos) return true;
    const std::string scheme = url.substr(0, colon);
    return scheme == "http" || scheme == "https";
}

}  // namespace

// curl, its TLS library and the worker start with the first request: a game that asks for
// nothing (no network clock) never loads their state, which costs megabytes and milliseconds.
CurlHttpClient::CurlHttpClient(CurlSettings settings) : settings_(settings) {}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void CurlHttpClient::get(const std::string& url, std::function<void(platform::HttpResponse)> done) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
            jobs_.push_back(Job{url, std::move(done)});
            wake_.notify_one();
            return;
        }
    }
    done(platform::HttpResponse{false, 0, {}, "client stopped"});
}

void CurlHttpClient::run() {
    for (;;) {
        Job job;
        bool stopping = false;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            stopping = stopping_;
        }
        if (stopping) {
            job.done(platform::HttpResponse{false, 0, {}, "client stopped"});
            continue;
        }
        job.done(fetch(job.url));
    }
}

platform::HttpResponse CurlHttpClient::fetch(const std::string& url) const {
    globalInit();
    platform::HttpResponse out;
    if (!schemeAllowed(url)) {
        out.error = "only http and https are allowed";
        return out;
    }
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        out.error = "curl could not start";
        return out;
    }
    Transfer t;
    t.cap = settings_.maxBodyBytes;
    t.stopping = &stopping_;
    t.mutex = &mutex_;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals: we are not the main thread
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_DEFAULT_PROTOCOL, "https");  // a bare host name goes over TLS
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, settings_.maxRedirects);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, settings_.connectTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, settings_.totalTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.maxBodyBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "quiz/1");

    const CURLcode code = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    out.status = status;
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        out.error = "reply larger than " + std::to_string(settings_.maxBodyBytes) + " bytes";
        return out;
    }
    if (code != CURLE_OK) {
        out.error = errorText[0] ? errorText : curl_easy_strerror(code);
        return out;
    }
    out.body = std::move(t.body);
    out.ok = status >= 200 && status < 300;
    if (!out.ok) out.error = "HTTP status " + std::to_string(status);
    return out;
}
