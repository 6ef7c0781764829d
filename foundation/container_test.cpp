#include "foundation/container.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/file_type_ids.h"
#include "foundation/string_list.h"
#include "foundation/test_block_files.h"

TEST(Container, PathNameKeepsItsCaseAndTakesTheTypeOfItsExtension) {
  StartedRun started;
  FContainer task(0, "", nullptr);
  EXPECT_EQ(task.GetPathName(), "");  // no folder: no file
  EXPECT_EQ(task.SetPathName("/Data/Flights/Task.WPT"), "");
  EXPECT_EQ(task.GetFolder(), "/Data/Flights");
  EXPECT_EQ(task.GetName(), "Task");
  EXPECT_EQ(task.GetId(), kFileTypeWaypoint);
  EXPECT_EQ(task.GetFileName(), "Task.wpt");
  EXPECT_EQ(task.GetPathName(), "/Data/Flights/Task.wpt");
  EXPECT_EQ(task.GetFileTypeDescription(), "Waypoint");
  EXPECT_EQ(FContainer(kFileTypeFlight, "", nullptr).GetFileTypeDescription(), "Flight");

  EXPECT_EQ(task.SetPathName("\\Data\\Other.zzz"), "/Data/Flights/Task.wpt");
  EXPECT_EQ(task.GetFolder(), "/Data");
  EXPECT_EQ(task.GetId(), 0);  // an extension the table does not know
  EXPECT_EQ(task.GetPathName(), "/Data/Other.zzz") << "the file named, not one of another extension";
  // A table of its own type (a waypoint table filling a save's work file) keeps the file named.
  task.SetPathName("/Data/.club.wpt.12-0.part");
  task.SetId(kFileTypeWaypoint);
  EXPECT_EQ(task.GetPathName(), "/Data/.club.wpt.12-0.part");

  task.SetPathName("task.wpt");  // no folder
  EXPECT_EQ(task.GetFolder(), "");
  EXPECT_EQ(task.GetPathName(), "");
  task.SetPathName("");
  EXPECT_EQ(task.GetId(), kFileTypeWaypoint);  // an empty path leaves the type
  EXPECT_EQ(task.GetName(), "");

  std::unique_ptr<FStringList> blocks(task.GetBlockNames());
  EXPECT_TRUE(blocks->IsEmpty());
  EXPECT_EQ(task.Load(), 0);
  EXPECT_EQ(task.Dump("detail"), "detail");
}

TEST(Container, WithoutAFileTypeTableTheTypeIsAllFiles) {
  FContainer task(0, "", nullptr);
  task.SetPathName("/Data/Task.wpt");
  EXPECT_EQ(task.GetId(), kFileTypeAllFiles);
  EXPECT_EQ(task.GetFileName(), "Task");
  EXPECT_EQ(task.GetPathName(), "/Data/Task");
  EXPECT_EQ(task.GetFileTypeDescription(), "");
}
