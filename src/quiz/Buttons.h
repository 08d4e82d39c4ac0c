#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"

class Buttons : public platform::Component {
public:
    platform::GameObject* panel = nullptr;     // result panel
    platform::GameObject* timer = nullptr;     // countdown panel
    platform::GameObject* ilkPanel = nullptr;  // start panel
    platform::GameObject* levelUp = nullptr;   // level panel (carries an image)
    platform::GameObject* intenet = nullptr;   // offline panel (one button, one label)
    platform::GameObject* tutorial = nullptr;
    platform::GameObject* lang = nullptr;
    platform::Button* baslaButton = nullptr;     // start
    platform::Button* yeniSoruButton = nullptr;  // new question
    platform::Button* rewardButton = nullptr;

    void clicked();
    void Closelevel();

    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "Buttons"; }
    void fields(platform::FieldVisitor& v) const override;
};
