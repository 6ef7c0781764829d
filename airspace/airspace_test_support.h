#pragma once
// Airspace tests under a document whose chart has an airspace (loaded from an empty layer file),
// as the levels, entities and their texts look it up.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_zone.h"
#include "airspace/chart_airspace.h"
#include "airspace/test_airspace.h"
#include "app/skorvelan_doc.h"
#include "charts/chart_test_support.h"
#include "charts/flight_chart_manager.h"
#include "shapes/entity_list.h"
#include "drawing/layer_file.h"
#include "foundation/import_status.h"
#include "shell/skorvelan_dictionary.h"

class ChartAirspaceTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    app.SetDictionary(std::make_unique<FSkorvelanDictionary>());
    document.m_bAutoDelete = FALSE;
    app.SetDefaultDocument(&document);
    ASSERT_TRUE(app.StartLog(programFolder.File("log.txt").c_str()));
    manager = std::make_unique<FFlightChartManager>(programFolder.File("Charts.ini").c_str());
    document.SetChartManager(manager.get());
    manager->Load();
    WriteEmptyLayer(layerPath);
    manager->WriteChartString("AirspaceLayer", layerPath.c_str());
    ASSERT_TRUE(manager->LoadAirspace());
    TakeBoxes();
  }
  void TearDown() override {
    document.SetChartManager(nullptr);
    manager.reset();
    app.SetDefaultDocument(nullptr);
  }

  // The first chart selected in a chart manager of its own, handed to the document; the test
  // keeps it while the document uses it.
  std::unique_ptr<FFlightChartManager> SelectFirstChart() {
    WriteFile("First.ini",
              "[Southern England]\nDefinition = SEngland,0,(100000,0),(0,0),600000,300000,100000,100000,1024,1024\n");
    auto first = std::make_unique<FFlightChartManager>(programFolder.File("First.ini").c_str());
    document.SetChartManager(first.get());
    first->Load();
    first->Select("Southern England", FALSE);
    return first;
  }

  // The airspace's top-level zones in order, and their titles.
  std::vector<const FAirspaceZone*> Zones() const {
    std::vector<const FAirspaceZone*> zones;
    const FEntityOblist& entities = Airspace().GetEntities();
    for (POSITION pos = entities.GetHeadPosition(); pos;)
      zones.push_back(dynamic_cast<const FAirspaceZone*>(FEntityList::EntityAt(entities.GetNext(pos))));
    return zones;
  }
  std::vector<std::string> ZoneTitles() const {
    std::vector<std::string> titles;
    for (const FAirspaceZone* zone : Zones()) titles.push_back(zone ? zone->GetTitle().GetString() : std::string());
    return titles;
  }

  // The entity added to the chart airspace as it stands, without an identifier.
  template <class T>
  T* Add(std::unique_ptr<T> entity) {
    entity->SetContainer(&Airspace());
    T* added = entity.release();
    Airspace().GetEntities().Add(added);
    return added;
  }
  // A square zone of the size (metres) from (x, y), added so.
  FAirspaceZone* AddSquare(const CString& title, DWORD type, double x, double y, double size,
                           const CString& base = "SFC", const CString& top = "65,FL") {
    return Add(MakeSquareZone(nullptr, title, type, base, top, x, y, size));
  }
  // A 10 km square zone at x with its identifier, added to the chart airspace.
  void AddZone(const CString& title, DWORD type, const CString& base, const CString& top, double x) {
    auto zone = MakeSquareZone(nullptr, title, type, base, top, x, 0, 10000);
    zone->MakeIdentifier();
    FImportStatus status;
    Airspace().AddEntity(zone.release(), status);
  }

  // An empty layer file of the chart's projection.
  static void WriteEmptyLayer(const std::string& path) {
    FAirspace empty(path.c_str());
    FLayerFile file(&empty);
    ASSERT_TRUE(file.Create());
    file.Close();
  }

  FAirspace& Airspace() const { return *FChartAirspace::AirspaceOf(manager.get()); }

  std::string Log() const {
    std::ifstream in(programFolder.File("log.txt"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string layerPath = programFolder.File("chart.lyr");
  FSkorvelanDoc document;
  std::unique_ptr<FFlightChartManager> manager;
};
