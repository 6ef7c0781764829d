/*
 * Checks loading, saving and choosing a chart's airspace layer, and the altitude correction taken
 * from a flight. The fixture joins a document, a view that records update hints and, once
 * UseProjection has run, a current chart. The layer tests write a file, run an FAirspace on it and
 * compare message boxes, log text and hints. UseProjection has to come before WriteEmptyLayer,
 * because the file is stamped with the projection of the chart current at that moment. TakeBoxes
 * is also called with its result ignored, to drop setup messages before the step under test.
 */
#include "airspace/airspace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "airspace/chart_airspace.h"
#include "app/skorvelan_doc.h"
#include "charts/chart.h"
#include "charts/chart_test_support.h"
#include "charts/flight_chart_manager.h"
#include "shapes/drawing_entity.h"
#include "drawing/layer_file.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "foundation/file.h"
#include "geo/projection.h"
#include "messages/update_hints.h"
#include "platform/mfc/view.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/win/command_ids.h"
#include "shell/skorvelan_dictionary.h"
#include "ui/status_bar_progress.h"

namespace {

// The name "Club" is quoted in the warnings the tests compare, so changing it here breaks those
// expected texts.
class AirspaceChart : public FChart {
 public:
  explicit AirspaceChart(WORD projection) : FChart("Club") { projectionId_ = projection; }
};

// Records each update in order. The object argument is kept as a plain integer because the reload
// passes an id in it (FAirspace::kLayerNameId) rather than a real object, so it must not be
// dereferenced.
class AirspaceHintView : public CView {
 public:
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM hint, CObject* object) override {
    hints.push_back(hint);
    objects.push_back(reinterpret_cast<uintptr_t>(object));
  }
  std::vector<LPARAM> hints;
  std::vector<uintptr_t> objects;
};

// Layer files written and reloaded under a current chart of a chosen projection.
class AirspaceTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    app.SetDictionary(std::make_unique<FSkorvelanDictionary>());
    // The document is a member of the fixture. With auto-delete on, MFC would delete it when its
    // last view is removed, which TearDown does.
    document.m_bAutoDelete = FALSE;
    document.AddView(&view);
    app.SetDefaultDocument(&document);
    ASSERT_TRUE(app.StartLog(programFolder.File("log.txt").c_str()));
  }
  void TearDown() override {
    // The application lets go of the document first, then the view is detached while both members
    // still exist.
    app.SetDefaultDocument(nullptr);
    document.RemoveView(&view);
  }

  // May be called again within a test: the earlier chart is destroyed and the new one becomes
  // current. That is how a layer written under one projection gets loaded under another.
  void UseProjection(WORD id) {
    chart = std::make_unique<AirspaceChart>(id);
    document.SetCurrentChart(chart.get());
  }

  // An empty airspace layer file stamped with the current chart's projection; the position
  // of its layer header.
  LONG WriteEmptyLayer() {
    FAirspace airspace(path.c_str());
    FLayerFile file(&airspace);
    EXPECT_TRUE(file.Create());
    const LONG header = file.GetHeaderPosition();
    file.Close();
    return header;
  }

  std::string Log() const {
    std::ifstream in(programFolder.File("log.txt"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string path = programFolder.File("club.lyr");
  FSkorvelanDoc document;
  AirspaceHintView view;
  std::unique_ptr<FChart> chart;
};

// An empty path is not a failure: the reload returns TRUE, with one warning box and one hint
// carrying the layer's id. The next test passes FALSE as the first argument and expects no hint.
TEST_F(AirspaceTest, WithoutAPathTheReloadWarnsAndSucceedsEmpty) {
  UseProjection(2);
  FAirspace airspace("");
  EXPECT_TRUE(airspace.Reload(TRUE, nullptr));
  EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"W0721  Warning - no 'airspace' reference data for chart 'Club'"}));
  EXPECT_EQ(view.hints, (std::vector<LPARAM>{kHintLayerReloaded}));
  EXPECT_EQ(view.objects, (std::vector<uintptr_t>{FAirspace::kLayerNameId}));
}

TEST_F(AirspaceTest, AnEmptyLayerReloadsAndClearsTheChanges) {
  UseProjection(2);
  WriteEmptyLayer();
  FAirspace airspace(path.c_str());
  EXPECT_EQ(airspace.GetProjectionId(), 2);
  // Gives the reload a pending change to clear; otherwise the HasUnsavedChanges check would prove
  // nothing.
  airspace.SetChanged(FAirspace::kChangedImport);
  EXPECT_TRUE(airspace.Reload(FALSE, nullptr));
  EXPECT_FALSE(airspace.HasUnsavedChanges());
  EXPECT_TRUE(view.hints.empty());
  // A file without record formats is an old definition, not worth a warning while empty.
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_FALSE(airspace.HasCurrentDefinitions());
  EXPECT_NE(Log().find("I0092  Layer 'airspace' loaded from file '" + path + "'"), std::string::npos);
  // A path to a file that does not exist fails, unlike the empty path above.
  EXPECT_FALSE(FAirspace(programFolder.File("missing.lyr").c_str()).Reload(FALSE, nullptr));
}

TEST_F(AirspaceTest, ALayerOfAnotherProjectionIsRefused) {
  UseProjection(3);
  // The file is stamped with projection 3 here; the chart is then swapped for one of projection 2
  // before the airspace is made, so the two disagree.
  WriteEmptyLayer();
  UseProjection(2);
  FAirspace airspace(path.c_str());
  EXPECT_FALSE(airspace.Reload(FALSE, nullptr));
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "W0431  Warning - chart 'Club' cannot use: '" + path +
                          "'\n\nThat file was created using a different map projection:'" +
                          app.FindProjection(3)->GetName().GetString() + "'");
}

TEST_F(AirspaceTest, AnEntityOfAKindWithoutAClassIsCorruptData) {
  UseProjection(2);
  const LONG header = WriteEmptyLayer();
  {
    FFile file(path.c_str());
    ASSERT_TRUE(file.OpenForUpdate());
    // The record is appended, so the end of the file is its position, which the link below needs.
    const LONG at = static_cast<LONG>(file.SeekToEnd());
    // All zero but for two fields: -1 at offset 4 and the kind, 6, at offset 44. The kind is what
    // the reload must reject.
    BYTE record[FDrawingEntity::kRecordLength] = {};
    const LONG none = -1;
    const DWORD kind = 6;
    std::memcpy(record + 4, &none, sizeof none);
    std::memcpy(record + 44, &kind, sizeof kind);
    ASSERT_TRUE(file.Write(record, sizeof record));
    BYTE link[8] = {14, 0, 52, 0};
    // The record's position goes into the last four bytes of the link. Written over the layer
    // header, it leads the reader to the appended record.
    std::memcpy(link + 4, &at, sizeof at);
    ASSERT_TRUE(file.WriteAt(header, link, sizeof link));
    file.Close();
  }
  FAirspace airspace(path.c_str());
  EXPECT_FALSE(airspace.Reload(FALSE, nullptr));
  // The failed load leaves no entity behind.
  EXPECT_EQ(airspace.CountEntities(), 0);
  EXPECT_NE(Log().find("Air:RLoad:E001"), std::string::npos);
}

TEST_F(AirspaceTest, ChangesAreOfferedForSavingUntilSavedOrDeclined) {
  UseProjection(2);
  FFlightChartManager manager(programFolder.File("Charts.ini").c_str());
  document.SetChartManager(&manager);
  manager.Load();
  TakeBoxes();
  FAirspace airspace("");
  airspace.QuerySaveChanges();  // nothing changed: nothing asked
  EXPECT_TRUE(TakeBoxes().empty());

  airspace.SetChanged(FAirspace::kChangedDelete);
  // Yes to the question, then the file dialog is cancelled, then No to the second box. Two boxes
  // are therefore expected, and the change stays pending.
  platform::testing::AnswerMessageBoxes({IDYES, IDNO});
  platform::testing::CancelNextFileDialog();
  airspace.QuerySaveChanges();
  const auto asked = TakeBoxes();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], "Q0440  Changed 'airspace' reference data for chart 'Default'\n\nDo you want to save the changes?");
  EXPECT_TRUE(airspace.HasUnsavedChanges());

  const std::string chosen = programFolder.File("saved.lyr");
  // Only the question needs an answer; the second box merely reports the save. The pending change
  // from the declined round is what makes the question appear again.
  platform::testing::AnswerMessageBoxes({IDYES});
  platform::testing::ChooseFiles({chosen});
  airspace.QuerySaveChanges();
  const auto saved = TakeBoxes();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[1], "I0120  0 airspace definitions saved as file '" + chosen + "'");
  EXPECT_FALSE(airspace.HasUnsavedChanges());
  EXPECT_EQ(manager.ReadChartString("AirspaceLayer", ""), chosen.c_str());
  // A separate airspace reads the saved file back, so the file itself is checked and not just the
  // message.
  EXPECT_TRUE(FAirspace(chosen.c_str()).Reload(FALSE, nullptr));
  // The manager is local and goes before the fixture's document does, so the document must drop
  // its pointer first.
  document.SetChartManager(nullptr);
}

TEST_F(AirspaceTest, ASelectedFileIsKeptOnlyWhenItLoads) {
  UseProjection(2);
  FFlightChartManager manager(programFolder.File("Charts.ini").c_str());
  document.SetChartManager(&manager);
  manager.Load();
  WriteEmptyLayer();
  TakeBoxes();
  platform::testing::CancelNextFileDialog();
  FChartAirspace::Of(&manager)->SelectAirspaceFile();
  EXPECT_EQ(FChartAirspace::AirspaceOf(&manager), nullptr);  // made for the command, and nothing chosen

  const std::string broken = programFolder.File("broken.lyr");
  // A file that exists but cannot be parsed must leave both the manager's airspace and the stored
  // "AirspaceLayer" setting as they were, here null and empty.
  std::ofstream(broken, std::ios::binary) << "not a layer";
  platform::testing::ChooseFiles({broken});
  FChartAirspace::Of(&manager)->SelectAirspaceFile();
  EXPECT_EQ(FChartAirspace::AirspaceOf(&manager), nullptr);
  EXPECT_EQ(manager.ReadChartString("AirspaceLayer", ""), "");

  // Drops hints from the earlier attempts, so the exact list below belongs to the successful
  // choice alone.
  view.hints.clear();
  platform::testing::ChooseFiles({path});
  FChartAirspace::Of(&manager)->SelectAirspaceFile();
  ASSERT_NE(FChartAirspace::AirspaceOf(&manager), nullptr);
  EXPECT_EQ(FChartAirspace::AirspaceOf(&manager)->GetFilePath(), path.c_str());
  EXPECT_EQ(manager.ReadChartString("AirspaceLayer", ""), path.c_str());
  EXPECT_EQ(view.hints, (std::vector<LPARAM>{kHintLayerReloaded, kHintAirspaceReverted}));
  EXPECT_EQ(platform::testing::ShownFileDialogs().back().title, "Select Path for Airspace");
  document.SetChartManager(nullptr);
}

TEST_F(AirspaceTest, TheFlightCorrectionComesFromTheTakeOffAndIsCleared) {
  FAirspace airspace("");
  CFlight flight;
  // The first fix lies at 180.4 and the take-off altitude is set to 200 further down. The airspace
  // then reports 180, a whole number, as recorded and 200 as corrected.
  flight.AddFix(std::make_unique<FFlightFix>(&flight, FGeoPoint(51, -1), 180.4, FTime::FromSeconds(36000)));
  flight.AddFix(std::make_unique<FFlightFix>(&flight, FGeoPoint(51.01, -1), 500, FTime::FromSeconds(36060)));
  flight.AnalyseImport(0, StatusBarProgress());
  // Guards the setup: without a start fix with a defined time, the altitudes compared below would
  // mean nothing.
  ASSERT_FALSE(flight.GetRangeStartFix().IsTimeUndefined());
  flight.SetTakeOffAltitude(200);
  airspace.PrepareForFlight(&flight);
  EXPECT_EQ(airspace.GetTakeOffAltitude(), 180);
  EXPECT_EQ(airspace.GetCorrectedTakeOffAltitude(), 200);
  airspace.ClearAltitudeOffsets();
  EXPECT_EQ(airspace.GetTakeOffAltitude(), FAirspace::kUnsetAltitude);
  // Sets the offsets again after the clearing above, so that the call with a null flight has
  // something to clear.
  airspace.PrepareForFlight(&flight);
  airspace.PrepareForFlight(nullptr);
  EXPECT_EQ(airspace.GetCorrectedTakeOffAltitude(), FAirspace::kUnsetAltitude);
}

}  // namespace
