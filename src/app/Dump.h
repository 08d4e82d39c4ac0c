#pragma once
// The driver's `dump`: the whole state as one JSON line.
#include <string>

#include "platform/Engine.h"

class SimulatedAdNetwork;

std::string dumpState(platform::Engine& engine, SimulatedAdNetwork* ads);
