#pragma once
// NOTAM tests under a document whose chart has an (empty) airspace, with a view that records the
// update hints, and helpers that make NOTAMs and zones there.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "airspace/airspace_test_support.h"
#include "airspace/chart_airspace.h"
#include "airspace/test_airspace.h"
#include "foundation/import_status.h"
#include "notam/notam_entity.h"
#include "notam/notam_reference_files.h"
#include "platform/mfc/view.h"
#include "platform/sys/paths.h"
#include "platform/testing/file_bytes.h"

class NotamHintView : public CView {
 public:
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM hint, CObject* object) override {
    hints.emplace_back(hint, reinterpret_cast<uintptr_t>(object));
  }
  std::vector<std::pair<LPARAM, uintptr_t>> hints;
};

class NotamAirspaceTest : public ChartAirspaceTest {
 protected:
  void SetUp() override {
    ChartAirspaceTest::SetUp();
    document.AddView(&view);
  }
  // The chart "Zulu" of the test's program folder becomes current, with its airspace and an
  // empty "Refdata" folder.
  void UseChart() {
    platform::testing::WriteBytes(programFolder.File("Charts.ini"),
                                  "[Zulu]\r\nDefinition = Zulu,2,(0,0),(0,0),300000,200000,100000,100000,3072,3072\r\n");
    // The harness went back to the executable's folder; the charts lie in the test's own.
    platform::SetProgramFolder(programFolder.Path().c_str());
    document.SetChartManager(nullptr);
    manager = std::make_unique<FFlightChartManager>(programFolder.File("Charts.ini").c_str());
    document.SetChartManager(manager.get());
    manager->Load();
    ASSERT_TRUE(manager->Select("Zulu", FALSE));
    WriteEmptyLayer(layerPath);
    manager->WriteChartString("AirspaceLayer", layerPath.c_str());
    ASSERT_TRUE(manager->LoadAirspace());
    ASSERT_NE(FChartAirspace::AirspaceOf(manager.get()), nullptr);
    refdata = GetNotamRefdataFolder().GetString();
    ASSERT_EQ(refdata.rfind(programFolder.Path(), 0), 0u) << refdata;
    std::filesystem::create_directories(refdata);
    TakeBoxes();
  }
  std::string RefdataFile(const std::string& name) const { return refdata + "/" + name; }
  std::string ReadWhole(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void TearDown() override {
    document.RemoveView(&view);
    ChartAirspaceTest::TearDown();
  }

  // A NOTAM of the name added to the airspace.
  FNotamEntity* AddNotam(const CString& name) {
    auto* notam = new FNotamEntity();
    notam->SetName(name);
    Airspace().AddEntity(notam, status);
    return notam;
  }
  // A square zone of the type added to the airspace.
  FAirspaceZone* AddZone(const CString& title, DWORD type, double x, double y, double size) {
    FAirspaceZone* zone = MakeSquareZone(nullptr, title, type, "SFC", "65,FL", x, y, size).release();
    zone->MakeIdentifier();
    Airspace().AddEntity(zone, status);
    return zone;
  }

  FImportStatus status;
  NotamHintView view;
  std::string refdata;
};
