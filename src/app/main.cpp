// The two-answer quiz game: `quiz` opens the window, `quiz --headless` runs the headless driver.
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/AlreadyOpen.h"
#include "app/AppOptions.h"
#include "app/DataFolderLock.h"
#include "app/HeadlessDriver.h"
#include "app/RaiseRequest.h"
#include "app/Window.h"
#include "app/WindowMessageBox.h"
#include "app/WindowStartup.h"

int main(int argc, char** argv) {
    window::startPhases().mark("main");
    // A file size limit (ulimit -f) makes a write fail, which the store reports and retries,
    // rather than end the game.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv, argv + argc);
    AppOptions options;
    CLI::App app{"A two-answer trivia quiz game in Turkish and English"};
    app.add_flag("--headless", options.headless,
                 "Run with no window, on a virtual clock, driven by a script");
    app.add_option("--data-dir", options.dataDir,
                   "Folder for the saved game (default: the user's data folder)");
    app.add_option("--script", options.script, "Headless script file, or - for standard input");
    app.add_option("--seed", options.seed, "Seed of the random source");
    app.add_option("--clock", options.clock, "Headless device clock at start, \"YYYY-MM-DD HH:MM:SS\"");
    app.add_option("--screenshot", options.screenshot, "With --script: render the final scene to this PNG");
    app.add_flag("--log", options.log, "Also write the debug lines of every frame to stderr");
    app.add_flag("--with-network-clock", options.game.withNetworkClock,
                 "Carry the network-clock lives controller");
    app.add_flag("--with-frame-clock", options.game.withFrameClock, "Carry the frame-clock lives controller");
    app.add_flag("--reduce-motion", options.game.reducedMotion,
                 "Cut panels, the pop-up and the heart in and out instead of fading, sliding and pulsing");
    app.add_option("--world-clock-url", options.game.worldClockUrl, "World-clock service address");
    app.add_option("--probe-url", options.game.probeUrl,
                   "Address (or bare host) probed to tell whether the network is reachable");
    // Carried by the driver's restart into the new process.
    auto* internal = app.add_option_group("");
    std::string netState = "on", adsFill = "on";
    internal->add_option("--line-offset", options.lineOffset);
    internal->add_option("--net-state", netState)->check(CLI::IsMember({"on", "off"}));
    internal->add_option("--ads-fill", adsFill)->check(CLI::IsMember({"on", "off"}));
    internal->add_option("--ads-latency", options.adsLatency);
    internal->add_option("--lock-fd", options.lockFd);
    internal->add_option("--script-fd", options.scriptFd);
    internal->add_option("--pending-fd", options.pendingFd);
    CLI11_PARSE(app, argc, argv);
    options.netOn = netState == "on";
    options.adsFill = adsFill == "on";

    if (options.game.withNetworkClock &&
        (options.game.worldClockUrl.empty() || options.game.probeUrl.empty())) {
        std::cerr << "quiz: --with-network-clock needs --world-clock-url and --probe-url; start the game's "
                     "world clock with `./quiz clock-server --port 8089` and pass --world-clock-url "
                     "http://127.0.0.1:8089/api/json/utc/now --probe-url http://127.0.0.1:8089/\n";
        return 2;
    }
    const bool headless = options.headless || !options.script.empty() || options.scriptFd >= 0;

    // One game per data folder: a second copy would mix its saves with the first one's.
    std::string whyNot;
    auto lock = DataFolderLock::take(options, whyNot);
    if (!lock) {
        std::cerr << whyNot << "\n";
        if (!headless) {
            // The open window comes forward first, so the notice shows over it.
            askToRaise(dataFolder(options));
            const auto notice = alreadyOpenNotice(options);
            showMessageBox(notice.title, notice.text, notice.button);
        }
        return 3;
    }
    options.lockFd = lock->fd();

    if (headless) return runHeadless(options, args, renderScreenshot);
    return runWindow(options);
}
