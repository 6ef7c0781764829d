#pragma once
// FTaskDefinition: the task a flight file carries, so that a flight opened later shows the task
// it was saved with. The block (little-endian) at the position the flight's task anchor holds:
//   0 u16 10 | 2 u16 0 | 4 i32 position of the full name's text block (-1 none)
//   8 i16 point count | 10 name[16]
// followed by count point records of 76 bytes:
//   0 f64 easting | 8 f64 northing | 16 label[8] | 24 name[24] | 48 f64 orientation
//   56 f64 radius (finish: left length) | 64 f64 angle (finish: right length)
//   72 i32 shape (finish: style; 0 derived on reading)
// The last record is the finish's.
#include <array>
#include <vector>

#include "foundation/object.h"
#include "platform/core/cstring.h"

class FBinaryFile;
class FTask;

// One point as a flight file stores it.
struct TaskPointRecord {
  static constexpr int kLength = 76;

  double easting = 0;
  double northing = 0;
  CString label;
  CString name;
  double orientation = 0;
  double radius = 0;  // a finish line's left length
  double angle = 0;   // a finish line's right length
  LONG shape = 0;     // a finish line's style

  static TaskPointRecord FromStored(const BYTE* stored);
  void Store(BYTE* stored) const;
};

class FTaskDefinition : public FObject {
 public:
  static constexpr int kHeaderLength = 26;
  static constexpr int kNameLength = 16;

  // Empty, for reading.
  FTaskDefinition();
  // The task's points and zones; empty (count 0) without a task or with fewer than two points.
  explicit FTaskDefinition(const FTask* task);
  ~FTaskDefinition() override;

  SHORT GetPointCount() const;
  CString GetName() const;
  const CString& GetFullName() const { return fullName_; }
  TaskPointRecord GetRecord(int index) const;
  // The records area for the header's count; null for a count that is not positive.
  BYTE* AllocateRecords();

  // The block written where the anchor leads (in place when the old block held as many points
  // or more, else at the end of the file, the anchor following); an empty definition writes
  // -1 into the anchor. False for anchor -1 or a failed step.
  BOOL Write(FBinaryFile& file, LONG anchor);
  // The task emptied, then made of the block at the position (-1: no task). A block that does
  // not fit the file is reported as corrupt data; false.
  BOOL Read(FBinaryFile* file, LONG position, FTask* task);
  // The task's points from the records, the last one the finish; codes of 0 derived.
  void MakeEntries(FTask* task) const;

 private:
  std::array<BYTE, kHeaderLength> header_{};
  std::vector<BYTE> records_;
  CString fullName_;
};
