#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"

// The panels and buttons of the quiz screen, as the scene names them (Buttons.panel, …): the
// components that switch views show and hide them here. The two answer buttons tell the Round
// which answer the player chose; the Round scores it.
class Buttons : public platform::Component {
  public:
    platform::Button* tr = nullptr;            // chooses the second answer (sCevap)
    platform::Button* fa = nullptr;            // chooses the first answer (iCevap)
    platform::GameObject* intenet = nullptr;   // offline panel (one button, one label)
    platform::GameObject* panel = nullptr;     // result panel
    platform::GameObject* timer = nullptr;     // countdown panel
    platform::GameObject* ilkPanel = nullptr;  // start panel
    platform::GameObject* levelUp = nullptr;   // level panel (carries an image)
    platform::GameObject* tutorial = nullptr;
    platform::GameObject* lang = nullptr;
    platform::Button* closeLevel = nullptr;
    platform::Button* rewardButton = nullptr;
    platform::Button* baslaButton = nullptr;     // start
    platform::Button* yeniSoruButton = nullptr;  // new question

    void clicked();
    // The choice, not the verdict: dogru picks the second answer (tr) and yanlis the first (fa),
    // whichever of them is right. The Round scores it at its next frame step.
    void dogru();
    void yanlis();
    void Closelevel();

    void onStart() override;
    const char* typeName() const override { return "Buttons"; }

  private:
    bool listening_ = false;  // the answer buttons carry our listeners
};
