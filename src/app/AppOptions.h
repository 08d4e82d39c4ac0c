#pragma once
// The command line of the game, shared by the window and the headless driver.
#include <cstdint>
#include <optional>
#include <string>

#include "game/GameSettings.h"

struct AppOptions {
    bool headless = false;
    std::string dataDir;  // empty: the user's data folder
    std::string script;   // file, or "-" for standard input
    std::optional<std::uint64_t> seed;
    std::string clock;       // "YYYY-MM-DD HH:MM:SS"; empty: the system's local now
    std::string screenshot;  // with --script: a PNG of the scene at the end
    bool log = false;        // the debug lines written every frame reach stderr too
    GameSettings game;

    // Carried across the driver's `restart` into the new process.
    bool netOn = true;
    bool adsFill = true;
    double adsLatency = 0;
    int lineOffset = 0;
    int lockFd = -1;     // the data folder's lock, held open across the restart's exec
    int scriptFd = -1;   // the script, already open (stdin or the file), read from where it is
    int pendingFd = -1;  // lines the old process had read ahead, read before scriptFd
};
