#include "game/RankProgress.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "keys/SavedKeys.h"
#include "language/InterfaceTexts.h"
#include "language/Language.h"
#include "platform/Engine.h"
#include "platform/JoinedText.h"
#include "platform/NumberText.h"
#include "progress/Ranks.h"

std::string ranks::thresholdText(std::size_t rank) {
    if (rank == 0) return "< 0";
    return platform::numtext::whole(kTable[rank].lowest) + "+";
}

void RankProgress::onFrame() {
    // The rank the badge shows now, read off its picture.
    if (auto* badge = peer<Ranks>(); badge && badge->rankImage) {
        const std::string* names[] = {&badge->zombi,  &badge->bronz, &badge->silver, &badge->gold,
                                      &badge->platin, &badge->elmas, &badge->dahi};
        for (std::size_t k = 0; k < ranks::kCount; ++k) {
            if (*names[k] == badge->rankImage->sprite) rank = static_cast<std::int32_t>(k);
        }
    }
    const float total = engine().store().getFloat(keys::kAchievement, 0);
    auto* language = peer<Language>();
    const std::int32_t dil = language ? language->dil : 0;
    auto* badge = peer<Ranks>();
    const std::string_view name = badge && badge->rankText ? std::string_view(badge->rankText->text) : "";
    // The texts are worded again only when what they say changed: most frames change nothing.
    const bool same = shownRank_ == rank && shownDil_ == dil &&
                      std::bit_cast<std::uint32_t>(shownTotal_) == std::bit_cast<std::uint32_t>(total);
    const bool overwritten = textT && textT->text != text;
    if (!same || overwritten || shownName_ != name) word(total, dil, name);
}

void RankProgress::word(float total, std::int32_t dil, std::string_view name) {
    shownRank_ = rank;
    shownDil_ = dil;
    shownTotal_ = total;
    shownName_ = name;

    const auto r = static_cast<std::size_t>(rank);
    float way = 1;
    const auto& words = texts::phrases(dil);
    if (r == 0 && total < 0) {
        // Below zero a count against a goal of 0 reads as nonsense: the way back is told instead.
        const auto& rankNames = dil == 1 ? texts::english() : texts::turkish();
        text = words.wayBack;
        // What it still takes, rounded up: a tenth while the way is short (0.04 is "0.1", never
        // "0.0"), whole from ten on, so "Bronz için 122" still fits the corner's tile. The float's
        // last bits are no tenth of their own.
        const float back = -total;
        const float tenths = std::ceil(back * 10 - 1e-3f);
        text.replace(text.find("{n}"), 3,
                     tenths < 100 ? platform::numtext::oneDecimal(tenths / 10)
                                  : platform::numtext::whole(std::ceil(back - 1e-3f)));
        text.replace(text.find("{rank}"), 6, rankNames[texts::kRankBronze]);
        way = 0;
    } else if (r + 1 < ranks::kCount) {
        const float next = ranks::kTable[r + 1].lowest;
        text = platform::numtext::whole(total) + " / " + platform::numtext::whole(next);
        way = r == 0 ? 0 : (total - ranks::kTable[r].lowest) / (next - ranks::kTable[r].lowest);
    } else {
        text = platform::numtext::whole(total);
    }
    if (std::isnan(way)) way = 0;
    if (textT) textT->text = text;
    if (bar) {
        bar->setMin(0);
        bar->setMax(1);
        bar->setValue(std::clamp(way, 0.0f, 1.0f));
    }

    if (summaryT) platform::setJoined(summaryT->text, {words.yourRank, ": ", name, " \u00B7 ", text});
    for (std::size_t k = 0; k < thresholds.size() && k < ranks::kCount; ++k) {
        if (thresholds[k]) thresholds[k]->text = ranks::thresholdText(k);
    }
    for (std::size_t k = 0; k < mine.size(); ++k) {
        if (mine[k]) mine[k]->shown = k == r;
        if (k < mineT.size() && mineT[k]) mineT[k]->text = words.yourRank;
    }
}

void RankProgress::fields(platform::FieldVisitor& v) const {
    v.field("rank", rank);
    v.field("text", text);
}
