/*
 * Writes a definitions file into a test program folder, runs Build on it and checks which ids end
 * up in the list and in what order. Lookups by id then show which of several entries with the same
 * id is returned.
 */
#include "geo/program_projections.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "geo/projection.h"
#include "platform/testing/program_folder.h"

namespace {

class ProgramProjections : public platform::testing::ProgramFolderTest {
 protected:
  // Binary mode keeps the line ends exactly as the test spells them, both CR LF and a bare LF.
  void WriteDefinitions(const std::string& name, const std::string& text) {
    std::ofstream(programFolder.File(name), std::ios::binary) << text;
  }
  std::vector<int> Ids() {
    std::vector<int> ids;
    for (POSITION pos = projections.GetProjections().GetHeadPosition(); pos;) {
      ids.push_back(
          static_cast<const FProjection*>(static_cast<const FObject*>(projections.GetProjections().GetNext(pos)))->GetId());
    }
    return ids;
  }
  FProgramProjections projections;
};

TEST_F(ProgramProjections, TransverseMercatorLinesOfTheFileJoinBeforeTheNationalGrid) {
  // The blank line, the lower-case name and the Lambert line are passed over, which leaves ids 5,
  // 3 and 0.
  WriteDefinitions("Project.csv",
                   "Name,Id,Letter,Lat,Lon,E,N,F,Bounds\r\n"
                   "\r\n"
                   "Transverse Mercator,5,d,0.0,9.0,500000.0,0.0,0.9996,(85.0,-20.0,-85.0,40.0)\r\n"
                   "transverse mercator,6,e,0.0,9.0,500000.0,0.0,0.9996,(85.0,-20.0,-85.0,40.0)\r\n"
                   "Lambert,7,f,0.0,9.0,500000.0,0.0,0.9996,(85.0,-20.0,-85.0,40.0)\r\n"
                   "Transverse Mercator,3,g,0.0,9.0,500000.0,0.0,0.9996,(85.0,-20.0,-85.0,40.0)\r\n"
                   "Transverse Mercator,0,h,0.0,9.0,500000.0,0.0,0.9996,(85.0,-20.0,-85.0,40.0)\n");
  ASSERT_TRUE(projections.Build(programFolder.Path().c_str()));
  // 2 and 3 are built in, 5, 3 and 0 come from the file, and the last 0 is the national grid.
  EXPECT_EQ(Ids(), (std::vector<int>{2, 3, 5, 3, 0, 0}));
  EXPECT_EQ(projections.FindProjection(5)->GetLetter(), "d");
  EXPECT_EQ(projections.FindProjection(3)->GetLetter(), "c");  // the built-in one comes first
  EXPECT_EQ(projections.FindProjection(0)->GetLetter(), "h");  // found in place of the national grid
}

TEST_F(ProgramProjections, AFileOfOnlyItsHeadingAddsNothing) {
  // The first line counts as the heading whatever it holds, so this well-formed definition does
  // not add id 5.
  WriteDefinitions("project.csv", "Transverse Mercator,5,d,0.0,9.0,500000.0,0.0,0.9996,(85.0,-20.0,-85.0,40.0)\r\n");
  ASSERT_TRUE(projections.Build(programFolder.Path().c_str()));
  EXPECT_EQ(Ids(), (std::vector<int>{2, 3, 0}));
}

}  // namespace
