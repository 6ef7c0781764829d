#pragma once
// FFilserImport: the text files of Filser recorders ("flx"), comma-separated records. A file may
// hold several flights, each opened by a FLIGHTn record; the import of one ends at the next
// with result 3 and the next import resumes after it. Besides fixes a flight carries its date
// and the points of its declared task. The whole recording is the flight.
#include <vector>

#include "foundation/item.h"
#include "foundation/string_list.h"
#include "import/flight_import.h"
#include "geo/waypoint.h"

class FTextFile;
class FWaypoints;

// Record kinds, and the end of the file.
enum FFilserKind : int {
  kFilserFlight = 0,
  kFilserStatistics = 1,
  kFilserTaskPoint = 2,
  kFilserDate = 3,
  kFilserGps = 4,
  kFilserBad = 5,
  kFilserOther = 6,
  kFilserEndOfFile = 7,
};

// The fields of one line after its key.
class FFilserRecord : public FStringList {
 public:
  // Splits the line; the key is taken off and gives the kind (and for flight and task-point
  // records the number after it).
  int Classify(const FItem& line);
  // The next field, taken off the front.
  CString TakeField() { return IsEmpty() ? CString() : RemoveHead(); }
  const FItem& GetItem() const { return item_; }
  WORD GetRecordNumber() const { return recordNumber_; }

 private:
  FItem item_;
  WORD recordNumber_ = 0;
};

class FFilserImport : public FFlightImport {
 public:
  // Bits of the option "IMPORT,Filser".
  static constexpr DWORD kAltitudesInFeet = 1;
  static constexpr DWORD kChartTaskPoints = 2;

  FFilserImport(const CString& sourcePath, FReportSink& reports, FWorkProgress& progress)
      : FFlightImport(sourcePath, reports, progress) {}

  int Import(CFlight* flight) override;
  void PostProcess(FFlightChartManager* charts, bool firstFlight) override;
  bool FindTakeOffAndLanding() override { return false; }
  void NextFlight() override { flightNumber_ = nextFlight_; }

  // The kind of the next record, kFilserEndOfFile, or 4098 and 4099 at a limit.
  int ReadRecord(FTextFile& file, FFilserRecord& record);
  void ReadPositionRecord(FFilserRecord& record);
  void ReadDate(FFilserRecord& record);
  void ReadTaskPoint(FFilserRecord& record);

 protected:
  // The waypoints of the document's current chart; null without.
  virtual FWaypoints* GetChartWaypoints() const;

 private:
  int ReadFlight(FTextFile& file);
  void ReadFix(FFilserRecord& record);

  DWORD options_ = 0;
  int nextFlight_ = 0;
  // The declared task's points of the flight being read, appended to its task at once when the
  // flight ends; more than a task holds are damage and refuse the task.
  std::vector<FWaypoint> taskPoints_;
  bool taskPointRead_ = false;
  bool tooManyTaskPoints_ = false;
};
