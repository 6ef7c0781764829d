#pragma once
// Helpers of the layer-file and backdrop tests: an application with its projections and a
// map document holding the sublayer keys, and layer files written by the independent
// fixture script (LAYER_FIXTURE_SCRIPT, defined by the test before it includes this).
#include <cstdlib>
#include <string>

#include "app/oro_application.h"
#include "charts/chart.h"
#include "charts/chart_tile_manager.h"
#include "shapes/drawing_entity.h"
#include "drawing/test_commands.h"
#include "foundation/test_files.h"
#include "map/map_document.h"
#include "platform/testing/harness.h"
#include "platform/testing/temporary_folder.h"

class BackdropApplication {
 public:
  BackdropApplication() {
    app.OnInit("");
    platform::testing::ResetHarness();
    app.StartGdiPlus();
    app.BuildProjections();
    document.OnNewDocument();
    app.SetDefaultDocument(&document);
  }
  ~BackdropApplication() {
    app.SetDefaultDocument(nullptr);
    app.ShutdownGdiPlus();
  }

  ROroApplication app;
  ROroDocument document;
};

// The fixture written by map/layer_file_fixtures.py from the layout alone.
inline std::string LayerFixture(const platform::testing::TemporaryFolder& folder, const std::string& name) {
  const std::string path = folder.File(name + ".lyr");
  const std::string command =
      "python3 " LAYER_FIXTURE_SCRIPT " " + name + " '" + path + "'";
  if (std::system(command.c_str()) != 0) return std::string();
  return path;
}

inline bool BoxShows(const std::string& text) {
  for (const std::string& box : BoxTexts())
    if (box.find(text) != std::string::npos) return true;
  return false;
}

// A chart of 2 x 2 tiles of 100 km from the origin given, its grid tiles built (the folder has
// no tile files). Projection 1, that of the layer fixtures, names no grid squares, so its tiles
// have no grid names.
class BackdropChart {
 public:
  explicit BackdropChart(const char* folder, int projection = 1, const char* origin = "(0,0)") : chart(folder) {
    const CString definition =
        CString(folder) + "," + std::to_string(projection).c_str() + "," + origin + ",(0,0),200000,200000,100000,100000,1024,1024";
    chart.ParseDefinition(definition);
    chart.GetTileManager()->BuildTiles(CString());
  }
  CString TileName(int column, int row) const { return chart.GetTileGridName(column, row, CString()); }

  FChart chart;
};

// The same entry for each of the nine scale steps, as a definition field lists them.
inline CString Steps(const CString& entry) {
  CString text = "(";
  for (int i = 0; i < 9; ++i) text += (i ? "," : "") + entry;
  return text + ")";
}

// A child of the class and kind added to the parent.
template <class T>
T* AddChild(FDrawingEntity* parent, DWORD kind, const CString& name) {
  auto* child = new T(kind, parent, nullptr, name);
  parent->AddChild(child);
  return child;
}

// A text command of the scale with one line of text.
inline void AddText(FDrawingEntity* entity, LONG scale, const char* text) {
  auto buffer = BufferOf(TextRecord({{100, 200}}, {text}, {}, 0, {1, scale, 0x0002FFFF, 7}));
  entity->AddCommand(ReadCommand(buffer.get(), entity).release());
}
