#pragma once
// A NOTAM bulletin of any size over the first chart (southern England): circles, areas of
// points and Q-line circles, six in ten spread over the chart, the rest clustered round sixty
// aerodromes, every tenth NOTAM repeating an earlier one's name. The same count gives the
// same text.
#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/bench_chart_airspace.h"
#include "foundation/import_status.h"
#include "notam/notam_merge.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace bench_notams {

// A fixed sequence of fractions 0 .. 1.
class Sequence {
 public:
  double Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53);
  }

 private:
  std::uint64_t state_ = 88172645463325252ULL;
};

// "5130N00100W" for minutes of latitude north and of longitude west.
inline std::string Position(int north, int west) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d%02dN%03d%02dW", north / 60, north % 60, west / 60, west % 60);
  return text;
}

inline std::string Bulletin(int notams) {
  constexpr int kAerodromes = 60;
  Sequence random;
  int aerodromes[kAerodromes][2];
  // 50.7N .. 51.8N, 3.4W .. 0.2W.
  for (auto& at : aerodromes) {
    at[0] = 3042 + static_cast<int>(random.Next() * 66);
    at[1] = 12 + static_cast<int>(random.Next() * 192);
  }
  std::string text = "Narrative Bulletin EGTT\r\nPIB includes NOTAM SNOWTAM BIRDTAM\r\nPERIOD: 26/05/29 TO 26/05/30\r\n----\r\n";
  for (int n = 0; n < notams; ++n) {
    int north = 0, west = 0;
    if (n % 10 < 6) {
      north = 3042 + static_cast<int>(random.Next() * 66);
      west = 12 + static_cast<int>(random.Next() * 192);
    } else {
      const int* at = aerodromes[static_cast<int>(random.Next() * kAerodromes) % kAerodromes];
      north = at[0] + static_cast<int>(random.Next() * 4) - 2;
      west = at[1] + static_cast<int>(random.Next() * 4) - 2;
    }
    char name[16];
    std::snprintf(name, sizeof name, "A%04d/26", n % 10 == 9 ? n - 4 : n + 1);
    const std::string position = Position(north, west);
    text += "Q) EGTT/QRDCA/IV/BO/W/000/050/" + position + "003\r\n";
    text += "A) EGTT B) 2605290800 C) 2606302359\r\n";
    switch (n % 3) {
      case 0:
        text += "E) PARACHUTE DROPPING WI 2NM RADIUS OF " + position + ".\r\n";
        break;
      case 1:
        text += "E) MILITARY EXERCISE WI AREA " + position + " " + Position(north + 3, west) + " " +
                Position(north + 3, west - 4) + " " + Position(north, west - 4) + " " + position + ".\r\n";
        break;
      default:
        text += "E) BIRD ACTIVITY. AVOID IF POSSIBLE.\r\n";
        break;
    }
    text += "LOWER: SFC\r\nUPPER: FL050\r\nSCHEDULE: 0800-1700 " + std::string(name) + "\r\n";
  }
  return text;
}

// Distinct names in Bulletin(notams): every tenth repeats one.
inline int DistinctNames(int notams) { return notams - notams / 10; }

// The bulletin of the count merged into the chart's airspace; the seconds it took, below 0
// when not every NOTAM was read.
inline double MergeSeconds(ChartAirspace& chart, int notams) {
  const std::string path = chart.Write("bulletin.txt", Bulletin(notams));
  FImportStatus status(path.c_str());
  FNotamMerge merge(path.c_str(), &chart.Airspace(), BoxReportSink(), StatusBarProgress());
  return SecondsOf([&] { return merge.Merge(status) == 1 && status.GetCount("total NOTAMs") == notams; });
}

}  // namespace bench_notams
