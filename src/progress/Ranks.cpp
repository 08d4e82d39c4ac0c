#include "progress/Ranks.h"

#include "events/RankMoved.h"
#include "keys/SavedKeys.h"
#include "language/Language.h"
#include "platform/Engine.h"

void Ranks::onFrame() {
    rankBasari = engine().store().getFloat(keys::kAchievement, 0);
    // A value that is not a number lies in no row and leaves the badge as it was.
    if (const int r = ranks::rankOf(rankBasari); r >= 0) {
        const std::int32_t from = rank;
        rank = r;
        const auto& row = ranks::kTable[static_cast<std::size_t>(r)];
        apply(this->*row.badge, row.label, row.colour);
        // The first frame shows the rank the player has; only a crossing later is news.
        if (shownOnce_ && from != r) engine().signal<events::RankMoved>().emit({from, r});
        shownOnce_ = true;
    }
}

void Ranks::apply(const std::string& badge, std::size_t label, platform::Color color) {
    if (rankText) {
        auto* language = peer<Language>();
        if (language && label < language->dilDegiskenleri.size() && language->dilDegiskenleri[label]) {
            // Compared first: a rank that stays put rewrites nothing.
            const auto& name = language->dilDegiskenleri[label]->text;
            if (rankText->text != name) rankText->text = name;
        }
        rankText->color = color;
    }
    if (rankImage && rankImage->sprite != badge) rankImage->sprite = badge;
}

void Ranks::fields(platform::FieldVisitor& v) const {
    v.field("rankBasari", rankBasari);
    v.field("rank", rank);
    v.field("zombi", zombi);
    v.field("bronz", bronz);
    v.field("silver", silver);
    v.field("gold", gold);
    v.field("platin", platin);
    v.field("elmas", elmas);
    v.field("dahi", dahi);
}
