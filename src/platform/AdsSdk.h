#pragma once
// The mobile ads SDK as the game sees it. The simulated network in services/ implements it.

namespace platform {

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
};

}  // namespace platform
