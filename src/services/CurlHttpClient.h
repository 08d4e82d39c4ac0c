#pragma once
// The game's web requests over libcurl, which is opened with the first one (CurlLibrary.h).
//
// One worker thread sends the requests one after another, in the order they were asked; `done`
// runs on that thread. Only http and https are spoken (also after a redirect), redirects are
// limited, TLS peers and host names are verified, and a body past the cap fails the request, so a
// misbehaving server can neither hold the game nor fill its memory.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/HttpClient.h"

struct CurlSettings {
    long connectTimeoutSeconds = 5;
    long totalTimeoutSeconds = 10;
    std::size_t maxBodyBytes = 64 * 1024;
    long maxRedirects = 3;
    // The libcurl to open at the first request; empty for the one the game was built against.
    std::string library;
};

struct CurlLibrary;

class CurlHttpClient final : public platform::HttpClient {
  public:
    explicit CurlHttpClient(CurlSettings settings = {});
    // Stops the worker: a request under way is cut short, and it and every waiting one are
    // answered as failed before the thread is joined.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void get(const std::string& url, std::function<void(platform::HttpResponse)> done) override;

    // One request on the calling thread (the worker's step; also handy for a quick check).
    platform::HttpResponse fetch(const std::string& url) const;

  private:
    struct Job {
        std::string url;
        std::function<void(platform::HttpResponse)> done;
    };
    void run();
    // curl, opened at the first request; null when it cannot be, with the reason in `error`.
    const CurlLibrary* library(std::string& error) const;

    CurlSettings settings_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
    mutable std::once_flag loadOnce_;
    mutable std::unique_ptr<CurlLibrary> curl_;
    mutable std::string loadError_;
};
