#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"

class Soru : public platform::Component {
public:
    bool sahih = false;
    std::string hadis;
    platform::Label* hadisT = nullptr;
    bool girdi = false;
    std::int32_t index = 0;
    std::int32_t i = 0;
    std::string iCevap;
    platform::Label* iCevapT = nullptr;
    std::string sCevap;
    platform::Label* sCevapT = nullptr;
    std::vector<std::int32_t> list;
    std::vector<std::int32_t> listFalse;

    void yeniSoru();
    void tekrar();
    void eng();
    void trk();

    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "Soru"; }
    void fields(platform::FieldVisitor& v) const override;
};
