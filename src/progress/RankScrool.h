#pragma once
// The rank carousel: every badge on a strip the player drags sideways; let go, and the strip
// glides until the badge nearest the centre marker sits on it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"

class RankScrool : public platform::Component {
  public:
    platform::GameObject* allranks = nullptr;  // the carousel screen
    platform::GameObject* panel = nullptr;     // the strip; slides along x
    std::vector<platform::GameObject*> image;  // the badges, left to right, each with an image
    platform::GameObject* center = nullptr;    // the marker at the middle of the view

    void StartDrag();
    void EndDrag();
    void OpenRanks();
    void CloseRanks();
    // A key moves the strip one badge back (-1) or on (+1), at once.
    void Step(std::int32_t by);

    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "RankScrool"; }

  private:
    void LerpToImage(std::int32_t position);

    std::vector<float> distance;
    bool dragging = false;
    std::int32_t imageDistance = 0;
    std::int32_t minImageNum = 0;
};
