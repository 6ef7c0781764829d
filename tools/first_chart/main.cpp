// make-first-chart <sources> <data folder>: writes the first chart from the sources that
// extract_sources.py made (tools/make-first-chart runs both). Exit status 0 when every file
// was written.
#include <cstdio>

#include "app/oro_application.h"
#include "charts/first_chart.h"
#include "map/map_document.h"
#include "platform/sys/paths.h"
#include "storage/paths.h"
#include "storage/profile_map.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: make-first-chart <sources> <data folder>\n", stderr);
    return 2;
  }
  // The library starts as the program does, from the profile beside the tool: an empty one,
  // so that no option differs from its default and none is reported missing.
  FProfileMap profile;
  if (!profile.Load(PathCombine(platform::GetProgramFolder(), "profile.ini"), FALSE) || !profile.Save()) return 1;
  ROroApplication app;
  if (!app.OnInit("")) return 1;
  ROroDocument document;
  app.SetDefaultDocument(&document);
  const BOOL made = first_chart::Make(argv[1], argv[2]);
  app.SetDefaultDocument(nullptr);
  if (!made) std::fputs("make-first-chart: the chart could not be written\n", stderr);
  return made ? 0 : 1;
}
