// Bulletin lines and the values read out of them, fed mutated synthetic bulletins by the fuzz
// driver under a chart airspace: every line is read, whatever it holds, within its budget.
#include <gtest/gtest.h>

#include "airspace/airspace_test_support.h"
#include "foundation/string_list_index.h"
#include "messages/test_fuzz.h"
#include "notam/notam_geo_point.h"
#include "notam/notam_id.h"
#include "notam/notam_level.h"
#include "notam/notam_line.h"
#include "notam/notam_radius.h"

namespace {

using messages_testing::FuzzReader;
using messages_testing::FuzzVerdict;

using NotamLineFuzzTest = ChartAirspaceTest;

TEST_F(NotamLineFuzzTest, LinesAndValues) {
  const std::vector<std::string> seeds = {
      "Bulletin\nPERIOD: 16/05/29\n----\nNavigation Warnings\nEGLL (HEATHROW)\n"
      "NAVW: Q) EGTT/QWPLW/IV/BO/W/000/030/5130N00045W005\nA) EGTT B) 1605291200 C) 1605291800 (B0001/16)\n"
      "E) PJE WI 2.5NM RADIUS 513000N 0004500W/E LOWER: SFC UPPER: FL065 SCHEDULE: 0800-1600\n"
      "F) 2000 FT AMSL G) UNL\nSEE NOTAM A1234/16\n",
      "RAC: q)EGTT/QRTCA/IV/BO/W/999/012.5/N5130.5 W00045.5E2\nAerodrome Information\negkb((BIGGIN) HILL\n"
      "E) (((5130N00045W))) FLABC 99999999999FT AGL -5KM 5 nm 2.5.5NM\n",
  };
  const auto result = FuzzReader(seeds, [](const std::string& input) {
    const CString text(input.data(), static_cast<int>(input.size()));
    int position = 0;
    for (CString raw = text.Tokenize("\n", position); position >= 0; raw = text.Tokenize("\n", position)) {
      const FNotamLine line(raw, 0);
      line.IsSectionHeading();
      line.IsAerodromeHeading();
      line.GetQCategory();
      line.GetQCriteria();
      line.GetQLowerLevel();
      line.GetQUpperLevel();
      line.GetQRadius();
      line.GetQCentre();
      NormaliseNotamId(line.GetNotamNumber(), false);
      // By index without walking the list from its head for each word: fuzzed lines are long.
      const FStringListIndex words(line.GetWords());
      line.GetLines();
      for (int i = 0; i < words.GetCount(); ++i) {
        const CString word = words.GetAt(i);
        FNotamLevel level(word);
        level.GetMessage();
        FNotamRadius(word, words.GetAt(i + 1), i % 2 == 0);
        FNotamGeoPoint(word + " " + words.GetAt(i + 1));
      }
    }
    return FuzzVerdict::kRead;
  }, 500);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
}

}  // namespace
