#include "progress/RankScrool.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "progress/Ranks.h"

void RankScrool::onStart() {
    distance = std::vector<float>(image.size(), 0.0f);
    // The snap math needs two badges to measure the spacing; fewer leave the strip where it is.
    if (image.size() >= 2 && image[0] && image[1]) {
        imageDistance = static_cast<std::int32_t>(std::fabs(image[1]->rect.x - image[0]->rect.x));
    }
}

void RankScrool::onFrame() {
    if (!center || image.empty()) return;
    distance.resize(image.size(), 0.0f);
    for (std::size_t i = 0; i < image.size(); ++i) {
        distance[i] = image[i] ? std::fabs(center->worldX() - image[i]->worldX()) : INFINITY;
    }
    const float nearest = *std::min_element(distance.begin(), distance.end());
    // Equally near badges: the later one, with the higher index, wins.
    for (std::size_t i = 0; i < distance.size(); ++i) {
        if (distance[i] == nearest) minImageNum = static_cast<std::int32_t>(i);
    }
    if (!dragging) LerpToImage(-minImageNum * imageDistance);
}

void RankScrool::LerpToImage(std::int32_t position) {
    if (!panel) return;
    const float x = panel->rect.x;
    const float t = std::clamp(engine().time().deltaTime * 5.0f, 0.0f, 1.0f);
    panel->rect.x = x + (static_cast<float>(position) - x) * t;
}

void RankScrool::StartDrag() {
    dragging = true;
}

void RankScrool::EndDrag() {
    dragging = false;
}

void RankScrool::Step(std::int32_t by) {
    if (!panel || image.empty()) return;
    const auto last = static_cast<std::int32_t>(image.size()) - 1;
    minImageNum = std::clamp(minImageNum + by, 0, last);
    panel->rect.x = static_cast<float>(-minImageNum * imageDistance);
}

void RankScrool::OpenRanks() {
    if (allranks) allranks->shown = true;
    if (auto* ranks = peer<Ranks>()) {
        // The screen opens on the player's own badge, centred on the marker.
        if (panel && ranks->rankImage) {
            for (std::size_t i = 0; i < image.size(); ++i) {
                auto* badge = image[i] ? image[i]->widgetAs<platform::Image>() : nullptr;
                if (badge && badge->sprite == ranks->rankImage->sprite) {
                    minImageNum = static_cast<std::int32_t>(i);
                    panel->rect.x = static_cast<float>(-minImageNum * imageDistance);
                }
            }
        }
        if (ranks->rankImage) ranks->rankImage->enabled = false;
        if (ranks->rankText) ranks->rankText->enabled = false;
    }
}

void RankScrool::CloseRanks() {
    if (allranks) allranks->shown = false;
    if (auto* ranks = peer<Ranks>()) {
        if (ranks->rankImage) ranks->rankImage->enabled = true;
        if (ranks->rankText) ranks->rankText->enabled = true;
    }
}
