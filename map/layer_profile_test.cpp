// Layer presentation profiles: the value grammar read and written back, the kinds' defaults, the
// parts of a style value, and saving in the written form.
#include "map/layer_profile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "foundation/string_list.h"
#include "map/test_map_window.h"

namespace layer_profile_test {

// The bar keeps the entries apart, since an entry may hold commas itself:
// "((1,2,3),(4,5,6)),(2,2)" gives "(1,2,3),(4,5,6)|2,2".
std::string Entries(const CString& value) {
  const FStringList parts = FLayerProfile::SplitValue(value);
  std::string out;
  for (int i = 0; i < parts.GetCount(); ++i) out += (i ? "|" : "") + std::string(parts.GetAt(i).GetString());
  return out;
}

TEST(LayerProfileGrammar, ValuesReadIntoEntriesAndAreWrittenInOneForm) {
  struct Case {
    const char* value;
    const char* entries;
    const char* written;
  };
  // Reading takes one outer pair of brackets or quotes off an entry; writing puts brackets only
  // around an entry that holds a comma. So "(track)" and "track" both end as track, the quoted x,y
  // comes back as (x,y), and the empty entry in "a,,b" keeps its place.
  const Case cases[] = {
      {"((32,32,80),(255,255,255)),(3,1),0", "(32,32,80),(255,255,255)|3,1|0", "((32,32,80),(255,255,255)),(3,1),0"},
      {"(track)", "track", "track"},
      {"track", "track", "track"},
      {"((0,68,0),(255,255,128)),(6,2)", "(0,68,0),(255,255,128)|6,2", "((0,68,0),(255,255,128)),(6,2)"},
      {"a,,b", "a||b", "a,,b"},
      {"\"x,y\",z", "x,y|z", "(x,y),z"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Entries(c.value), c.entries) << c.value;
    EXPECT_EQ(std::string(FLayerProfile::WrittenForm(c.value).GetString()), c.written) << c.value;
  }
}

TEST(LayerProfileGrammar, PartsColoursLinesAndCodesWithoutTheLocale) {
  const CString airspace = "((32,32,80),(255,255,255)),(3,1),0";
  // Part 0 holds the two colours, part 1 the line values and part 2 the style code; the index
  // passed here picks an element inside the part.
  EXPECT_EQ(FLayerProfile::GetColour(airspace, 0), RGB(32, 32, 80));
  EXPECT_EQ(FLayerProfile::GetColour(airspace, 1), RGB(255, 255, 255));
  EXPECT_EQ(FLayerProfile::GetLineValue(airspace, 0), 3);
  EXPECT_EQ(FLayerProfile::GetLineValue(airspace, 1), 1);
  EXPECT_EQ(FLayerProfile::GetLineValue(airspace, 2), 0) << "a missing element";
  // The entries are ",,", "1,2" and "2.9"; the third is cut to 2, not rounded to 3.
  EXPECT_EQ(FLayerProfile::GetStyleCode("(,,),(1,2),2.9"), 2) << "cut, and the point read without the locale";
  EXPECT_EQ(FLayerProfile::GetStyleCode("x"), 0);
  // The two colours together make up one entry, so this value has a part 0 and nothing at 2.
  EXPECT_EQ(FLayerProfile::GetPart("((1,2,3),(4,5,6))", 2), CString()) << "a missing part is empty";

  // A colour that is not three numbers is no colour.
  for (const char* value : {"((1,2),(4,5,6))", "((a,b,c),(4,5,6))", "(,(4,5,6))", "", "((1,2,3,4))"})
    EXPECT_EQ(FLayerProfile::GetColour(value, 0), kNoColour) << value;

  // Part 1 is filled with an empty entry on the way to part 2. The result is in the written form,
  // which is why the brackets around track are gone.
  EXPECT_EQ(FLayerProfile::SetPart("(track)", 2, "1"), CString("track,,1")) << "the list grows to the part";
  EXPECT_EQ(FLayerProfile::SetPart("((1,2,3),(4,5,6))", 1, "2,2"), CString("((1,2,3),(4,5,6)),(2,2)"));
}

TEST(LayerProfileKeys, DefaultsWhenMissingAndSavedInTheWrittenForm) {
  struct Case {
    const char* key;
    const char* style;
    const char* filter;
    bool hasFilter;
  };
  const Case cases[] = {
      {"Backdrop", "(track)", "text", true},
      {"Airspace", "((32,32,80),(255,255,255)),(3,1),0", "waypoints", true},
      {"Task", "((0,68,0),(255,255,128)),(6,2)", "nothing", true},
      {"Waypoints", "((64,0,64),(255,128,255))", "ADFfHLPSsTtXYyZz2", true},
      {"Flight", "((0,0,128),(128,255,255)),(2,2,2),2", "", false},
  };
  // Only Task's style is stored, so the other reads must fall back on the defaults, Task's filter
  // included. The space after the brackets shows that reading does not tidy the value.
  map_testing::MapApplication app("[MAP LAYER STYLES]\nTask=(( 1,2,3),(4,5,6))\n");
  for (const Case& c : cases) {
    const FLayerProfile profile(c.key);
    EXPECT_EQ(std::string(profile.GetStyleDefault().GetString()), c.style) << c.key;
    EXPECT_EQ(std::string(profile.GetFilterDefault().GetString()), c.filter) << c.key;
    EXPECT_EQ(profile.HasFilter() != 0, c.hasFilter) << c.key;
    // Task's stored style differs from its default and is checked after the loop.
    if (std::string(c.key) != "Task") {
      EXPECT_EQ(std::string(profile.ReadStyle().GetString()), c.style) << c.key;
    }
    EXPECT_EQ(std::string(profile.ReadFilter().GetString()), c.filter) << c.key;
  }
  EXPECT_EQ(FLayerProfile("Task").ReadStyle(), CString("(( 1,2,3),(4,5,6))")) << "read as stored";

  // Saved with brackets, yet expected in the file as plain track and text, since Save brings both
  // values into the written form.
  ASSERT_TRUE(FLayerProfile("Backdrop").Save("(track)", "(text)"));
  // The second argument is a word that occurs nowhere else, so its absence from the file shows
  // that the filter was not written.
  FLayerProfile("Flight").Save("((0,0,128),(128,255,255)),(2,2,2),3", "ignored");
  // Binary mode keeps the \r\n line ends as they are on disk. The application is still alive here,
  // so finding the values also shows that Save does not wait for its end.
  std::ifstream file(app.dir.File("profile.ini"), std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("Backdrop = track\r\n"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("Backdrop = text\r\n"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("Flight = ((0,0,128),(128,255,255)),(2,2,2),3\r\n"), std::string::npos) << text.str();
  EXPECT_EQ(text.str().find("ignored"), std::string::npos) << "flights have no filter";
}

}  // namespace layer_profile_test
