// The sources' reader: line ends, blank and comment lines, the words of shape and place lines
// however they are spaced, and the lines it refuses.
#include "charts/first_chart_sources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/testing/temporary_folder.h"

namespace {

using first_chart::ReadSources;
using first_chart::Sources;
using platform::testing::TemporaryFolder;

bool Read(const std::string& text, Sources& sources) {
  TemporaryFolder folder;
  std::ofstream(folder.File("sources.txt"), std::ios::binary) << text;
  return ReadSources(folder.File("sources.txt").c_str(), sources);
}

TEST(FirstChartSources, ReadsShapesAndPlacesWhateverTheLineEndsAndSpacing) {
  Sources sources;
  ASSERT_TRUE(Read("# comment\r\n\r\n  \t \npolygon land\r\n-1.5 50.25\r\n+2 -30.0\n\nline  river1 \n"
                   "place 1200 -1.0 51.5 Much  Wenlock on\tSea\r\n7 8\n"
                   "place 5 1 2 \"Quoted\" Town\nplace 6 1 2 Last Town",
                   sources));
  ASSERT_EQ(sources.shapes.size(), 2u);
  EXPECT_EQ(sources.shapes[0].kind, "land");
  EXPECT_TRUE(sources.shapes[0].closed);
  ASSERT_EQ(sources.shapes[0].points.size(), 2u);
  EXPECT_EQ(sources.shapes[0].points[0].longitude, -1.5);
  EXPECT_EQ(sources.shapes[0].points[0].latitude, 50.25);
  EXPECT_EQ(sources.shapes[0].points[1].longitude, 2);
  EXPECT_EQ(sources.shapes[0].points[1].latitude, -30);
  EXPECT_EQ(sources.shapes[1].kind, "river1");
  EXPECT_FALSE(sources.shapes[1].closed);
  ASSERT_EQ(sources.shapes[1].points.size(), 1u);
  EXPECT_EQ(sources.shapes[1].points[0].longitude, 7);
  ASSERT_EQ(sources.places.size(), 3u);
  EXPECT_EQ(sources.places[0].population, 1200);
  EXPECT_EQ(sources.places[0].point.GetLongitude(), -1.0);
  EXPECT_EQ(sources.places[0].point.GetLatitude(), 51.5);
  EXPECT_EQ(sources.places[0].name, "Much Wenlock on\tSea");
  EXPECT_EQ(sources.places[1].name, "Quoted Town");
  EXPECT_EQ(sources.places[2].name, "Last Town");
}

TEST(FirstChartSources, RefusesALineOfNoKnownForm) {
  const char* bad[] = {
      "1 2\n",                               // a point before any shape
      "polygon\n",                           // a shape without its kind
      "polygon land sea\n",                  // a shape of two kinds
      "line land\n1 2 3\n",                  // a point of three numbers
      "line land\n1 x\n",                    // a point that is no number
      "line land\n1 2e1\n",                  // a number with an exponent
      "place 100 1 2\n",                     // a place without its name
      "place many 1 2 Town\n",               // a population that is no number
      "place 100 1 north Town\n",            // a latitude that is no number
  };
  for (const char* text : bad) {
    Sources sources;
    EXPECT_FALSE(Read(text, sources)) << text;
  }
  Sources none;
  EXPECT_FALSE(ReadSources("/nonexistent/sources.txt", none));
}

}  // namespace
