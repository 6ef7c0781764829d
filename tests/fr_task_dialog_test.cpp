// The recorder's task page against a simulated recorder: the recorder's points read as the
// system's zones and written back, the copies both ways, and a task that cannot be read whole.
#include "import_ui/fr_task_dialog.h"

#include <gtest/gtest.h>

#include "tasks/task.h"
#include "tasks/task_control.h"
#include "tasks/task_entry.h"
#include "tests/recorder_window_test_support.h"

using platform::testing::VolksloggerSimulator;

namespace {

// The line is given in kilometres, cylinder and sector in metres. Points that leave out the
// position all share the default one, which serves tests that look only at names or zones.
VolksloggerSimulator::TaskPoint Point(const char* name, int lineKm, int cylinder, int sector, int zone,
                                      float latitude = 51.19f, float longitude = -1.03f) {
  VolksloggerSimulator::TaskPoint point;
  point.name = name;
  point.lineKm = lineKm;
  point.cylinderM = cylinder;
  point.sectorM = sector;
  point.zone = zone;
  point.latitude = latitude;
  point.longitude = longitude;
  return point;
}

// The entry takes over the zone and the task takes over the entry; the entry also gets a pointer
// to its task. Longitude is fixed at -1.0, so only latitude separates the points.
void AddPoint(FTask& task, const char* name, double latitude, std::unique_ptr<FTaskControl> zone) {
  const FWaypoint waypoint(FGeoPoint(latitude, -1.0), name, CString());
  task.AppendEntry(std::make_unique<FTaskEntry>(&task, waypoint, std::move(zone)));
}

// The angle is in radians over the whole opening: 3.1415926535 is a half circle, 1.5707963268 a
// quarter. Cylinders are passed 0.
std::unique_ptr<FTaskControl> Pie(double radius, double angle, DWORD shape) {
  return std::make_unique<FPieZone>(FGridPoint(), 0, radius, angle, shape);
}

// The length is given per side, so Line(1000) is 2 km wide in all.
std::unique_ptr<FTaskControl> Line(double half) {
  return std::make_unique<FFinishLine>(FGridPoint(), 0, half, half, kFinishTrackAlignment);
}

// Two tasks are in play: the staged one, read from the recorder and sent to it, and the document's
// current one. The page's two copy buttons move a task between them, and the tests check each side
// through its list.
class RecorderTaskPage : public recorder_testing::RecorderWindowTest {
 protected:
  FFRTaskDialog* OpenPage() {
    frame_ = Open();
    return frame_ ? ShowPage<FFRTaskDialog>(frame_, FFlightRecorderTabs::kTaskPage) : nullptr;
  }
  // Lasham, Didcot, Lasham with their zones, as the document's current task.
  FTask* UseDocumentTask() {
    // The document holds the task from SetCurrentTask on, so the test does not delete it. The
    // returned pointer lets a test change the task in place.
    auto* task = new FTask(0, 1);
    AddPoint(*task, "Lasham", 51.19, Pie(1000, 3.1415926535, kZoneTrackSector));
    AddPoint(*task, "Didcot", 51.6, Pie(500, 0, kZoneCylinder));
    AddPoint(*task, "Lasham", 51.19, Line(1000));
    document_.SetCurrentTask(task, nullptr);
    return task;
  }
  // Reads the first column of each row. A list without a task still has one row, "(empty)", so the
  // tests compare with that and not with an empty vector.
  static std::vector<std::string> Labels(FListCtrl& list) {
    std::vector<std::string> cells;
    for (int row = 0; row < list.GetItemCount(); ++row) cells.push_back(list.GetItemText(row, 0).str());
    return cells;
  }

  FFlightRecorderFrame* frame_ = nullptr;
};

}  // namespace

TEST_F(RecorderTaskPage, TheRecordersPointsReadAsZonesAndAreWrittenBackAsTheyWere) {
  recorder_.SetTask(Point("Lasham", 2, 0, 0, 1),
                    {Point("Didcot", 0, 500, 3000, 0, 51.6f, -1.25f), Point("Membury", 0, 400, 0, 0, 51.48f, -1.56f),
                     Point("Newbury", 0, 0, 2000, 0, 51.4f, -1.32f), Point("Oxford", 0, 0, 0, 2, 51.75f, -1.26f)},
                    Point("Lasham", 0, 1, 2, 0));
  FFRTaskDialog* page = OpenPage();
  ASSERT_NE(page, nullptr);
  FTask* staged = page->GetStagedTask();
  ASSERT_NE(staged, nullptr);
  ASSERT_EQ(staged->GetPointCount(), 6);
  // The name is built from the turn points alone, without start and finish.
  EXPECT_EQ(staged->GetName(), "Didcot - Membury - Newbury - Oxford");
  struct Zone {
    DWORD shape;
    double radius;
    double angle;
  };
  // The 2 km line becomes a half circle of radius 1000, half its width. Didcot's thistle reports
  // the sector's 3000 as its radius; its 500 m cylinder is checked only when the task is written
  // back. Oxford's kind 2 falls back to a 500 m cylinder.
  const Zone zones[] = {{kZoneTrackSector, 1000, 3.1415926535},  // a 2 km start line
                        {kZoneTrackThistle, 3000, 1.5707963268},   // cylinder and sector
                        {kZoneCylinder, 400, 0},
                        {kZoneTrackSector, 2000, 1.5707963268},
                        {kZoneCylinder, 500, 0}};                  // an unknown kind
  for (int i = 0; i < 5; ++i) {
    const FTaskControl* zone = staged->GetZone(i);
    ASSERT_NE(zone, nullptr) << i;
    EXPECT_EQ(zone->GetShape(), zones[i].shape) << i;
    EXPECT_EQ(zone->GetRadius(), zones[i].radius) << i;
    EXPECT_EQ(zone->GetAngle(), zones[i].angle) << i;
  }
  // The finish has no line, C = 1 and S = 2, so each side is 1000 x 2 = 2000 m. The cast gives
  // null for any other kind of zone, and the assertion then ends the test before finish is used.
  const auto* finish = dynamic_cast<const FFinishLine*>(staged->GetZone(5));
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(finish->GetLeftLength(), 2000) << "1000 x the larger of C and S, which are km here";
  EXPECT_EQ(finish->GetRightLength(), 2000);
  EXPECT_EQ(finish->GetShape(), kFinishTrackAlignment);
  EXPECT_FALSE(staged->GetWaypoint(1).GetGridPoint().IsUndefined()) << "refreshed in the chart's projection";
  EXPECT_EQ(Labels(page->GetRecorderList()),
            (std::vector<std::string>{"Lasham", "Didcot", "Membury", "Newbury", "Oxford", "Lasham"}));
  EXPECT_EQ(Labels(page->GetDocumentList()), std::vector<std::string>{"(empty)"});
  EXPECT_FALSE(Enabled(page, FFRTaskDialog::kCopyToStageId));
  EXPECT_TRUE(Enabled(page, FFRTaskDialog::kCopyToDocumentId));
  // A task just read from the recorder is not offered for sending; copying the document's task to
  // the stage turns this on below.
  EXPECT_FALSE(Enabled(page, FFRTaskDialog::kTransferId));
  EXPECT_FALSE(GetWindowTextOrEmpty(::GetDlgItem(page->m_hWnd, FFRTaskDialog::kRecorderDistanceId)).IsEmpty());
  platform::testing::ProcessPendingMessages();
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(main_.m_hWnd, std::string(folder) + "/recorder_task.png");

  // "<< C&opy": the document's task, whose hint reloads the document's list.
  Click(page, FFRTaskDialog::kCopyToDocumentId);
  // The document gets a task of its own, so later edits there cannot change the staged one.
  ASSERT_NE(document_.GetCurrentTask(), staged);
  EXPECT_EQ(document_.GetCurrentTask()->GetPointCount(), 6);
  EXPECT_EQ(Labels(page->GetDocumentList()).size(), 6u);
  EXPECT_EQ(page->GetDocumentList().GetCellText(1, "Name"), "Didcot");

  // "&Copy >>" and "&Transfer": written back as read.
  Click(page, FFRTaskDialog::kCopyToStageId);
  EXPECT_TRUE(Enabled(page, FFRTaskDialog::kTransferId));
  platform::testing::ForgetShownMessageBoxes();
  Click(page, FFRTaskDialog::kTransferId);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"I1730  Transfer of task to external device completed"});
  const std::vector<VolksloggerSimulator::TaskPoint> written = recorder_.Task();
  ASSERT_EQ(written.size(), 6u);
  struct Written {
    int lineKm, cylinder, sector, zone;
  };
  // Four points return as they were read. Oxford now carries the 500 m cylinder it was given on
  // reading, and the finish is written as a line of 2000 + 2000 m, that is 4 km.
  const Written expected[] = {{2, 0, 0, 1}, {0, 500, 3000, 0}, {0, 400, 0, 0},
                              {0, 0, 2000, 0}, {0, 500, 0, 0}, {4, 0, 0, 1}};
  for (std::size_t i = 0; i < written.size(); ++i) {
    EXPECT_EQ(written[i].lineKm, expected[i].lineKm) << i;
    EXPECT_EQ(written[i].cylinderM, expected[i].cylinder) << i;
    EXPECT_EQ(written[i].sectorM, expected[i].sector) << i;
    EXPECT_EQ(written[i].zone, expected[i].zone) << i;
  }
  EXPECT_EQ(written[1].name, "Didcot");
  // The position must come back as the very same float after its way through both copies.
  EXPECT_EQ(written[1].latitude, 51.6f);
  EXPECT_EQ(written[1].longitude, -1.25f);
}

TEST_F(RecorderTaskPage, AStartSectorIsWrittenByItsAngle) {
  ASSERT_NE(OpenPage(), nullptr);
  FVolksloggerDLL* recorder = ViewOf(frame_)->GetRecorder();
  struct Case {
    DWORD shape;
    double angle;
    double radius;
    int lineKm, cylinder, sector, zone;
  };
  // A half-circle start is written as a line of twice its radius: 1500 m gives 3 km. The window of
  // half a degree around 180° includes both edges; 3.13 lies about 0.66° below and stays a sector.
  // A thistle start is written with zone 1 and no sizes, unlike Didcot's thistle as a turn point
  // above.
  const Case cases[] = {
      {kZoneTrackSector, 1.5707963268, 3000, 0, 0, 3000, 0},
      {kZoneFixedSector, 3.1415926535, 1500, 3, 0, 0, 1},          // a half circle is a line
      {kZoneTrackSector, 3.1328660072402776, 1000, 2, 0, 0, 1},    // 180° - 0.5°
      {kZoneFixedSector, 3.1503192997597225, 1000, 2, 0, 0, 1},    // 180° + 0.5°
      {kZoneTrackSector, 3.13, 1000, 0, 0, 1000, 0},               // outside the window
      {kZoneCylinder, 0, 800.5, 0, 801, 0, 0},                     // halves away from zero
      {kZoneTrackThistle, 1.5707963268, 2000, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    // A new task for each case, with the same turn point and finish, so only the start can make a
    // difference.
    FTask task(0, 1);
    AddPoint(task, "Start", 51.0, Pie(c.radius, c.angle, c.shape));
    AddPoint(task, "Turn", 51.2, Pie(500, 0, kZoneCylinder));
    AddPoint(task, "Finish", 51.4, Line(1000));
    ASSERT_TRUE(recorder->WriteTask(&task)) << c.shape << " " << c.angle;
    const VolksloggerSimulator::TaskPoint start = recorder_.Task().at(0);
    EXPECT_EQ(start.lineKm, c.lineKm) << c.shape << " " << c.angle;
    EXPECT_EQ(start.cylinderM, c.cylinder) << c.shape << " " << c.angle;
    EXPECT_EQ(start.sectorM, c.sector) << c.shape << " " << c.angle;
    EXPECT_EQ(start.zone, c.zone) << c.shape << " " << c.angle;
  }
  // WriteTask is called directly here and shows no box on success; the "completed" message belongs
  // to the page's transfer.
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(RecorderTaskPage, APointWithoutZoneOrAFinishThatIsNoLineIsNotWritten) {
  ASSERT_NE(OpenPage(), nullptr);
  FVolksloggerDLL* recorder = ViewOf(frame_)->GetRecorder();
  // AppendPoint adds positions without a zone, which WriteTask has to refuse.
  FTask bare(0, 1);
  bare.AppendPoint(FGeoPoint(51.0, -1.0));
  bare.AppendPoint(FGeoPoint(51.2, -1.0));
  EXPECT_FALSE(recorder->WriteTask(&bare));
  // Here both points have zones, but the last is a cylinder where a finish line is required.
  FTask pieFinish(0, 1);
  AddPoint(pieFinish, "Start", 51.0, Pie(500, 0, kZoneCylinder));
  AddPoint(pieFinish, "Finish", 51.4, Pie(500, 0, kZoneCylinder));
  EXPECT_FALSE(recorder->WriteTask(&pieFinish));
  const std::vector<std::string> calls = recorder_.Calls();
  // Only the finish point and the final send are ruled out; the test does not say whether earlier
  // points were already handed to the library.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "WriteDBAndDeclaration"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "WriteTaskFinishpoint"), 0);
}

TEST_F(RecorderTaskPage, APointWithoutNameLeavesNoTaskToCopyOrSend) {
  // A single nameless turn point between a valid start and finish makes the page drop the whole
  // task, not just that point.
  recorder_.SetTask(Point("Lasham", 2, 0, 0, 1), {Point("", 0, 500, 0, 0)}, Point("Lasham", 1, 0, 0, 1));
  FTask* task = UseDocumentTask();
  FFRTaskDialog* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetStagedTask(), nullptr);
  EXPECT_TRUE(Boxes().empty()) << "an empty name is no library error";
  EXPECT_EQ(Labels(page->GetRecorderList()), std::vector<std::string>{"(empty)"});
  EXPECT_FALSE(Enabled(page, FFRTaskDialog::kCopyToDocumentId));
  EXPECT_FALSE(Enabled(page, FFRTaskDialog::kTransferId));
  EXPECT_EQ(Labels(page->GetDocumentList()), (std::vector<std::string>{"Lasham", "Didcot", "Lasham"}));
  // The document's side does not depend on the failed read: its task can still be staged.
  EXPECT_TRUE(Enabled(page, FFRTaskDialog::kCopyToStageId));

  // Hint 49 (the task restored or edited in place) reloads the document's list too.
  task->AppendWaypoint(FWaypoint(FGeoPoint(51.3, -1.1), "Extra", CString()));
  // A null sender means no view is left out of the update. The three points plus "Extra" give four
  // rows.
  document_.UpdateAllViews(nullptr, 49);
  EXPECT_EQ(Labels(page->GetDocumentList()).size(), 4u);
}

TEST_F(RecorderTaskPage, AFailedStepEndsTheTransferAfterItsOwnMessage) {
  // Installed before the page opens, so that the recorder window works with this library from the
  // start.
  recorder_testing::InstallLibrary(programFolder.Path(), true);  // lacks WriteNoOfTaskTurnpoints
  UseDocumentTask();
  FFRTaskDialog* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // Staging the document's task is what makes the transfer available; without it the click below
  // would test nothing.
  Click(page, FFRTaskDialog::kCopyToStageId);
  platform::testing::ForgetShownMessageBoxes();
  Click(page, FFRTaskDialog::kTransferId);
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  // Position 0 makes rfind a test of the beginning only, so the rest of the message may vary.
  EXPECT_EQ(boxes[0].rfind("E0610  DLL error - function 'WriteNoOfTaskTurnpoints' not found", 0), 0u) << boxes[0];
  EXPECT_EQ(boxes[1], "E1731  Transfer of task to external device did not complete");
  const std::vector<std::string> calls = recorder_.Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "WriteDBAndDeclaration"), 0) << "nothing sent";
}
