/*
 * Links an application, a document and a chart for as long as one object lives: the constructor
 * starts the application and hooks the other two in, and the destructor unhooks them.
 */
#pragma once
// A headless program with a Mercator chart current, for the waypoint merge benchmarks.
#include <memory>

#include "app/oro_application.h"
#include "app/skorvelan_doc.h"
#include "charts/chart.h"
#include "platform/testing/harness.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"
#include "platform/win/message_box.h"
#include "shell/skorvelan_dictionary.h"

class BenchMercatorChart : public FChart {
 public:
  BenchMercatorChart() : FChart("Club") { projectionId_ = 2; }
};

// Every message box answered OK.
class BenchWaypointChart {
  static bool Prepared() {
    platform::testing::EnsureHeadlessApplication();
    platform::testing::InstallModalScript();
    return true;
  }
  // Declared first because members are initialised in declaration order: the headless set-up must
  // run before folder, app_ and document_ are constructed.
  bool prepared_ = Prepared();

 public:
  BenchWaypointChart() {
    app_.OnInit("");
    app_.BuildProjections();
    platform::testing::ResetHarness();
    app_.SetDictionary(std::make_unique<FSkorvelanDictionary>());
    platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return IDOK; });
    // The document is a member, not a heap object, so it must not delete itself when closed.
    document_.m_bAutoDelete = FALSE;
    app_.SetDefaultDocument(&document_);
    document_.SetCurrentChart(&chart_);
  }
  // Runs before the members are destroyed, chart_ first, so neither pointer is left dangling.
  ~BenchWaypointChart() {
    document_.SetCurrentChart(nullptr);
    app_.SetDefaultDocument(nullptr);
  }
  BenchWaypointChart(const BenchWaypointChart&) = delete;
  BenchWaypointChart& operator=(const BenchWaypointChart&) = delete;

  platform::testing::TemporaryProgramFolder folder;

 private:
  ROroApplication app_{"Skorvelan"};
  FSkorvelanDoc document_;
  BenchMercatorChart chart_;
};
