// The task a flight file carries: written at the flight file's task anchor through the flight
// file's own code, read back into a task with its zones, and checked by a reader written from
// the layout alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "flight/flight_file.h"
#include "flight/test_flights.h"
#include "geo/geometry_constants.h"
#include "geo/projection.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "tasks/task_definition.h"
#include "tasks/task_entry.h"
#include "tasks/task_test_support.h"
#include "tasks_ui/active_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace task_definition_test {

constexpr WORD kProjection = 3;

// Each test starts from a small flight saved to disk. Save and Load open that file through flights
// of their own, so a task can get from one to the other only by way of the bytes in the file.
class TaskDefinitionTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    flight_ = std::make_unique<CFlight>();
    for (LONG i = 0; i < 3; ++i) ASSERT_TRUE(flight_->AddFix(MakeFix(*flight_, 36000 + i)).stored);
    ASSERT_TRUE(flight_->SaveAs(path_.c_str(), GetCurrentTask(), BoxReportSink()));
    // Drops whatever saving the flight has shown, so that BoxText(0) in a test is the first box of
    // the test itself.
    platform::testing::ForgetShownMessageBoxes();
  }

  // A task of the points, in the grid of the flight's projection, zones as given.
  std::unique_ptr<FTask> Task(const std::vector<FGeoPoint>& points, const char* name) {
    // Every point carries its geographic position and its grid position, which must come from the
    // same projection as the task's.
    const FProjection* projection = app.FindProjection(kProjection);
    auto task = std::make_unique<FTask>(FALSE, kProjection);
    int n = 0;
    for (const FGeoPoint& point : points) {
      const std::string label = "P" + std::to_string(++n);
      task->AppendWaypoint(FWaypoint(point, projection->GeoToGrid(point), label.c_str(), ("Point " + label).c_str()));
    }
    task->SetName(name);
    // Runs once all points are in, so that the last of them gets the finish line. A test that
    // appends more points has to build the zones again.
    task->BuildZones();
    return task;
  }
  // The definition of the task written into the flight file; the anchor's value after.
  LONG Save(const FTask* task) {
    CFlight flight(path_.c_str());
    FFlightFile file(&flight);
    EXPECT_TRUE(file.ReadHeader());
    EXPECT_TRUE(FTaskDefinition(task).Write(file, file.GetTaskLinkPosition()));
    const LONG position = file.ReadInt32At(file.GetTaskLinkPosition());
    // Closed before returning, since the callers open the same file again.
    file.Close();
    return position;
  }
  // The task the flight file carries, read as the flight reads its own.
  std::unique_ptr<FTask> Load() {
    CFlight flight(path_.c_str());
    FFlightFile file(&flight);
    EXPECT_TRUE(file.ReadHeader());
    auto task = std::make_unique<FTask>(FALSE, kProjection);
    task->AppendWaypoint(TaskPoint("OLD", "Old", 51, -1));  // emptied by the read
    // With -1 in the anchor the read still succeeds and leaves the task empty, which the test
    // without a task relies on.
    EXPECT_TRUE(FTaskDefinition().Read(&file, file.ReadInt32At(file.GetTaskLinkPosition()), task.get()));
    file.Close();
    // The flight itself still loads.
    CFlight loaded(path_.c_str());
    EXPECT_TRUE(loaded.LoadFile(BoxReportSink(), StatusBarProgress()));
    return task;
  }
  // Gives the lines printed by the separate reader for the block at the position, so that an error
  // made alike in writing and reading cannot hide.
  std::vector<std::string> Python(LONG position) {
    return ReadWithPython(SKORVELAN_SOURCE_DIR "/tasks/task_files_reader.py",
                          "block '" + path_ + "' " + std::to_string(position));
  }

  // Initialised from the base fixture's folder, which exists before the members of this class do.
  std::string path_ = programFolder.File("Day1.fli");
  std::unique_ptr<CFlight> flight_;
};

TEST_F(TaskDefinitionTest, AFlightFileGivesItsTaskBackWithItsZones) {
  // The round trip ends where it began, so the first and last points differ only in label, name
  // and zone.
  auto task = Task({FGeoPoint(52, -1), FGeoPoint(52, -0.5), FGeoPoint(52.3, -0.5), FGeoPoint(52, -1)}, "Round");
  // Two zones are replaced by ones that differ in direction, radius, angle and shape, so that
  // mixed-up fields or points would show.
  task->SetZoneAt(1, std::make_unique<FPieZone>(task->GetEntry(1), 0.5, 800, 1.0, kZoneFixedThistle));
  task->SetZoneAt(2, std::make_unique<FPieZone>(task->GetEntry(2), -kHalfPi, 400, kTwoPi, kZoneCylinder));
  const LONG position = Save(task.get());
  ASSERT_GT(position, 0);

  const auto read = Load();
  ASSERT_EQ(read->GetPointCount(), 4);
  EXPECT_EQ(read->GetName(), "Round");
  EXPECT_TRUE(read->HasSamePoints(task.get()));
  EXPECT_NEAR(read->GetDistance(), task->GetDistance(), 0.01);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(read->GetPointLabel(i), task->GetPointLabel(i));
    EXPECT_EQ(read->GetPointName(i), task->GetPointName(i));
    EXPECT_NEAR(read->GetGeoPoint(i).GetLatitude(), task->GetGeoPoint(i).GetLatitude(), 1e-7);
    const FTaskControl* zone = read->GetZone(i);
    ASSERT_NE(zone, nullptr);
    // The zones read must belong to the entries of the new task, not to those of the task that was
    // written.
    EXPECT_EQ(zone->GetOwnerEntry(), read->GetEntry(i));
    EXPECT_EQ(zone->GetShape(), task->GetZone(i)->GetShape()) << i;
    EXPECT_DOUBLE_EQ(zone->GetOrientation(), task->GetZone(i)->GetOrientation()) << i;
  }
  EXPECT_EQ(read->GetZone(1)->GetRadius(), 800);
  EXPECT_EQ(read->GetZone(1)->GetAngle(), 1.0);
  // The last zone is a finish line, which has lengths to either side; the cast also proves that
  // its kind survived.
  const auto* finish = dynamic_cast<const FFinishLine*>(read->GetZone(3));
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(finish->GetLeftLength(), 1000);
  EXPECT_TRUE(finish->GetLeftEnd() == dynamic_cast<const FFinishLine*>(task->GetZone(3))->GetLeftEnd());

  const std::vector<std::string> lines = Python(position);
  // One line for the block's header and one for each of the four points.
  ASSERT_EQ(lines.size(), 5u);
  // The 4 is the number of points. The name appears twice because it is stored twice, in the
  // header and in the text block.
  EXPECT_EQ(lines[0], "block 10 0 4 [Round] [Round]");
  // Compared from the first bracket on. The expected text has 41 characters and up to 44 are
  // taken, so anything following the 7 would fail the comparison too.
  EXPECT_EQ(lines[2].substr(lines[2].find('['), 44), "[P2] [Point P2] 0.500000 800.0 1.000000 7");
  EXPECT_EQ(lines[4].substr(lines[4].find('['), 16), "[P4] [Point P4] ");
  // Taken from the end of the line: the expected text is 21 characters long.
  EXPECT_EQ(lines[4].substr(lines[4].size() - 21), " 1000.0 1000.000000 4");  // finish: both lengths, style
}

TEST_F(TaskDefinitionTest, NoTaskOrOnePointWritesNoBlock) {
  EXPECT_EQ(Save(nullptr), -1);
  EXPECT_EQ(Load()->GetPointCount(), 0);
  // A single point makes no task to fly, so it is treated like none at all.
  EXPECT_EQ(Save(Task({FGeoPoint(52, -1)}, "One").get()), -1);
  EXPECT_EQ(Load()->GetPointCount(), 0);
  CFlight flight(path_.c_str());
  FFlightFile file(&flight);
  // An anchor position of -1 is refused, as are the missing file and task on the next line.
  EXPECT_FALSE(FTaskDefinition().Write(file, -1));
  EXPECT_FALSE(FTaskDefinition().Read(nullptr, -1, nullptr));
}

TEST_F(TaskDefinitionTest, ABlockIsRewrittenInPlaceUnlessTheTaskGrew) {
  const std::vector<FGeoPoint> three = {FGeoPoint(52, -1), FGeoPoint(52, -0.5), FGeoPoint(52.3, -0.5)};
  const LONG first = Save(Task(three, "Three").get());
  const auto length = std::filesystem::file_size(path_);
  // The same number of points fits the old block, so the link does not move; two points fit as
  // well.
  EXPECT_EQ(Save(Task(three, "Three again").get()), first);
  EXPECT_EQ(Save(Task({three[0], three[1]}, "Two").get()), first);
  EXPECT_EQ(Load()->GetName(), "Two");
  EXPECT_EQ(Load()->GetPointCount(), 2);
  const LONG grown = Save(Task({three[0], three[1], three[2], three[0]}, "Four").get());
  // Four points do not fit where three were, so the new block lies at or beyond the old end of the
  // file and the anchor leads there.
  EXPECT_GE(grown, static_cast<LONG>(length));
  EXPECT_EQ(Load()->GetPointCount(), 4);
}

// Each field is tried at or just over its length: labels keep 8 characters, point names 24, and
// the task name 16 in the header but all 20 in the text block.
TEST_F(TaskDefinitionTest, NamesAndLabelsAreCutToTheirFields) {
  auto task = Task({FGeoPoint(52, -1), FGeoPoint(52, -0.5)}, "Twenty characters!!!");
  const FProjection* projection = app.FindProjection(kProjection);
  const FGeoPoint at(52.2, -0.7);
  task->AppendWaypoint(FWaypoint(at, projection->GeoToGrid(at), "EIGHTLBL", "A name of twenty-five chr"));
  task->AppendWaypoint(FWaypoint(at, projection->GeoToGrid(at), "NINELABEL", "Short"));
  // The two points added by hand came after the helper had built the zones, so they are built
  // again before saving.
  task->BuildZones();
  const LONG position = Save(task.get());
  const auto read = Load();
  EXPECT_EQ(read->GetName(), "Twenty characters!!!");
  EXPECT_EQ(read->GetPointLabel(2), "EIGHTLBL");
  EXPECT_EQ(read->GetPointName(2), "A name of twenty-five ch");
  EXPECT_EQ(read->GetPointLabel(3), "NINELABE");
  EXPECT_EQ(Python(position)[0], "block 10 0 4 [Twenty character] [Twenty characters!!!]");

  // Without its text block the header's 16 characters name the task.
  {
    // The block's link to its text lies four bytes in; -1 there means no text. The inner scope
    // closes the stream, so the change is in the file before Load opens it.
    std::fstream file(path_, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(position + 4);
    const LONG none = -1;
    file.write(reinterpret_cast<const char*>(&none), 4);
  }
  EXPECT_EQ(Load()->GetName(), "Twenty character");
}

TEST_F(TaskDefinitionTest, CodesNotStoredAreDerivedFromTheLegs) {
  auto task = Task({FGeoPoint(52, -1), FGeoPoint(52, -0.5), FGeoPoint(52.3, -0.5)}, "Derived");
  FTaskEntry* start = task->GetEntry(0);
  FTaskEntry* finish = task->GetEntry(2);
  // A shape of 0 stands for a code not stored, so reading must find it from the geometry. 0.03
  // radians off the direction of the leg still counts as aligned with the track, for the start as
  // for the finish.
  task->SetZoneAt(0, std::make_unique<FPieZone>(start, start->GetZoneDirection() + 0.03, 3000, kHalfPi, 0));
  // A full circle is a cylinder whichever way it points, so the 0.3 does not matter.
  task->SetZoneAt(1, std::make_unique<FPieZone>(task->GetEntry(1), 0.3, 3000, kTwoPi, 0));
  task->SetZoneAt(2, std::make_unique<FFinishLine>(finish, finish->GetZoneDirection() - 0.03, 500, 500, 0));
  Save(task.get());
  auto read = Load();
  EXPECT_EQ(read->GetZone(0)->GetShape(), kZoneTrackSector);
  EXPECT_EQ(read->GetZone(1)->GetShape(), kZoneCylinder);
  EXPECT_EQ(read->GetZone(2)->GetShape(), kFinishTrackAlignment);

  // 0.05 radians is already too far off, so the start becomes a fixed sector; the limit lies
  // between 0.03 and 0.05.
  task->SetZoneAt(0, std::make_unique<FPieZone>(start, start->GetZoneDirection() + 0.05, 3000, kHalfPi, 0));
  task->SetZoneAt(2, std::make_unique<FFinishLine>(finish, finish->GetZoneDirection() + 0.5, 500, 500, 0));
  Save(task.get());
  read = Load();
  EXPECT_EQ(read->GetZone(0)->GetShape(), kZoneFixedSector);
  EXPECT_EQ(read->GetZone(2)->GetShape(), kFinishFixedAlignment);
}

TEST_F(TaskDefinitionTest, ABlockBeyondTheFileIsCorrupt) {
  CFlight flight(path_.c_str());
  FFlightFile file(&flight);
  ASSERT_TRUE(file.ReadHeader());
  FTask task(FALSE, kProjection);
  // Only ten bytes are left from here to the end, too few for a block, so the read must fail and
  // report it.
  EXPECT_FALSE(FTaskDefinition().Read(&file, static_cast<LONG>(file.GetLength()) - 10, &task));
  EXPECT_NE(BoxText(0).find("TskDef:Read:E001"), std::string::npos);
}

// 0x7FFFFFF0 is 15 below the largest signed 32-bit value, so adding the size of a block to it does
// not fit in 32 bits. The check on the link must still find it beyond the file, both when reading
// and when rewriting in place.
TEST_F(TaskDefinitionTest, ALinkNearTheLargestPositionIsCorruptWhetherReadOrRewritten) {
  const auto task = Task({FGeoPoint(52, -1), FGeoPoint(52.5, -1)}, "Out and back");
  for (const bool write : {false, true}) {
    // Each pass looks at box 0, so the message of the pass before has to go.
    platform::testing::ForgetShownMessageBoxes();
    CFlight flight(path_.c_str());
    FFlightFile file(&flight);
    ASSERT_TRUE(file.ReadHeader());
    ASSERT_TRUE(file.WriteInt32At(file.GetTaskLinkPosition(), 0x7FFFFFF0));
    FTask read(FALSE, kProjection);
    // Writing is given the anchor and finds the bad link itself, while reading is given the link.
    EXPECT_FALSE(write ? FTaskDefinition(task.get()).Write(file, file.GetTaskLinkPosition())
                       : FTaskDefinition().Read(&file, file.ReadInt32At(file.GetTaskLinkPosition()), &read));
    // rfind from position 0 matches only at the very start: the text must begin with this code.
    EXPECT_EQ(BoxText(0).rfind("E0507", 0), 0u) << BoxText(0);
    EXPECT_NE(BoxText(0).find(write ? "TskDef:Write:E001" : "TskDef:Read:E001"), std::string::npos) << BoxText(0);
    // The file may have been closed already when the error was reported.
    if (file.IsOpen()) file.Close();
  }
  // The flight itself refuses to load with it.
  CFlight loaded(path_.c_str());
  // The link written by the last pass is still in the file.
  EXPECT_FALSE(loaded.LoadFile(BoxReportSink(), StatusBarProgress()));
}

}  // namespace task_definition_test
