#pragma once
// FReportSink: where work that knows nothing of windows reports to the user. The work hands over
// a coded message or a question; the window or command that started it chose the sink, so the
// same reader shows boxes in the program and is heard by a test. The program's sink shows
// today's boxes and log lines (ui/box_report_sink.h).
#include <utility>
#include <vector>

#include "messages/message.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

// What the program makes of a report: an information or warning box, or one of the error
// reporters of FApplication.
enum class FReportSeverity { kInformation, kWarning, kLogicError, kDefinitionError, kSystemError, kMemoryError };

// A log style beside FMessage's: the text alone after an empty line, as the string-table boxes
// of foundation/message_boxes.h log it.
inline constexpr int kLogTextAlone = 100;

struct FCodedReport {
  UINT Id = 0;                      // the string table's id (and the box's help id); 0 for an error report
  CString Site;                     // an error report's "Module:Method:E001"
  std::vector<CString> Arguments;   // "%1" onwards; an error report's detail
  FReportSeverity Severity = FReportSeverity::kWarning;
  int Style = FMessage::kTimed;     // the log line's style, or kLogTextAlone
  int BlankLines = 1;               // empty lines before an information's log line
};

enum class FQuestionButtons { kYesNo, kOkCancel };

struct FCodedQuestion {
  UINT Id = 0;
  std::vector<CString> Arguments;
  FQuestionButtons Buttons = FQuestionButtons::kYesNo;
  // The answer when nobody can be asked (a question off the user-interface thread, a run
  // without a user): the one that goes on safely.
  bool DefaultAnswer = false;
  bool Logged = true;  // the question and its answer into the log
};

class FReportSink {
 public:
  virtual ~FReportSink() = default;

  virtual void Report(const FCodedReport& report) = 0;
  // True for Yes (OK).
  virtual bool Ask(const FCodedQuestion& question) = 0;

  void Warn(UINT id, std::vector<CString> arguments = {}, int style = FMessage::kTimed) {
    Report({id, CString(), std::move(arguments), FReportSeverity::kWarning, style, 1});
  }
  void Inform(UINT id, std::vector<CString> arguments = {}, int style = FMessage::kTimed, int blankLines = 1) {
    Report({id, CString(), std::move(arguments), FReportSeverity::kInformation, style, blankLines});
  }
  bool AskYesNo(UINT id, std::vector<CString> arguments = {}, bool defaultAnswer = false) {
    return Ask({id, std::move(arguments), FQuestionButtons::kYesNo, defaultAnswer, true});
  }
  bool AskOkCancel(UINT id, std::vector<CString> arguments = {}, bool defaultAnswer = false) {
    return Ask({id, std::move(arguments), FQuestionButtons::kOkCancel, defaultAnswer, true});
  }
};
