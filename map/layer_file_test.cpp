// Layer files: the header a new file gets, the name slot, and what opening refuses.
#include "drawing/layer_file.h"

#include <gtest/gtest.h>

#include "map/backdrop.h"
// Defined ahead of the next include so that the header sees it.
#define LAYER_FIXTURE_SCRIPT SKORVELAN_SOURCE_DIR "/map/layer_file_fixtures.py"
#include "map/test_backdrops.h"

namespace {

using platform::testing::TemporaryFolder;

// A layer whose kind has no name.
class UnnamedLayer : public FDrawings {
 public:
  UnnamedLayer() : FDrawings(nullptr, "layer") {}
  CString GetTypeWord() const override { return CString(); }
};

TEST(LayerFile, NewFilesMatchTheLayoutByteForByte) {
  BackdropApplication started;
  TemporaryFolder folder;
  UnnamedLayer unnamed;
  // Create is given no path below, so the file's place has to be set on the layer first.
  unnamed.SetFilePath(folder.File("fresh-written.lyr").c_str());
  {
    FLayerFile file(&unnamed);
    ASSERT_TRUE(file.Create());
    EXPECT_EQ(file.GetHeaderPosition(), 8);
    // Closed before the bytes are compared, so that nothing written is still held back in the open
    // file.
    file.Close();
  }
  EXPECT_EQ(ReadAll(folder.File("fresh-written.lyr")), ReadAll(LayerFixture(folder, "fresh")));
  EXPECT_EQ(ReadAll(folder.File("fresh-written.lyr")).size(), 54u);

  FBackdrop backdrop(nullptr, "");
  backdrop.SetFilePath(folder.File("named-written.lyr").c_str());
  FLayerFile file(&backdrop);
  EXPECT_EQ(file.GetDescription(), "Backdrop Map Layer");
  ASSERT_TRUE(file.Create());
  file.Close();
  EXPECT_EQ(ReadAll(folder.File("named-written.lyr")), ReadAll(LayerFixture(folder, "named")));

  // A second FLayerFile on the same layer reads everything back, so the values checked here come
  // from the file and not from the object that created it.
  FLayerFile reopened(&backdrop);
  ASSERT_TRUE(reopened.Open());
  EXPECT_EQ(reopened.GetHeaderPosition(), 8);
  EXPECT_EQ(reopened.GetFormatChainPosition(), 16);
  EXPECT_EQ(reopened.GetLayerName(), "backdrop");
  EXPECT_EQ(reopened.GetProjectionId(), 1);
  EXPECT_EQ(reopened.GetEntityCount(), 0);
  // A layer without entities has no first one to point at, which the reference tells by position
  // -1.
  EXPECT_EQ(reopened.GetFirstEntityReference().GetPosition(), -1);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST(LayerFile, OpeningRefusesOtherTypesAndVersions) {
  BackdropApplication started;
  TemporaryFolder folder;
  const struct {
    const char* fixture;
    const char* shown;
  } cases[] = {
      {"flight-signature", "is not a 'Map Layer'"},
      {"version2", "W0100  Warning - file '"},
      {"version4", "W0101  Warning - file '"},
  };
  for (const auto& refused : cases) {
    // Clears the boxes of the case before; otherwise a text shown for an earlier fixture could
    // satisfy the search.
    platform::testing::ResetHarness();
    FBackdrop backdrop(nullptr, "");
    FLayerFile file(&backdrop);
    EXPECT_FALSE(file.Open(LayerFixture(folder, refused.fixture).c_str())) << refused.fixture;
    EXPECT_TRUE(BoxShows(refused.shown)) << refused.fixture;
  }

  // The refusals above left boxes behind, and the last check needs an empty list.
  platform::testing::ResetHarness();
  FBackdrop backdrop(nullptr, "");
  FLayerFile file(&backdrop);
  // A missing name is no reason to refuse: the file opens, the name reads as empty and no box
  // appears.
  ASSERT_TRUE(file.Open(LayerFixture(folder, "unnamed-reference").c_str()));
  EXPECT_EQ(file.GetLayerName(), "");
  EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
