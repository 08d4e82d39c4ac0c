#include "quiz/Buttons.h"

#include "keys/SavedKeys.h"
#include "platform/Engine.h"
#include "progress/Score.h"
#include "quiz/Soru.h"
#include "quiz/Timer.h"

namespace {

void show(platform::GameObject* o, bool shown) {
    if (o) o->shown = shown;
}

void enablePopScore(Score* score, bool enabled) {
    if (score && score->popScoreT) score->popScoreT->enabled = enabled;
}

// Removes the drawn entry only while its index still lies inside the pool, so that an answer
// never edits outside it, whatever happened to the pool while the question was on show.
void removeDrawn(std::vector<std::int32_t>& pool, std::int32_t index) {
    if (index >= 0 && static_cast<std::size_t>(index) < pool.size()) pool.erase(pool.begin() + index);
}

}  // namespace

void Buttons::onStart() {
    show(panel, false);
    show(timer, false);
    show(ilkPanel, true);
    show(levelUp, false);
    show(intenet, false);
}

void Buttons::clicked() {
    // Bound to the start and new-question buttons, so it runs again with every question; the
    // answer buttons must still score one click once.
    if (listening_) return;
    listening_ = true;
    auto& e = engine();
    if (tr) {
        tr->addListener([&e] {
            if (auto* b = e.findComponent<Buttons>()) b->dogru();
        });
    }
    if (fa) {
        fa->addListener([&e] {
            if (auto* b = e.findComponent<Buttons>()) b->yanlis();
        });
    }
}

void Buttons::dogru() {
    tik = true;
    gir = true;
}

void Buttons::yanlis() {
    tik = false;
    gir = true;
}

void Buttons::onFrame() {
    auto* soru = peer<Soru>();
    if (soru) sahih = soru->sahih;
    if (!gir) return;

    auto* score = peer<Score>();
    auto* countdown = peer<Timer>();
    if (!soru || !score || !countdown) return;
    auto& store = engine().store();

    score->skor = store.getFloat(keys::kSkor, 0.0f);
    // The answer is worth the seconds left now, not at the click.
    const float t = countdown->currentTime;

    if (sahih == tik) {
        score->skor = score->skor + t;
        store.setFloat(keys::kSkor, score->skor);
        score->popScore = t;
        score->basari = score->basari + t;
        store.setFloat(keys::kAchievement, score->basari);
        countdown->currentTime = countdown->startingTime;
        score->popTimer = score->popStart;
        if (!soru->poolsReplaced && !soru->list.empty()) {
            removeDrawn(soru->list, soru->index);
            pools::save(store, keys::kList, soru->list);
        }
    } else {
        score->skor = score->skor - t;
        store.setFloat(keys::kSkor, score->skor);
        score->popScore = -t;
        score->basari = score->basari - t;
        store.setFloat(keys::kAchievement, score->basari);
        countdown->currentTime = countdown->startingTime;
        if (!soru->poolsReplaced) {
            soru->listFalse.push_back(soru->i);
            removeDrawn(soru->list, soru->index);
            pools::save(store, keys::kList, soru->list);
            pools::save(store, keys::kListF, soru->listFalse);
        }
    }

    gir = false;
    show(panel, true);
    enablePopScore(score, true);
    show(timer, false);
}

void Buttons::Closelevel() {
    show(levelUp, false);
    show(ilkPanel, true);
    show(panel, false);
    if (auto* countdown = peer<Timer>()) countdown->currentTime = countdown->startingTime;
    enablePopScore(peer<Score>(), false);
    show(timer, false);
}
