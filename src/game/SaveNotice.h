#pragma once
// The notice that tells the player, in their language, whenever progress is at risk: the saved
// game was damaged and set aside at start-up (until the player closes the notice), or progress
// cannot be saved right now (until a save works again). A scene object named `notice`.
#include <string>

#include "platform/Scene.h"
#include "platform/Widgets.h"

class SaveNotice final : public platform::Component {
  public:
    platform::GameObject* panel = nullptr;
    platform::Label* text = nullptr;
    platform::GameObject* closeObject = nullptr;

    void onFrame() override;
    // Bound to the notice's close button: the player has read that the save was set aside.
    void Close();

    const char* typeName() const override { return "SaveNotice"; }
    void fields(platform::FieldVisitor& v) const override;

    // What the notice says in language `dil` (0 Turkish, 1 English); empty when all is well.
    static std::string wording(std::int32_t dil, const std::string& setAsideAs,
                               const std::string& saveProblem);

  private:
    std::int32_t language() const;

    bool closed_ = false;
    // What the label shows now, so a frame with nothing new formats nothing.
    std::int32_t shownDil_ = -1;
    std::string shownAside_, shownProblem_;
};

// What to tell the player at quit when the last save failed, in language `dil`.
std::string unsavedAtQuitWording(std::int32_t dil, const std::string& saveProblem);
