#include "analysis/performance.h"

void FPerformance::Analyse(int, int split) {
  flags_ = static_cast<WORD>(split ? flags_ | kPerformanceSplitAtEngineRuns : flags_ & ~kPerformanceSplitAtEngineRuns);
}
