#include "game/RankBanner.h"

#include <algorithm>

#include "events/RankMoved.h"
#include "events/RoundStarted.h"
#include "language/InterfaceTexts.h"
#include "language/Language.h"
#include "platform/Engine.h"
#include "platform/FieldVisitor.h"
#include "progress/Ranks.h"

void RankBanner::onCreate() {
    engine().signal<events::RankMoved>().subscribe(*this, [this](const events::RankMoved& m) {
        to_ = m.to;
        up_ = m.up();
        left_ = showSeconds;
    });
    engine().signal<events::RoundStarted>().subscribe(*this,
                                                      [this](const events::RoundStarted&) { left_ = 0; });
}

void RankBanner::onFrame() {
    const bool covered =
        std::any_of(covers.begin(), covers.end(), [](const platform::GameObject* p) { return p->visible(); });
    if (!covered) left_ = std::max(0.0f, left_ - engine().realDeltaTime(*this));
    const bool on = left_ > 0 && to_ >= 0 && !covered;
    if (on) {
        auto* language = peer<Language>();
        const std::int32_t dil = language ? language->dil : 0;
        auto* ranks = peer<Ranks>();
        const auto& words = texts::phrases(dil);
        const auto& names = dil == 1 ? texts::english() : texts::turkish();
        const auto& row = ranks::kTable[static_cast<std::size_t>(to_)];
        std::string said = up_ ? words.rankUp : words.rankDown;
        said.replace(said.find("{rank}"), 6, names[row.label]);
        if (text != said) text = said;
        if (badge && ranks && badge->sprite != ranks->*row.badge) badge->sprite = ranks->*row.badge;
    } else if (!text.empty()) {
        text.clear();
    }
    if (textT && textT->text != text) textT->text = text;
    if (banner) banner->shown = on;
}

void RankBanner::fields(platform::FieldVisitor& v) const {
    v.field("text", text);
    v.field("left", left_);
}
