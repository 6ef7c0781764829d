#pragma once
// For tests: a report sink and a progress that keep what the work under test hands them.
#include <deque>
#include <string>
#include <vector>

#include "messages/report_sink.h"
#include "messages/work_progress.h"

namespace messages_testing {

class RecordingReportSink final : public FReportSink {
 public:
  void Report(const FCodedReport& report) override { reports.push_back(report); }
  // The queued answers in turn, then each question's default answer.
  bool Ask(const FCodedQuestion& question) override {
    questions.push_back(question);
    if (answers.empty()) return question.DefaultAnswer;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::vector<UINT> ReportIds() const {
    std::vector<UINT> ids;
    for (const FCodedReport& report : reports) ids.push_back(report.Id);
    return ids;
  }

  std::vector<FCodedReport> reports;
  std::vector<FCodedQuestion> questions;
  std::deque<bool> answers;
};

// Each call as a line: "begin <caption> <steps>", "step <steps>", "set <position>", "end".
// With cancelAfter set, the work is told to stop once that many calls were made.
class RecordingProgress final : public FWorkProgress {
 public:
  void Begin(UINT captionId, LPARAM steps) override {
    calls.push_back("begin " + std::to_string(captionId) + " " + std::to_string(steps));
  }
  void Step(LPARAM steps) override { calls.push_back("step " + std::to_string(steps)); }
  void Set(LPARAM position) override { calls.push_back("set " + std::to_string(position)); }
  void End() override { calls.push_back("end"); }
  bool Cancelled() const override { return cancelAfter > 0 && calls.size() >= cancelAfter; }

  std::vector<std::string> calls;
  std::size_t cancelAfter = 0;
};

}  // namespace messages_testing
