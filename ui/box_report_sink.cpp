/*
 * Turns coded reports and questions into message boxes and log lines. Report chooses by severity:
 * information and warnings become an FMessage built from the id and its arguments, while the four
 * error severities go to the matching reporter with the site and one detail. Ask builds its
 * message the same way and returns the user's answer.
 */
#include "ui/box_report_sink.h"

#include "foundation/message_boxes.h"
#include "foundation/reporting.h"

namespace {

// Built as the show operations' callers build it, so a missing text is logged as it was.
FMessage Coded(UINT id, const std::vector<CString>& values) {
  switch (values.size()) {
    case 0:
      return FMessage::FromId(id);
    case 1:
      return FMessage::WithArgument(id, values[0]);
    case 2:
      return FMessage::WithTwoArguments(id, values[0], values[1]);
    case 3:
      return FMessage::WithThreeArguments(id, values[0], values[1], values[2]);
    default:
      // With four or more values the placeholders are filled here, and the finished text is paired
      // with the id again.
      return FMessage(FillMessagePlaceholders(FMessage::FromId(id).GetText(), values), id);
  }
}

// The string-table boxes, whose log line is the text alone.
void WarnTextAlone(const FCodedReport& report) {
  const std::vector<CString>& values = report.Arguments;
  if (values.empty()) ShowStringMessage(report.Id, 0);
  else if (values.size() == 1) ShowFormattedMessage1(report.Id, values[0], 0);
  else ShowFormattedMessage2(report.Id, values[0], values[1], 0);
}

// Error reports carry one detail: the first argument, or an empty string when there is none.
CString Detail(const FCodedReport& report) {
  return report.Arguments.empty() ? CString() : report.Arguments.front();
}

}  // namespace

void FBoxReportSink::Report(const FCodedReport& report) {
  switch (report.Severity) {
    case FReportSeverity::kInformation:
      Coded(report.Id, report.Arguments).ShowInformation(report.Style, report.BlankLines);
      return;
    case FReportSeverity::kWarning:
      // This style selects other show functions and is not passed to ShowWarning, so it has to be
      // tested first.
      if (report.Style == kLogTextAlone) {
        WarnTextAlone(report);
        return;
      }
      Coded(report.Id, report.Arguments).ShowWarning(report.Style);
      return;
    case FReportSeverity::kLogicError:
      ReportLogic(report.Site, Detail(report));
      return;
    case FReportSeverity::kDefinitionError:
      ReportDefinition(report.Site, Detail(report));
      return;
    case FReportSeverity::kSystemError:
      ReportSystem(report.Site, Detail(report));
      return;
    case FReportSeverity::kMemoryError:
      ReportMemory(report.Site, Detail(report));
      return;
  }
}

bool FBoxReportSink::Ask(const FCodedQuestion& question) {
  const FMessage message = Coded(question.Id, question.Arguments);
  const int log = question.Logged ? 1 : 0;
  return question.Buttons == FQuestionButtons::kOkCancel ? message.AskOkCancel(log) : message.AskYesNo(log);
}

FReportSink& BoxReportSink() {
  // Built on the first call and kept until the program ends; callers get a reference and never own
  // it.
  static FBoxReportSink sink;
  return sink;
}
