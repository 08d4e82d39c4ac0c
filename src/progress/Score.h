#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"

class Score : public platform::Component {
public:
    float skor = 0;
    float basari = 0;
    float popScore = 0;
    float popTimer = 0;
    float popStart = 0;
    platform::Label* popScoreT = nullptr;
    platform::Slider* slider = nullptr;

    void Deleteall();

    void onStart() override;
    void onFrame() override;
    void onQuit() override;
    const char* typeName() const override { return "Score"; }
    void fields(platform::FieldVisitor& v) const override;
};
