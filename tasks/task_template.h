#pragma once
// FTaskTemplate: a task kept under its name by the labels of its points, as the task store
// file holds it: a 60-byte header (block type 9, 0, length -1, point count, flags with bit 0
// for a deleted template, name[48]) followed by count labels of 8 bytes, little-endian.
#include <array>
#include <memory>
#include <vector>

#include "foundation/object.h"
#include "platform/core/cstring.h"

class FBinaryFile;
class FTask;
class FTaskStoreFile;
class FWaypoints;

class FTaskTemplate : public FObject {
 public:
  static constexpr int kHeaderLength = 60;
  static constexpr int kNameLength = 48;
  static constexpr int kLabelLength = 8;
  static constexpr WORD kDeletedFlag = 1;

  // The template of a task of two points or more; else an empty one (count 0, no labels).
  explicit FTaskTemplate(const FTask* task = nullptr);
  ~FTaskTemplate() override;

  // The labels area for the header's count; false for a count that is not positive.
  BOOL AllocateLabels();
  CString GetName() const;
  SHORT GetPointCount() const;
  WORD GetFlags() const;
  BOOL IsDeleted() const { return (GetFlags() & kDeletedFlag) != 0; }
  CString GetLabel(int index) const;

  // At the end of the open store file, header and labels in one write: the position where the
  // template starts; -1 for an empty template or a failed write, which leaves the file as long
  // as it was.
  LONG Append(FTaskStoreFile& file) const;
  // From the file's current position. A count of 0 or less, or more labels than the file holds,
  // is reported as corrupt data; false.
  BOOL Read(FBinaryFile& file);
  // Flag bit 0 set and the header written at the position.
  BOOL MarkDeleted(FBinaryFile& file, LONG position);
  // A task of the labels looked up in the table (none: no label is found), named as the
  // template: W1742 for each label not found, W1743 and none when fewer than two points remain.
  std::unique_ptr<FTask> GetTask(FWaypoints* table) const;

 private:
  std::array<BYTE, kHeaderLength> header_{};
  std::vector<BYTE> labels_;
};
