#include "quiz/Soru.h"

#include "quiz/Round.h"

void Soru::yeniSoru() {
    if (auto* round = peer<Round>()) round->next();
}

void Soru::tekrar() {
    if (auto* round = peer<Round>()) round->newPass();
}

void Soru::showQuestion(const Question& record) {
    sahih = record.sahih;
    hadis = record.hadis;
    iCevap = record.iCevap;
    sCevap = record.sCevap;
    if (hadisT) hadisT->text = hadis;
    if (iCevapT) iCevapT->text = iCevap;
    if (sCevapT) sCevapT->text = sCevap;
}

void Soru::showPools(const std::vector<std::int32_t>& pool, const std::vector<std::int32_t>& wrong,
                     bool askingWrong, std::int32_t drawnIndex, std::int32_t position) {
    // Copied into the room the vectors already have: a pool only shrinks between passes.
    list.assign(pool.begin(), pool.end());
    listFalse.assign(wrong.begin(), wrong.end());
    girdi = askingWrong;
    // The dump has always shown the last draw's index, even once the pools were replaced.
    if (drawnIndex >= 0) index = drawnIndex;
    i = position;
}

void Soru::fields(platform::FieldVisitor& v) const {
    v.field("sahih", sahih);
    v.field("hadis", hadis);
    v.field("girdi", girdi);
    v.field("index", index);
    v.field("i", i);
    v.field("iCevap", iCevap);
    v.field("sCevap", sCevap);
    v.field("list", list);
    v.field("listFalse", listFalse);
}
