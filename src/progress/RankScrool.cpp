#include "progress/RankScrool.h"

void RankScrool::onStart() {}
void RankScrool::onFrame() {}
void RankScrool::StartDrag() {}
void RankScrool::EndDrag() {}
void RankScrool::OpenRanks() {}
void RankScrool::CloseRanks() {}

void RankScrool::fields(platform::FieldVisitor&) const {}
