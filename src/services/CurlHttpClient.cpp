#include "services/CurlHttpClient.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "services/CurlLibrary.h"

namespace {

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
// nothing (no network clock) never loads them, which costs megabytes and milliseconds.
CurlHttpClient::CurlHttpClient(CurlSettings settings) : settings_(std::move(settings)) {}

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

const CurlLibrary* CurlHttpClient::library(std::string& error) const {
    std::call_once(loadOnce_, [this] {
        auto lib = std::make_unique<CurlLibrary>();
        if (lib->open(settings_.library.empty() ? builtCurlLibrary() : settings_.library, loadError_))
            curl_ = std::move(lib);
    });
    if (!curl_) error = loadError_;
    return curl_.get();
}

platform::HttpResponse CurlHttpClient::fetch(const std::string& url) const {
    platform::HttpResponse out;
    if (!schemeAllowed(url)) {
        out.error = "only http and https are allowed";
        return out;
    }
    const CurlLibrary* lib = library(out.error);
    if (!lib) return out;  // told like any request that reached no server
    std::unique_ptr<CURL, decltype(lib->easyCleanup)> curl(lib->easyInit(), lib->easyCleanup);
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
    lib->easySetopt(c, CURLOPT_URL, url.c_str());
    lib->easySetopt(c, CURLOPT_HTTPGET, 1L);
    lib->easySetopt(c, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals: we are not the main thread
    lib->easySetopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easySetopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib->easySetopt(c, CURLOPT_DEFAULT_PROTOCOL, "https");  // a bare host name goes over TLS
    lib->easySetopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easySetopt(c, CURLOPT_MAXREDIRS, settings_.maxRedirects);
    lib->easySetopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    lib->easySetopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    lib->easySetopt(c, CURLOPT_CONNECTTIMEOUT, settings_.connectTimeoutSeconds);
    lib->easySetopt(c, CURLOPT_TIMEOUT, settings_.totalTimeoutSeconds);
    lib->easySetopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.maxBodyBytes));
    lib->easySetopt(c, CURLOPT_WRITEFUNCTION, &onBody);
    lib->easySetopt(c, CURLOPT_WRITEDATA, &t);
    lib->easySetopt(c, CURLOPT_NOPROGRESS, 0L);
    lib->easySetopt(c, CURLOPT_XFERINFOFUNCTION, &onProgress);
    lib->easySetopt(c, CURLOPT_XFERINFODATA, &t);
    lib->easySetopt(c, CURLOPT_ERRORBUFFER, errorText);
    lib->easySetopt(c, CURLOPT_USERAGENT, "quiz/1");

    const CURLcode code = lib->easyPerform(c);
    long status = 0;
    lib->easyGetinfo(c, CURLINFO_RESPONSE_CODE, &status);
    out.status = status;
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        out.error = "reply larger than " + std::to_string(settings_.maxBodyBytes) + " bytes";
        return out;
    }
    if (code != CURLE_OK) {
        out.error = errorText[0] ? errorText : lib->easyStrerror(code);
        return out;
    }
    out.body = std::move(t.body);
    out.ok = status >= 200 && status < 300;
    if (!out.ok) out.error = "HTTP status " + std::to_string(status);
    return out;
}
