#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"

class RankScrool : public platform::Component {
public:
    void StartDrag();
    void EndDrag();
    void OpenRanks();
    void CloseRanks();

    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "RankScrool"; }
    void fields(platform::FieldVisitor& v) const override;
};
