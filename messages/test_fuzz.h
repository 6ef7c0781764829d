#pragma once
// For the fuzz tests of the readers: the fuzz driver with the run's last error site cleared
// before each input, so that every refusal shows its own report. The boxes read are those the
// test's run keeps (FTestRun), else those the windows showed (the program's application object).
#include <functional>
#include <string>
#include <vector>

#include "messages/run_log.h"
#include "messages/test_run.h"
#include "platform/testing/fuzz_driver.h"

namespace messages_testing {

using platform::testing::FuzzVerdict;

inline FuzzVerdict Verdict(bool read) { return read ? FuzzVerdict::kRead : FuzzVerdict::kRefused; }

// baseSteps: what one input may cost before its length counts, for readers whose every input
// builds a setting of its own (a chart manager, a recorder on its line); stepsPerByte: what each
// byte may cost, for readers that try many phrases at every word.
inline platform::testing::FuzzResult FuzzReader(const std::vector<std::string>& seeds,
                                                const std::function<FuzzVerdict(const std::string&)>& read,
                                                int inputs = 2000, long long baseSteps = platform::testing::FuzzSettings{}.baseSteps,
                                                long long stepsPerByte = platform::testing::FuzzSettings{}.stepsPerByte) {
  platform::testing::FuzzSettings settings;
  settings.inputs = inputs;
  settings.baseSteps = baseSteps;
  settings.stepsPerByte = stepsPerByte;
  settings.beforeEach = [] {
    if (FRunLog* runLog = GetRunLog()) runLog->ClearLastErrorSite();
  };
  auto* run = dynamic_cast<FTestRun*>(GetRunLog());
  if (run == nullptr) return platform::testing::RunFuzz(seeds, read, settings);
  platform::testing::FuzzBoxes boxes;
  boxes.forget = [run] { run->ForgetBoxes(); };
  boxes.shown = [run] { return run->BoxTexts(); };
  return platform::testing::RunFuzzWith(seeds, read, settings, boxes);
}

}  // namespace messages_testing
