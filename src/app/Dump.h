#pragma once
// The driver's `dump`: the whole state as one JSON line.
#include <string>

#include "platform/Engine.h"

class SimulatedAdNetwork;

// `focus` is the button the keyboard's focus is on (empty: none).
std::string dumpState(platform::Engine& engine, SimulatedAdNetwork* ads, const std::string& focus = {});
