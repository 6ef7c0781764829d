#include "analysis/analysis_position.h"

const char* CAnalysisPosition::GetMark() const {
  if (achievingFix_ == 0) return "";
  if (flags_ & (kPositionByHand | kPositionEndsAtCutOff)) return "a";
  return flags_ & kPositionEndsAtEngineRun ? "e" : "";
}
