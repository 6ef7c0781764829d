#pragma once
// For tests of the code below the windows: the run's log and tables installed as the process's
// without an application object. Reports are counted (and logged once a log is started), the
// tables read; no box is shown and no progress displayed, as in a tool without windows. The
// boxes (report boxes among them) and progress steps the run was asked to show are kept, for a
// test to check, and a test may answer the boxes.
// LoggedRun adds a started log in a temporary program folder on a fixed clock.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <mutex>
#include <utility>
#include <string>
#include <vector>

#include "messages/message_box.h"
#include "messages/run_log.h"
#include "messages/run_tables.h"
#include "platform/core/clock.h"
#include "platform/testing/program_folder.h"

class FTestRun : public FRunLog, public FRunTables {
 public:
  // A box the run was asked to show, with the answer it took.
  struct Box {
    std::string text;
    UINT type = 0;
    UINT icon = 0;  // MB_ICON... or 0
    UINT helpId = 0;
    int answer = 0;
  };
  struct Progress {
    FProgressStep step = FProgressStep::kBegin;
    UINT captionId = 0;
    LPARAM value = 0;
  };

  explicit FTestRun(const CString& name = "Skorvelan") : FRunTables(name) {
    FRunLog::Install();
    FRunTables::Install();
  }
  // The tables' parts go with the tables, after the log.
  ~FTestRun() override {
    FlushLogAtExit();
    CloseLog();
  }

  // The text of the last report box asked for, empty when none was.
  std::string LastReportBox() const {
    std::lock_guard<std::mutex> lock(boxesMutex_);
    return reportBoxes_.empty() ? std::string() : reportBoxes_.back();
  }
  // Every box asked for, report boxes too, in order; and their texts alone.
  std::vector<Box> Boxes() const {
    std::lock_guard<std::mutex> lock(boxesMutex_);
    return boxes_;
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const Box& box : Boxes()) texts.push_back(box.text);
    return texts;
  }
  void ForgetBoxes() {
    std::lock_guard<std::mutex> lock(boxesMutex_);
    boxes_.clear();
    reportBoxes_.clear();
  }
  // The next boxes take these answers, in order, as if the user gave them; the others the safe
  // answer (SafeBoxAnswer). Either way a question's follow-up runs with the answer.
  void AnswerBoxes(std::initializer_list<int> answers) {
    std::lock_guard<std::mutex> lock(boxesMutex_);
    answers_.insert(answers_.end(), answers.begin(), answers.end());
  }
  // Every later box not answered above takes what this gives, as it shows.
  void AnswerBoxesWith(std::function<int(const Box&)> answer) {
    std::lock_guard<std::mutex> lock(boxesMutex_);
    answerWith_ = std::move(answer);
  }
  // The progress display's steps, in order.
  std::vector<Progress> ProgressSteps() const {
    std::lock_guard<std::mutex> lock(boxesMutex_);
    return progress_;
  }

 protected:
  // Reports come from any thread: shown as the program's application object shows them.
  void ShowReportBox(const CString& text, bool exclamation, UINT helpId) override {
    {
      std::lock_guard<std::mutex> lock(boxesMutex_);
      reportBoxes_.emplace_back(text.GetString());
    }
    AskUser(text, exclamation ? MB_ICONEXCLAMATION | MB_OK : MB_OK, helpId, {});
  }
  int AskUser(const CString& text, UINT type, UINT helpId, std::function<void(int)> answered) override {
    Box box{text.GetString(), type, type & MB_ICONMASK, helpId, SafeBoxAnswer(type)};
    std::function<int(const Box&)> answerWith;
    {
      std::lock_guard<std::mutex> lock(boxesMutex_);
      if (!answers_.empty()) {
        box.answer = answers_.front();
        answers_.pop_front();
      } else {
        answerWith = answerWith_;
      }
    }
    if (answerWith) box.answer = answerWith(box);  // unlocked: it may read the run
    const int answer = box.answer;
    {
      std::lock_guard<std::mutex> lock(boxesMutex_);
      boxes_.push_back(std::move(box));
    }
    if (answered) answered(answer);
    return answer;
  }
  void ShowProgress(FProgressStep step, UINT captionId, LPARAM value) override {
    std::lock_guard<std::mutex> lock(boxesMutex_);
    progress_.push_back(Progress{step, captionId, value});
  }

 private:
  mutable std::mutex boxesMutex_;
  std::vector<std::string> reportBoxes_;
  std::vector<Box> boxes_;
  std::deque<int> answers_;
  std::function<int(const Box&)> answerWith_;
  std::vector<Progress> progress_;
};

namespace messages_testing {

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a CR LF text file (the last line has no line end).
inline std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2) {
    lines.push_back(bytes.substr(start, at - start));
  }
  lines.push_back(bytes.substr(start));
  return lines;
}

// 2016-05-29 14:03:22.045, universal and local time alike.
constexpr std::int64_t kFixedNow = 1464530602045;
constexpr const char* kFixedTime = "14:03:22";

// A started log ("log.txt" in a fresh program folder) whose first line is "start", on a clock that
// stands still at kFixedNow, kept by the run (FTestRun or the program's application object).
template <class Run>
class BasicLoggedRun {
 public:
  BasicLoggedRun() : app(std::make_unique<Run>()) {
    platform::SetFixedClock(kFixedNow);
    platform::SetFixedTimeZone(0);
    app->StartLog(LogPath().c_str());
    app->WriteLog("start", 0, 0);
  }
  ~BasicLoggedRun() {
    app.reset();
    platform::ResetClock();
  }

  std::string LogPath() const { return folder.File("log.txt"); }
  std::string LogBytes() const { return ReadBytes(LogPath()); }
  std::vector<std::string> LogLines() const { return SplitLines(LogBytes()); }

  platform::testing::TemporaryProgramFolder folder;
  std::unique_ptr<Run> app;
};

using LoggedRun = BasicLoggedRun<FTestRun>;

// The test run installed as the process's: a test that reads boxes without one is wrong.
inline FTestRun& CurrentTestRun() {
  auto* run = dynamic_cast<FTestRun*>(GetRunLog());
  if (run == nullptr) {
    std::fputs("the test reads the boxes of a test run, but none is installed\n", stderr);
    std::abort();
  }
  return *run;
}

inline std::vector<FTestRun::Box> RunBoxes() { return CurrentTestRun().Boxes(); }

}  // namespace messages_testing
