#include "app/HeadlessDriver.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/Dump.h"
#include "app/GameServices.h"
#include "app/ScreenshotSize.h"
#include "app/Script.h"
#include "game/GameRoot.h"
#include "game/ScreenLayout.h"
#include "view/KeyFocus.h"
#include "view/SceneLooks.h"
#include "view/ScreenAds.h"

namespace {

// The script's lines, from a file or from standard input, one at a time. It reads the
// descriptors itself, so at a restart it knows exactly what it has read ahead and hands that
// over with the descriptor: the new process loses no line.
class LineSource {
  public:
    LineSource(const AppOptions& options) {
        if (options.scriptFd >= 0) {
            fd_ = options.scriptFd;
            pending_ = options.pendingFd;
        } else if (!options.script.empty() && options.script != "-") {
            fd_ = ::open(options.script.c_str(), O_RDONLY | O_CLOEXEC);
            ownsFd_ = true;
        }
        for (int fd : {fd_, pending_}) {
            if (fd >= 0) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    ~LineSource() {
        if (ownsFd_ && fd_ >= 0) ::close(fd_);
        if (pending_ >= 0) ::close(pending_);
    }
    LineSource(const LineSource&) = delete;
    LineSource& operator=(const LineSource&) = delete;

    bool ok() const { return fd_ >= 0; }
    bool next(std::string& line) {
        for (;;) {
            const auto nl = buf_.find('\n', pos_);
            if (nl != std::string::npos) {
                line.assign(buf_, pos_, nl - pos_);
                pos_ = nl + 1;
                return true;
            }
            if (!fill()) {
                if (pos_ >= buf_.size()) return false;
                line.assign(buf_, pos_, std::string::npos);  // a last line with no newline
                pos_ = buf_.size();
                return true;
            }
        }
    }

    // Makes both descriptors survive exec: the script's, and a new one holding every byte read
    // ahead and not yet run (with what is left of an earlier hand-over). False with errno set.
    bool handOver(int& scriptFd, int& pendingFd) {
        const int fd = ::memfd_create("quiz-script-ahead", 0);
        if (fd < 0) return false;
        std::string ahead = buf_.substr(pos_);
        if (pending_ >= 0) {
            char chunk[65536];
            ssize_t n;
            while ((n = ::read(pending_, chunk, sizeof chunk)) > 0)
                ahead.append(chunk, static_cast<std::size_t>(n));
        }
        for (std::size_t done = 0; done < ahead.size();) {
            const ssize_t n = ::write(fd, ahead.data() + done, ahead.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(fd);
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        ::lseek(fd, 0, SEEK_SET);
        ::fcntl(fd_, F_SETFD, 0);
        scriptFd = fd_;
        pendingFd = fd;
        return true;
    }

  private:
    // Reads more, from what an earlier process read ahead first. False at the end of the script.
    bool fill() {
        if (pos_ > 0) {
            buf_.erase(0, pos_);
            pos_ = 0;
        }
        char chunk[65536];
        for (;;) {
            const int from = pending_ >= 0 ? pending_ : fd_;
            const ssize_t n = ::read(from, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                buf_.append(chunk, static_cast<std::size_t>(n));
                return true;
            }
            if (from == pending_) {
                ::close(pending_);
                pending_ = -1;
                continue;
            }
            return false;
        }
    }

    int fd_ = STDIN_FILENO;
    int pending_ = -1;
    bool ownsFd_ = false;
    std::string buf_;
    std::size_t pos_ = 0;
};

// A message quotes the script, which may hold a line of any length: it is cut to a few hundred
// characters, so a huge line cannot flood the terminal or a log.
// Control bytes are written \xNN, so a line cannot move the terminal's cursor or forge a line.
std::string cut(const std::string& message) {
    constexpr std::size_t kMost = 300;
    std::string out;
    for (std::size_t i = 0; i < message.size() && i < kMost; ++i) {
        const auto c = static_cast<unsigned char>(message[i]);
        if (c < 0x20 || c == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += message[i];
        }
    }
    if (message.size() > kMost) out += "... (" + std::to_string(message.size()) + " characters)";
    return out;
}

std::string onOff(bool v) {
    return v ? "on" : "off";
}

// The arguments of the new process: the same options, with the script from a pipe and the
// driver's state carried over.
std::vector<std::string> restartArgs(const std::vector<std::string>& argv, const std::string& clock,
                                     const AppOptions& state, int lineOffset, int scriptFd, int pendingFd) {
    static const std::vector<std::string> replaced = {
        "--script",      "--clock",      "--line-offset", "--net-state", "--ads-fill",
        "--ads-latency", "--screenshot", "--lock-fd",     "--script-fd", "--pending-fd"};
    std::vector<std::string> out{argv.empty() ? "quiz" : argv[0]};
    for (std::size_t i = 1; i < argv.size(); ++i) {
        const std::string& a = argv[i];
        // The flag is put back once below; kept too, every restart would add one more.
        bool skip = a == "--headless";
        for (auto& r : replaced) {
            if (a == r) {
                skip = true;
                ++i;  // and its value
                break;
            }
            if (a.rfind(r + "=", 0) == 0) {
                skip = true;
                break;
            }
        }
        if (!skip) out.push_back(a);
    }
    for (auto& extra : std::vector<std::string>{
             "--headless", "--script-fd", std::to_string(scriptFd), "--pending-fd", std::to_string(pendingFd),
             "--lock-fd", std::to_string(state.lockFd), "--clock", clock, "--line-offset",
             std::to_string(lineOffset), "--net-state", onOff(state.netOn), "--ads-fill",
             onOff(state.adsFill), "--ads-latency", std::to_string(state.adsLatency)}) {
        out.push_back(extra);
    }
    if (!state.screenshot.empty()) {
        out.push_back("--screenshot");
        out.push_back(state.screenshot);
    }
    return out;
}

// Becomes the new process: the same program over the same descriptors (standard output, the
// script, the data folder's lock), so one game process lives whatever the number of restarts.
// Returns only when that fails.
int continueInNewProcess(const std::vector<std::string>& args) {
    std::cout.flush();
    std::fflush(stdout);
    std::cerr.flush();
    std::vector<char*> cargs;
    for (auto& a : args) cargs.push_back(const_cast<char*>(a.c_str()));
    cargs.push_back(nullptr);
    ::execv("/proc/self/exe", cargs.data());
    std::perror("quiz: restart");
    return 1;
}

class Driver {
  public:
    Driver(const AppOptions& options, ScreenshotFn screenshot)
        : options_(options), screenshot_(std::move(screenshot)) {}

    bool start() {
        if (!makeGameServices(options_, true, services_)) return false;
        engine_ = std::make_unique<platform::Engine>(std::move(services_.engine));
        // A web request completes before the next frame, within its own timeout.
        engine_->setWaitForOutsideWork(std::chrono::milliseconds(60'000));
        window::useLayoutForHits(*engine_);
        registerGameScene(*engine_, options_.game);
        engine_->loadScene(kGameSceneName);
        layOutForScreenshots();
        return true;
    }

    // Screenshots of another shape of screen: the scene plays in that shape's layout from the
    // start, so what each frame places for the layout (the lives notice, the raised verdict) is
    // where a window of that shape shows it, not where the tall layout had it.
    void layOutForScreenshots() {
        if (const auto size = window::screenshotSize(); size.ownShape)
            useLayout(*engine_, wideScreen(size.width, size.height));
    }

    // Runs one command. Returns an error message, or empty.
    std::string run(const script::Command& command) {
        return std::visit([&](const auto& c) { return exec(c); }, command);
    }

    void stop() {
        engine_->quit();
        // The last save failed: say so, as the window does in a message box.
        if (engine_->store().hasUnflushedChanges()) {
            std::cerr << "quiz: quitting with progress that could not be saved ("
                      << engine_->store().saveProblem() << ")\n";
        }
        engine_.reset();
    }

    platform::Engine& engine() { return *engine_; }
    AppOptions& state() { return options_; }
    platform::DateTime clockNow() const { return services_.virtualClock->now(); }

  private:
    void oneFrame(double dt) { runScriptedFrame(*engine_, *services_.virtualClock, dt); }

    std::string exec(const script::Skip&) { return {}; }
    std::string exec(const script::Frame& f) {
        for (int n = 0; n < f.count; ++n) oneFrame(f.dt);
        return {};
    }
    std::string exec(const script::Wait& w) {
        services_.virtualClock->advance(w.seconds);
        engine_->advance(w.seconds);
        return {};
    }
    std::string exec(const script::Clock& c) {
        services_.virtualClock->advance(c.seconds);
        return {};
    }
    std::string exec(const script::TimeScale& t) {
        engine_->time().timeScale = t.scale;
        return {};
    }
    std::string exec(const script::Click& c) {
        auto* o = engine_->find(c.name);
        if (!o) return "click: no object named " + c.name;
        auto* b = o->widgetAs<platform::Button>();
        if (!b) return "click: " + c.name + " is not a button";
        // The window's rule: a button under a panel or behind a modal one is covered.
        if (const char* why = engine_->unreachable(*o)) {
            std::cout << "{\"ignored\":\"" << c.name << "\",\"why\":\"" << why << "\"}" << std::endl;
            return {};
        }
        engine_->click(*b);
        return {};
    }
    // A key as the window takes it: what a press at its button's centre would reach.
    std::string exec(const script::Key& k) {
        const auto action = window::keyAction(window::keyNamed(k.name));
        if (!action) return {};
        window::drawList(engine_->root(), looks_, items_);
        window::screenAdsOf(services_.ads.get(), screenAds_);
        const window::Hit hit = focus_.target(items_, screenAds_, *action);
        if (hit.kind == window::Hit::Kind::AdClose) {
            services_.ads->close();
        } else if (hit.kind == window::Hit::Kind::Button) {
            if (auto* b = hit.object->widgetAs<platform::Button>()) engine_->click(*b);
        } else {
            window::stepBy(hit);
        }
        return {};
    }
    std::string exec(const script::Drag& d) {
        auto* o = engine_->find(d.name);
        if (!o) return "drag: no object named " + d.name;
        if (!o->drag) return "drag: " + d.name + " cannot be dragged";
        if (engine_->inBackground() || !o->visible()) {
            std::cout << "{\"ignored\":\"" << d.name << "\",\"why\":\""
                      << (engine_->inBackground() ? "full-screen ad" : "hidden") << "\"}" << std::endl;
            return {};
        }
        if (o->drag->begin) o->drag->begin();
        for (int n = 0; n < d.frames; ++n) {
            if (o->drag && o->drag->move) o->drag->move(d.dx / static_cast<float>(d.frames), 0);
            oneFrame(1.0 / 60.0);
            o = engine_->find(d.name);
            if (!o || !o->drag) return {};
        }
        if (o->drag->end) o->drag->end();
        return {};
    }
    std::string exec(const script::Restart&) { return "restart is handled by the driver loop"; }
    std::string exec(const script::Reload&) {
        engine_->loadScene(engine_->sceneName());
        layOutForScreenshots();  // a scene loads tall
        return {};
    }
    std::string exec(const script::Net& n) {
        services_.network->on = n.on;
        options_.netOn = n.on;
        return {};
    }
    std::string exec(const script::AdsFill& a) {
        services_.ads->setFill(a.on);
        options_.adsFill = a.on;
        return {};
    }
    std::string exec(const script::AdsLatency& a) {
        services_.ads->setLatency(a.seconds);
        options_.adsLatency = a.seconds;
        return {};
    }
    std::string exec(const script::AdsWatch&) {
        if (!services_.ads->watch())
            std::cout << "{\"ignored\":\"ads watch\",\"why\":\"no video showing\"}" << std::endl;
        return {};
    }
    std::string exec(const script::AdsClose&) {
        if (!services_.ads->close())
            std::cout << "{\"ignored\":\"ads close\",\"why\":\"no ad showing\"}" << std::endl;
        return {};
    }
    std::string exec(const script::Store& s) {
        auto v = script::parseStoreValue(s.literal);
        auto& store = engine_->store();
        switch (v->kind) {
            case script::StoreValue::Kind::Int:
                store.setInt(s.key, v->i);
                break;
            case script::StoreValue::Kind::Float:
                store.setFloat(s.key, v->f);
                break;
            case script::StoreValue::Kind::Text:
                store.setString(s.key, v->s);
                break;
        }
        store.flush();
        return {};
    }
    std::string exec(const script::Dump&) {
        window::drawList(engine_->root(), looks_, items_);
        window::screenAdsOf(services_.ads.get(), screenAds_);
        const auto* focused = focus_.focused(items_, screenAds_);
        std::cout << dumpState(*engine_, services_.ads.get(), focused ? focused->name : std::string())
                  << std::endl;
        return {};
    }
    std::string exec(const script::Screenshot& s) {
        if (!screenshot_) return "screenshot: this build has no renderer";
        std::string error;
        window::drawList(engine_->root(), looks_, items_);
        window::screenAdsOf(services_.ads.get(), screenAds_);
        const auto* focused = focus_.focused(items_, screenAds_);
        if (!screenshot_(*engine_, s.file, focused ? focused->name : std::string(), error))
            return "screenshot: " + error;
        return {};
    }

    AppOptions options_;
    ScreenshotFn screenshot_;
    window::Looks looks_;
    window::KeyFocus focus_;
    std::vector<window::DrawItem> items_;
    std::vector<window::ScreenAd> screenAds_;
    GameServices services_;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace

int runHeadless(const AppOptions& options, const std::vector<std::string>& argv, ScreenshotFn screenshot) {
    LineSource source(options);
    if (!source.ok()) {
        std::cerr << "quiz: cannot read the script " << options.script << "\n";
        return 2;
    }
    Driver driver(options, screenshot);
    if (!driver.start()) return 2;

    int lineNo = options.lineOffset;
    std::string line;
    while (source.next(line)) {
        ++lineNo;
        auto parsed = script::parseLine(line);
        if (!parsed.error.empty()) {
            std::cerr << "script:" << lineNo << ": " << cut(parsed.error) << std::endl;
            driver.stop();
            return 2;
        }
        if (auto* r = std::get_if<script::Restart>(&parsed.command)) {
            const auto clock = driver.clockNow().addSeconds(r->seconds).textWithMillis();
            AppOptions state = driver.state();
            driver.stop();
            int scriptFd = -1, pendingFd = -1;
            if (state.lockFd >= 0) ::fcntl(state.lockFd, F_SETFD, 0);
            if (!source.handOver(scriptFd, pendingFd)) {
                std::perror("quiz: restart");
                return 1;
            }
            return continueInNewProcess(restartArgs(argv, clock, state, lineNo, scriptFd, pendingFd));
        }
        if (auto error = driver.run(parsed.command); !error.empty()) {
            std::cerr << "script:" << lineNo << ": " << cut(error) << std::endl;
            driver.stop();
            return 2;
        }
    }
    if (!options.screenshot.empty()) {
        if (auto error = driver.run(script::Screenshot{options.screenshot}); !error.empty()) {
            std::cerr << "quiz: " << cut(error) << std::endl;
            driver.stop();
            return 2;
        }
    }
    driver.stop();
    return 0;
}
