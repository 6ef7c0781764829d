#pragma once
// The application started headless for a backdrop benchmark: message boxes answered, the layer
// file's type known, and a new document holding the first chart's drawing tables.
#include "map/first_chart.h"
#include "map/test_map_window.h"
#include "platform/testing/harness.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/modal_script.h"

inline void StartBackdropDocument(map_testing::MapApplication& app) {
  platform::testing::EnsureHeadlessApplication();
  platform::testing::InstallModalScript();
  app.app.OnInit("");  // the layer file's type
  platform::testing::ResetHarness();
  app.document.OnNewDocument();
  first_chart::FillTables(app.document);
}
