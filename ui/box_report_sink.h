#pragma once
// The program's report sink: every report and question becomes the box and log lines that
// FMessage's show and ask operations make, an error report the application's reporter.
// Asked off the user-interface thread, a question is answered No (Cancel) as a box is.
#include "messages/report_sink.h"

class FBoxReportSink final : public FReportSink {
 public:
  void Report(const FCodedReport& report) override;
  bool Ask(const FCodedQuestion& question) override;
};

// The one the windows and commands hand to the work they start.
FReportSink& BoxReportSink();
