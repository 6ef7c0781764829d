// Reading airspace files costs in step with the zones and points read, not with their square;
// so does building the airspace browser's tree (5,000 zones under 0.5 s).
// Targets: a national OpenAir file (660 zones, circles and arcs up to 170 km among them) under
// 1 s; one OpenAir zone of 4,000 points under 50 ms; 3,000 SUA zones under 1 s; 10,000
// OpenAir zones of 24 to 40 points under 700 ms, with 1,000 and 3,000 zones beside it to show
// the growth near linear (10,000 about 3.3 times 3,000). Each OpenAir file alone too, the real
// sample and the generated ones, in CPU time: tools/openair-parser-ratio sets these beside a
// public OpenAir parser's (target: at least 50 times as fast).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "airspace/airspace.h"
#include "airspace_ui/airspace_browser_tree.h"
#include "app/oro_application.h"
#include "app/skorvelan_doc.h"
#include "bench/bench_chart_airspace.h"
#include "charts/flight_chart_manager.h"
#include "drawing/layer_file.h"
#include "foundation/import_status.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/harness.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"
#include "shell/skorvelan_dictionary.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

constexpr double kPi = 3.14159265358979;

// Degrees as OpenAir "D:M:S N" or SUA "NDDMMSS" text.
std::string OpenAirAngle(double degrees, const char* positive, const char* negative) {
  const double value = std::fabs(degrees);
  const int whole = static_cast<int>(std::round(value * 3600));
  char text[40];
  std::snprintf(text, sizeof text, "%d:%02d:%02d %s", whole / 3600, whole / 60 % 60, whole % 60,
                degrees < 0 ? negative : positive);
  return text;
}

std::string SuaAngle(double degrees, int digits, char positive, char negative) {
  const int whole = static_cast<int>(std::round(std::fabs(degrees) * 3600));
  char text[40];
  std::snprintf(text, sizeof text, "%c%0*d%02d%02d", degrees < 0 ? negative : positive, digits, whole / 3600,
                whole / 60 % 60, whole % 60);
  return text;
}

// The corners of a round zone whose edge strays by the share of its radius, in degrees.
template <typename Visit>
void RaggedRing(std::mt19937& random, double latitude, double longitude, double radius, double stray, int points,
                Visit visit) {
  std::uniform_real_distribution<double> ragged(1 - stray, 1 + stray);
  for (int i = 0; i < points; ++i) {
    const double angle = -2 * kPi * i / points;
    const double r = radius * ragged(random);
    visit(latitude + r * std::sin(angle), longitude + r * std::cos(angle));
  }
}

// With closed set, each ring ends with its first point again, as stricter readers want it.
std::string OpenAirZones(int zones, int fewest, int most, double radius, double stray, bool closed = false) {
  std::mt19937 random(17);
  std::uniform_int_distribution<int> corners(fewest, most);
  const int across = static_cast<int>(std::ceil(std::sqrt(zones)));
  std::string text;
  for (int z = 0; z < zones; ++z) {
    char name[16];
    std::snprintf(name, sizeof name, "%05d", z);
    text += "AC D\nAN ZONE " + std::string(name) + "\nAL GND\nAH FL100\n";
    const double latitude = 1 + (z / across) * 3 * radius, longitude = 1 + (z % across) * 3 * radius;
    std::string first;
    RaggedRing(random, latitude, longitude, radius, stray, corners(random), [&](double lat, double lon) {
      const std::string point = "DP " + OpenAirAngle(lat, "N", "S") + " " + OpenAirAngle(lon, "E", "W") + "\n";
      if (first.empty()) first = point;
      text += point;
    });
    if (closed) text += first;
  }
  return text;
}

std::string SuaZones(int zones) {
  std::mt19937 random(23);
  const int across = static_cast<int>(std::ceil(std::sqrt(zones)));
  std::string text;
  for (int z = 0; z < zones; ++z) {
    text += "TYPE=D\nTITLE=D" + std::to_string(z) + " RANGE\nBASE=SFC\nTOPS=FL100\n";
    const double latitude = 1 + (z / across) * 0.15, longitude = 1 + (z % across) * 0.15;
    RaggedRing(random, latitude, longitude, 0.05, 0.1, 24, [&](double lat, double lon) {
      text += "POINT=" + SuaAngle(lat, 2, 'N', 'S') + " " + SuaAngle(lon, 3, 'E', 'W') + "\n";
    });
  }
  return text;
}

// Each run is the airspace's whole import command on the file (the reader chosen by the file's
// extension, the airspace emptied first and its indexes and groups rebuilt after); the zones
// must all be there.
void ReadZones(benchmark::State& state, const std::string& name, const std::string& text, int expected,
               const char* target) {
  ChartAirspace chart;
  if (!chart.IsLoaded()) {
    state.SkipWithError("no chart airspace");
    return;
  }
  const std::string path = chart.Write(name, text);
  for (auto _ : state) {
    FImportStatus status;
    const int read = chart.Airspace().MergeFile(path.c_str(), FAirspace::kOperationImport, status, BoxReportSink(),
                                                StatusBarProgress(), nullptr);
    if (read != 1 || chart.Airspace().GetEntities().GetCount() != expected) {
      state.SkipWithError("the zones were not all read");
      break;
    }
  }
  state.SetLabel(target);
}

void BM_OpenAirZoneOfManyPoints(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  ReadZones(state, "one.txt", OpenAirZones(1, points, points, 0.5, 0.002), 1,
                           "target: 4,000 points under 50 ms");
}
BENCHMARK(BM_OpenAirZoneOfManyPoints)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_OpenAirZones(benchmark::State& state) {
  const int zones = static_cast<int>(state.range(0));
  ReadZones(state, "zones.txt", OpenAirZones(zones, 24, 40, 0.05, 0.1), zones,
                           "target: 10,000 zones under 700 ms; 10,000 near 3.3 times 3,000");
}
BENCHMARK(BM_OpenAirZones)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One OpenAir file read by the whole import command, named by the label: the real sample, then
// the zones of BM_OpenAirZones with their rings closed. With
// SKORVELAN_BENCH_OPENAIR_COPY set, the file read is copied into that folder for the peer.
void BM_OpenAirFile(benchmark::State& state) {
  static const int kGenerated[] = {1000, 3000, 10000};
  const int index = static_cast<int>(state.range(0));
  ChartAirspace chart;
  if (!chart.IsLoaded()) {
    state.SkipWithError("no chart airspace");
    return;
  }
  std::string name = "openair.txt", text;
  if (index == 0) {
    std::ifstream in(SKORVELAN_SOURCE_DIR "/airspace_formats/testdata/real/openair.txt", std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } else {
    name = "zones-" + std::to_string(kGenerated[index - 1]) + ".txt";
    text = OpenAirZones(kGenerated[index - 1], 24, 40, 0.05, 0.1, true);
  }
  const std::string path = chart.Write(name, text);
  if (const char* folder = std::getenv("SKORVELAN_BENCH_OPENAIR_COPY"))
    std::filesystem::copy_file(path, std::filesystem::path(folder) / name,
                               std::filesystem::copy_options::overwrite_existing);
  int zones = 0;
  for (auto _ : state) {
    FImportStatus status;
    zones = chart.Airspace().MergeFile(path.c_str(), FAirspace::kOperationImport, status, BoxReportSink(),
                                       StatusBarProgress(), nullptr) == 1
                ? chart.Airspace().GetEntities().GetCount()
                : 0;
    if (zones == 0) {
      state.SkipWithError("the file was not read");
      break;
    }
  }
  state.counters["zones"] = zones;
  state.SetLabel(name);
}
BENCHMARK(BM_OpenAirFile)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The shape of a current national file: 660 zones about 45 to 55 degrees north, most of them
// polygons and small circles, a tenth with arcs of 10 to 40 km, and some of 100 to 170 km: large
// circles, and restricted sectors whose arcs lie on one circle (DA and DB, both senses).
std::string NationalOpenAir() {
  std::mt19937 random(661);
  std::uniform_real_distribution<double> latitude(45, 55), longitude(5, 15), unit(0, 1);
  const char* classes[] = {"C", "D", "E", "R", "Q", "P", "CTR", "TMZ"};
  std::string text;
  const auto head = [&](const char* cls, int z) {
    text += std::string("AC ") + cls + "\nAN ZONE " + std::to_string(z) + "\nAL GND\nAH FL" +
            std::to_string(65 + 10 * (z % 9)) + "\n";
  };
  const auto point = [](double lat, double lon) { return OpenAirAngle(lat, "N", "S") + " " + OpenAirAngle(lon, "E", "W"); };
  int z = 0;
  for (; z < 560; ++z) {
    head(classes[random() % 8], z);
    const double lat = latitude(random), lon = longitude(random);
    if (z % 3 == 0) {
      text += "V X=" + point(lat, lon) + "\nDC " + std::to_string(1 + static_cast<int>(random() % 5)) + "\n";
    } else if (z % 7 == 1) {
      // An arc of 10 to 40 km from the centre's north to its east, closed through the centre.
      const double miles = 5.4 + 16 * unit(random);
      text += "V X=" + point(lat, lon) + "\nDP " + point(lat, lon) + "\nV D=+\nDA " + std::to_string(miles) +
              ", 0, 90\nDP " + point(lat, lon) + "\n";
    } else {
      RaggedRing(random, lat, lon, 0.05 + 0.2 * unit(random), 0.1, 6 + static_cast<int>(random() % 35),
                 [&](double a, double b) { text += "DP " + point(a, b) + "\n"; });
    }
  }
  for (; z < 600; ++z) {
    head(classes[random() % 8], z);
    text += "V X=" + point(latitude(random), longitude(random)) + "\nDC " + std::to_string(54 + static_cast<int>(random() % 38)) + "\n";
  }
  // Pairs of sectors on one circle of 100 to 170 km, the second restricted by its type record.
  for (; z < 660; z += 2) {
    const double lat = latitude(random), lon = longitude(random);
    const double miles = 54 + 38 * unit(random);
    const double km = miles * 1.852 / 111.2;
    const std::string centre = point(lat, lon);
    head("R", z);
    text += "V X=" + centre + "\nDP " + centre + "\nV D=+\nDA " + std::to_string(miles) + ", 0, 90\nDP " + centre + "\n";
    head("UNC", z + 1);
    text += "AY R\nV X=" + centre + "\nDP " + centre + "\n";
    if (z % 4 == 0) {
      text += "V D=-\nDB " + point(lat - km, lon) + ", " + point(lat, lon + km / std::cos(lat * kPi / 180)) + "\n";
    } else {
      text += "V D=+\nDA " + std::to_string(miles) + ", 45, 180\n";
    }
    text += "DP " + centre + "\n";
  }
  return text;
}

void BM_NationalOpenAirFile(benchmark::State& state) {
  ReadZones(state, "national.txt", NationalOpenAir(), 660, "target: 660 zones with arcs up to 170 km under 1 s");
}
BENCHMARK(BM_NationalOpenAirFile)->Unit(benchmark::kMillisecond);

void BM_SuaZones(benchmark::State& state) {
  const int zones = static_cast<int>(state.range(0));
  ReadZones(state, "zones.sua", SuaZones(zones), zones, "target: 3,000 zones under 1 s");
}
BENCHMARK(BM_SuaZones)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

// Zones of the browser's groups in turn: danger, restricted, prohibited, windows, other, and
// controlled zones that share name groups.
std::string BrowserZones(int zones) {
  const char* classes[] = {"Q", "R", "P", "W", "RMZ", "D"};
  std::string text;
  for (int z = 0; z < zones; ++z) {
    const double latitude = 1 + (z / 80) * 0.02, longitude = 1 + (z % 80) * 0.02;
    text += std::string("AC ") + classes[z % 6] + "\nAN AREA" + std::to_string(z / 12) + " PART " + std::to_string(z) +
            "\nAL GND\nAH FL100\nV X=" + OpenAirAngle(latitude, "N", "S") + " " + OpenAirAngle(longitude, "E", "W") +
            "\nDC 0.5\n";
  }
  return text;
}

// The browser's whole tree built again from an airspace of that many zones.
void BM_BrowserTree(benchmark::State& state) {
  const int zones = static_cast<int>(state.range(0));
  ChartAirspace chart;
  if (!chart.IsLoaded()) {
    state.SkipWithError("no chart airspace");
    return;
  }
  FImportStatus status;
  chart.Airspace().MergeFile(chart.Write("browser.txt", BrowserZones(zones)).c_str(), FAirspace::kOperationImport,
                             status, BoxReportSink(), StatusBarProgress(), nullptr);
  platform::DialogTemplate form = platform::testing::TemplateFromText(
      "dialog\t905\t0\t0\t160\t240\tWS_POPUP\n"
      "control\tSysTreeView32\t40\t5\t5\t150\t230\tWS_VISIBLE|0x0007\n");
  CDialog dialog;
  FAirspaceBrowserTree tree;
  if (!dialog.CreateIndirect(&form) || !tree.SubclassItem(40, &dialog, nullptr, 0)) {
    state.SkipWithError("no tree window");
    return;
  }
  for (auto _ : state) {
    tree.Build(&chart.Airspace(), TRUE);
    if (tree.GetCount() < static_cast<UINT>(zones)) {
      state.SkipWithError("the zones were not all listed");
      break;
    }
  }
  state.SetLabel("target: 13 groups and about 5,000 nodes under 0.5 s (no alias file)");
  dialog.DestroyWindow();
}
BENCHMARK(BM_BrowserTree)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
