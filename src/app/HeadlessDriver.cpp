#include "app/HeadlessDriver.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/Dump.h"
#include "app/GameServices.h"
#include "app/SceneLooks.h"
#include "app/Script.h"
#include "game/GameRoot.h"

namespace {

// The script's lines, from a file or from standard input, one at a time.
class LineSource {
  public:
    explicit LineSource(const std::string& path) {
        if (path != "-") {
            file_ = std::make_unique<std::ifstream>(path);
            ok_ = static_cast<bool>(*file_);
        }
    }
    bool ok() const { return ok_; }
    bool next(std::string& line) {
        std::istream& in = file_ ? *file_ : std::cin;
        return static_cast<bool>(std::getline(in, line));
    }

  private:
    std::unique_ptr<std::ifstream> file_;
    bool ok_ = true;
};

std::string onOff(bool v) {
    return v ? "on" : "off";
}

// The arguments of the new process: the same options, with the script from a pipe and the
// driver's state carried over.
std::vector<std::string> restartArgs(const std::vector<std::string>& argv, const std::string& clock,
                                     const AppOptions& state, int lineOffset) {
    static const std::vector<std::string> replaced = {
        "--script", "--clock", "--line-offset", "--net-state", "--ads-fill", "--ads-latency", "--screenshot"};
    std::vector<std::string> out{argv.empty() ? "quiz" : argv[0]};
    for (std::size_t i = 1; i < argv.size(); ++i) {
        const std::string& a = argv[i];
        bool skip = false;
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
    for (auto& extra :
         std::vector<std::string>{"--script", "-", "--clock", clock, "--line-offset",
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

// Starts the new process and feeds it every remaining line of the script; returns its status.
int continueInNewProcess(const std::vector<std::string>& args, LineSource& source) {
    std::fflush(stdout);
    std::cout.flush();
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("quiz: restart");
        return 1;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("quiz: restart");
        return 1;
    }
    if (pid == 0) {
        dup2(fds[0], STDIN_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> cargs;
        for (auto& a : args) cargs.push_back(const_cast<char*>(a.c_str()));
        cargs.push_back(nullptr);
        execv("/proc/self/exe", cargs.data());
        std::perror("quiz: restart");
        _exit(127);
    }
    close(fds[0]);
    signal(SIGPIPE, SIG_IGN);
    std::string line;
    bool open = true;
    while (open && source.next(line)) {
        line += '\n';
        const char* p = line.data();
        std::size_t left = line.size();
        while (left > 0) {
            const ssize_t n = write(fds[1], p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                open = false;  // the new process has stopped reading
                break;
            }
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    close(fds[1]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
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
        return true;
    }

    // Runs one command. Returns an error message, or empty.
    std::string run(const script::Command& command) {
        return std::visit([&](const auto& c) { return exec(c); }, command);
    }

    void stop() {
        engine_->quit();
        engine_.reset();
    }

    platform::Engine& engine() { return *engine_; }
    AppOptions& state() { return options_; }
    platform::DateTime clockNow() const { return services_.virtualClock->now(); }

  private:
    void oneFrame(double dt) { runScriptedFrame(*engine_, *services_.virtualClock, *services_.ads, dt); }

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
        std::cout << dumpState(*engine_, services_.ads.get()) << std::endl;
        return {};
    }
    std::string exec(const script::Screenshot& s) {
        if (!screenshot_) return "screenshot: this build has no renderer";
        std::string error;
        if (!screenshot_(*engine_, s.file, error)) return "screenshot: " + error;
        return {};
    }

    AppOptions options_;
    ScreenshotFn screenshot_;
    GameServices services_;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace

int runHeadless(const AppOptions& options, const std::vector<std::string>& argv, ScreenshotFn screenshot) {
    LineSource source(options.script.empty() ? "-" : options.script);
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
            std::cerr << "script:" << lineNo << ": " << parsed.error << std::endl;
            driver.stop();
            return 2;
        }
        if (auto* r = std::get_if<script::Restart>(&parsed.command)) {
            const auto clock = driver.clockNow().addSeconds(r->seconds).textWithMillis();
            AppOptions state = driver.state();
            driver.stop();
            return continueInNewProcess(restartArgs(argv, clock, state, lineNo), source);
        }
        if (auto error = driver.run(parsed.command); !error.empty()) {
            std::cerr << "script:" << lineNo << ": " << error << std::endl;
            driver.stop();
            return 2;
        }
    }
    if (!options.screenshot.empty()) {
        if (auto error = driver.run(script::Screenshot{options.screenshot}); !error.empty()) {
            std::cerr << "quiz: " << error << std::endl;
            driver.stop();
            return 1;
        }
    }
    driver.stop();
    return 0;
}
