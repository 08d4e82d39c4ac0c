#pragma once
// The notice that tells the player, in their language and in plain words (the storage library's
// own reason stays in the log), whenever progress is at risk: the saved game was damaged and set
// aside at start-up, mended as it was read, or found damaged or gone mid-game and written anew,
// or progress cannot be saved right now (until a save works again). The player may close it; it
// comes back only when the situation changes. A scene object named `notice`.
#include <string>

#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

class SaveNotice final : public platform::Component {
  public:
    platform::GameObject* panel = nullptr;
    platform::Label* text = nullptr;
    platform::GameObject* closeObject = nullptr;  // the close button, always there to press

    void onFrame() override;
    // Bound to the notice's close button: the player has read it.
    void Close();

    const char* typeName() const override { return "SaveNotice"; }
    void fields(platform::FieldVisitor& v) const override;

    // What the notice says in language `dil` (0 Turkish, 1 English); empty when all is well.
    // A repair, when there is one to tell, is told before a file set aside at start-up.
    static std::string wording(std::int32_t dil, const std::string& setAsideAs,
                               const std::string& saveProblem, const platform::SaveRepair& repair = {});

  private:
    std::int32_t language() const;

    bool closed_ = false;         // the set-aside notice was read
    bool problemClosed_ = false;  // the notice of saving that fails now was read
    bool shownClosed_ = false;
    std::uint32_t closedRepair_ = 0;  // the serial of the repair told when the player closed it
    // What the label shows now, so a frame with nothing new formats nothing.
    std::int32_t shownDil_ = -1;
    std::uint32_t shownRepair_ = 0;
    std::string shownAside_, shownProblem_;
};

// What to tell the player at quit when the last save failed, in language `dil`.
std::string unsavedAtQuitWording(std::int32_t dil);
