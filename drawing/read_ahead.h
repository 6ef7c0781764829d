#pragma once
// The bytes of a block file during one load, each read serving a stretch ahead of what was
// asked: an entity's record, command block and attribute block lie one after another, as do
// the entities of a tree, so one read serves many of them instead of a seek, a read and a size
// query each. The stretch starts short and doubles with each read up to its longest: a load of
// one small tree reads little more than it needs. The file's length is asked once (a load only
// reads); once the file is closed (a corrupt-data report closes it) every read goes to the file
// again, which refuses it as before.
#include <memory>

#include "platform/core/types.h"

class FBinaryFile;

class FReadAhead {
 public:
  explicit FReadAhead(FBinaryFile* file);

  FBinaryFile* GetFile() const { return file_; }
  // What the file answers for its length: -1 without a file or once it is closed.
  LONGLONG GetLength() const;
  // The count bytes at the position, there until the next read; null when the file refused
  // them (it has reported why). The bytes are for reading only, though a buffer views them.
  BYTE* Read(LONG position, int count);

 private:
  static constexpr int kFirstStretch = 4 * 1024;
  static constexpr int kLongestStretch = 64 * 1024;

  FBinaryFile* file_;
  LONGLONG length_;
  int stretch_ = kFirstStretch;
  std::unique_ptr<BYTE[]> bytes_;
  int capacity_ = 0;
  LONG start_ = 0;
  int held_ = 0;
};
