#pragma once
// Airspace tests under a document whose chart has an airspace (loaded from an empty layer file),
// as the levels, entities and their texts look it up.
#include <fstream>
#include <memory>
#include <string>

#include "airspace/airspace.h"
#include "app/skorvelan_dictionary.h"
#include "app/skorvelan_doc.h"
#include "charts/chart_test_support.h"
#include "charts/flight_chart_manager.h"
#include "map/layer_file.h"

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

  // An empty layer file of the chart's projection.
  static void WriteEmptyLayer(const std::string& path) {
    FAirspace empty(path.c_str());
    FLayerFile file(&empty);
    ASSERT_TRUE(file.Create());
    file.Close();
  }

  FAirspace& Airspace() const { return *manager->GetChartAirspace(); }

  std::string Log() const {
    std::ifstream in(programFolder.File("log.txt"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string layerPath = programFolder.File("chart.lyr");
  FSkorvelanDoc document;
  std::unique_ptr<FFlightChartManager> manager;
};
