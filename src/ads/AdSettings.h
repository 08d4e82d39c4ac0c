#pragma once
// Scene settings of the ad components: the application id, ad unit ids and template id.
// The defaults are the ad network's test ids.
#include <string>

struct AdSettings {};
