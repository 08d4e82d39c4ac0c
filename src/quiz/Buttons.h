#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"

// The hub of the interface: it holds the panels and buttons that the other components show,
// hide and enable, and it scores the player's answer in the frame step after the click.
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
    // whichever of them is right. The next frame step scores it against Soru.sahih.
    void dogru();
    void yanlis();
    void Closelevel();

    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "Buttons"; }

  private:
    bool sahih = false;       // copy of Soru.sahih, refreshed every frame
    bool tik = false;         // the last click: true for tr, false for fa
    bool gir = false;         // an answer waits to be scored
    bool listening_ = false;  // the answer buttons carry our listeners
};
