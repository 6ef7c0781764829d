#pragma once
// For the map transform tests: a chart set up as its definition would set it, with the zoom
// lists the test asks for.
#include <memory>

#include "charts/chart.h"
#include "geo/scale_list.h"

class FTestChart : public FChart {
 public:
  // Projection 2 (Mercator), the extent (0, 0)-(1000000, 1000000); list A "8,16,...,2048"
  // unless it should be missing, list B as given.
  explicit FTestChart(bool withFirstList = true, const char* secondList = "4,6,12,24,48")
      : FChart(CString("Test")) {
    projectionId_ = 2;
    origin_ = FGridPoint(0, 0);
    width_ = 1000000;
    height_ = 1000000;
    if (withFirstList) zoomScalesA_ = std::make_unique<FScaleList>(CString("8,16,32,64,128,256,512,1024,2048"));
    zoomScalesB_ = std::make_unique<FScaleList>(CString(secondList));
  }
};

#include <string>
#include <vector>

#include "app/oro_application.h"
#include "geo/oro_transform.h"
#include "graphics/test_application.h"
#include "platform/testing/program_folder.h"

// An application with its log (and trace) in the test's program folder, and the test chart.
class TransformTest : public platform::testing::ProgramFolderTest {
 protected:
  TransformTest() { app.StartLog(CString(programFolder.File("log.txt"))); }
  std::vector<std::string> LogLines() const {
    return messages_testing::SplitLines(messages_testing::ReadBytes(programFolder.File("log.txt")));
  }

  // Pixels (0, 0, 80, 60) at 2 metres per pixel, the origin (800, 400).
  static ROroTransform SmallView(LONG ySign = -1) {
    return ROroTransform(FGridRect(FGridPoint(800, 400), FGridPoint(960, 280)), FScale(2.0), ySign);
  }

  ROroApplication app{"Skorvelan"};
  FTestChart chart;
};
