#pragma once
// Runs the real game binary headless with a script and collects what it prints.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

struct DriverResult {
    int status = -1;
    std::vector<nlohmann::json> lines;  // every JSON line printed (dumps and "ignored" notes)
    std::string stderrText;
    std::vector<nlohmann::json> dumps() const {
        std::vector<nlohmann::json> out;
        for (auto& l : lines) {
            if (l.contains("frame")) out.push_back(l);
        }
        return out;
    }
};

// A fresh data folder under the system's temporary folder, removed at the end of the test.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() /
               ("quiz-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// `args` are extra options (for example "--clock \"2026-12-23 15:00:00\""), put on the command line as they
// are.
// `env` sets the game's environment; the plain "C" locale by default, so every run writes its
// numbers alike whatever the tester's own locale.
inline DriverResult runDriver(const std::string& script, const std::filesystem::path& dataDir,
                              const std::string& args = "--clock \"2026-12-23 15:00:00\" --seed 1",
                              const std::string& env = "LC_ALL=C") {
    TempDir io;
    const auto scriptFile = io.path / "script.txt";
    const auto errFile = io.path / "stderr.txt";
    std::ofstream(scriptFile) << script;
    const std::string cmd = "env " + env + " " + std::string(QUIZ_BINARY) + " --headless --data-dir \"" +
                            dataDir.string() + "\" " + args + " --script - < \"" + scriptFile.string() +
                            "\" 2> \"" + errFile.string() + "\"";
    DriverResult result;
    FILE* out = popen(cmd.c_str(), "r");
    if (!out) return result;
    std::string line;
    char buf[65536];
    std::string all;
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, out)) > 0) all.append(buf, n);
    const int status = pclose(out);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    size_t pos = 0;
    while (pos < all.size()) {
        auto nl = all.find('\n', pos);
        auto l = all.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? all.size() : nl + 1;
        if (!l.empty()) result.lines.push_back(nlohmann::json::parse(l, nullptr, false));
    }
    std::ifstream err(errFile);
    result.stderrText.assign(std::istreambuf_iterator<char>(err), {});
    return result;
}
