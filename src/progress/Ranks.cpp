#include "progress/Ranks.h"

#include "keys/SavedKeys.h"
#include "language/Language.h"
#include "platform/Engine.h"

void Ranks::onStart() {}

void Ranks::onFrame() {
    rankBasari = engine().store().getFloat(keys::kAchievement, 0);
    const float a = rankBasari;
    // Every tier is tested on its own: at a shared bound the higher tier, tested later, wins.
    // A value that is not a number passes no test and leaves the badge as it was.
    if (a <= 0) apply(zombi, 14, platform::rgb255(230, 94, 119));
    if (a >= 0 && a <= 200) apply(bronz, 15, platform::rgb255(154, 134, 99));
    if (a >= 200 && a <= 650) apply(silver, 16, platform::rgb255(135, 135, 135));
    if (a >= 650 && a <= 1750) apply(gold, 17, platform::rgb255(242, 202, 12));
    if (a >= 1750 && a <= 3500) apply(platin, 18, platform::rgb255(69, 150, 31));
    if (a >= 3500 && a <= 5000) apply(elmas, 12, platform::rgb255(9, 117, 255));
    if (a >= 5000) apply(dahi, 19, platform::rgb255(209, 81, 255));
}

void Ranks::apply(const std::string& badge, std::size_t label, platform::Color color) {
    if (rankText) {
        auto* language = peer<Language>();
        if (language && label < language->dilDegiskenleri.size() && language->dilDegiskenleri[label]) {
            rankText->text = language->dilDegiskenleri[label]->text;
        }
        rankText->color = color;
    }
    if (rankImage) rankImage->sprite = badge;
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
