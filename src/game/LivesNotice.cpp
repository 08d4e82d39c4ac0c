#include "game/LivesNotice.h"

#include <algorithm>
#include <cmath>

#include "ads/RewardedVideo.h"
#include "language/InterfaceTexts.h"
#include "language/Language.h"
#include "lives/LivesState.h"
#include "lives/dateHealth.h"
#include "platform/Engine.h"
#include "platform/JoinedText.h"

void LivesNotice::onFrame() {
    auto* language = peer<Language>();
    const auto& words = texts::phrases(language ? language->dil : 0);
    if (upLabel) platform::setJoined(upLabel->text, {words.watchVideo});
    if (rewardLabel) platform::setJoined(rewardLabel->text, {"\u25B6 ", words.watchVideo});
    if (videoT) platform::setJoined(videoT->text, {"\u25B6 ", words.watchVideo});

    // The button the notice stands for: start on the opening view, next on the result view.
    platform::GameObject* target = nullptr;
    platform::Button* targetButton = nullptr;
    for (const char* name : {"Buttons.baslaButton", "Buttons.yeniSoruButton"}) {
        auto* o = engine().find(name);
        auto* b = o ? o->widgetAs<platform::Button>() : nullptr;
        if (b && o->visible()) {
            target = o;
            targetButton = b;
            break;
        }
    }
    auto* lives = peer<LivesState>();
    auto* clock = peer<dateHealth>();
    // A video refills the lives: at full lives it would give nothing, so it is not offered.
    const bool full = lives && lives->health >= lives->healthMax;
    if (upOffer) upOffer->shown = !full;
    if (rewardOffer) rewardOffer->shown = !full;
    if (heart && lives) {
        const char* sprite = lives->playable() ? "heart" : "heart-empty";
        if (heart->sprite != sprite) heart->sprite = sprite;
    }
    const bool out = lives && !lives->playable() && targetButton && !targetButton->interactable;
    if (out) {
        const auto* countdown = clock ? clock->view.timerT : nullptr;
        platform::setJoined(text, {words.noLives, countdown ? std::string_view(countdown->text) : ""});
    } else {
        text.clear();
    }
    if (textT) platform::setJoined(textT->text, {text});
    if (video) {
        auto* offer = peer<RewardedVideo>();
        video->interactable = offer && offer->upButton && offer->upButton->interactable;
    }
    if (!panel) return;
    float y = 0;
    panel->shown = out && roomOnCard(*target, y);
    if (panel->shown && panel->parent()) {
        panel->rect.x = target->worldX() - panel->parent()->worldX();
        panel->rect.y = y - panel->parent()->worldY();
    }
}

// The room on the button's card across the notice's width, from the lowest thing the card shows
// above the button (or its top) to the highest below (or its bottom): whether the notice fits
// there, and where its middle goes.
bool LivesNotice::roomOnCard(const platform::GameObject& target, float& middle) const {
    const auto* card = target.parent();
    if (!card || !card->parent()) return false;
    const auto top = [](const platform::GameObject& o) { return o.worldY() - o.rect.height / 2; };
    const auto bottom = [](const platform::GameObject& o) { return o.worldY() + o.rect.height / 2; };
    float from = top(*card) + kGap, to = bottom(*card) - kGap;
    for (const auto& child : card->children()) {
        const auto& o = *child;
        if (&o == &target || !o.visible()) continue;
        if (std::abs(o.worldX() - target.worldX()) * 2 >= o.rect.width + panel->rect.width) continue;
        if (o.worldY() < target.worldY()) {
            from = std::max(from, bottom(o) + kGap);
        } else {
            to = std::min(to, top(o) - kGap);
        }
    }
    // As near the button's middle as that room allows: over the whole button where it can be.
    const float half = panel->rect.height / 2;
    if (to - from < 2 * half) return false;
    middle = std::clamp(target.worldY(), from + half, to - half);
    return true;
}

void LivesNotice::fields(platform::FieldVisitor& v) const {
    v.field("text", text);
}
