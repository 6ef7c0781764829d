/*
 * Starts an application whose program folder holds a profile but no projection definitions, and
 * checks that the three built-in projections are there, in the order 2, 3, 0, without a message
 * box.
 */
#include "app/oro_application.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "geo/projection.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"

namespace {

class ProjectionList : public platform::testing::ProgramFolderTest {
 protected:
  void WriteDefinitions(const std::string& name, const std::string& text) {
    std::ofstream(programFolder.File(name), std::ios::binary) << text;
  }
  std::vector<int> Ids() {
    std::vector<int> ids;
    // GetNext returns the entry at pos and moves pos on; it becomes null after the last entry,
    // which ends the loop.
    for (POSITION pos = app.GetProjections().GetHeadPosition(); pos;) {
      ids.push_back(static_cast<const FProjection*>(static_cast<const FObject*>(app.GetProjections().GetNext(pos)))->GetId());
    }
    return ids;
  }
  ROroApplication app{"Skorvelan"};
};

TEST_F(ProjectionList, WithoutADefinitionsFileThreeBuiltInProjections) {
  WriteDefinitions("profile.ini", "[TRACE]\n");
  ASSERT_TRUE(app.OnInit("", nullptr));
  EXPECT_EQ(Ids(), (std::vector<int>{2, 3, 0}));
  EXPECT_EQ(app.FindProjection(2)->GetName(), "Mercator");
  // 65538 is 65536 + 2, so its low 16 bits are 2 and the lookup finds Mercator again.
  EXPECT_EQ(app.FindProjection(65538), app.FindProjection(2));  // compared on 16 bits
  EXPECT_EQ(app.FindProjection(1), nullptr);
  // 0 is the id of a real projection; an unknown id shows itself by the null result, as 1 does
  // above.
  EXPECT_EQ(app.FindProjection(0)->GetName(), "Ordnance Survey");
  EXPECT_FALSE(app.FindProjection(0)->GetGridBounds().IsUndefined());
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

}  // namespace
