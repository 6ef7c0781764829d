#pragma once
// FControlVector: the table of contents of "control.bin", a file of up to four
// blocks beside the program (block 2 is the application palette). The table is
// read once; each block is read from the file when asked for.
#include "foundation/object.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FBuffer;

class FControlVector : public FObject {
 public:
  static constexpr int kMaxEntries = 4;
  static constexpr int kPaletteBlock = 2;

  // Where a block lies in the file; a size of 0 or an offset of -1 means the
  // block is absent.
  struct Entry {
    WORD id = 0;
    WORD size = 0;
    LONG offset = -1;
  };

  FControlVector();
  ~FControlVector() override;

  // Reads the header and the table; 1, or 0 after the failure was shown. A
  // table that claims more entries than it has room for is corrupt data and is
  // not read.
  int Load(const CString &path);
  // A new buffer (the caller's) holding the block at a table position 0 to 3,
  // or none when the block is absent or cannot be read.
  FBuffer *ReadBlock(int position) const;

  const CString &GetPath() const { return path_; }
  WORD GetCount() const { return count_; }
  LONG GetTablePosition() const { return tablePosition_; }
  Entry GetEntry(int position) const;

 private:
  CString path_;
  WORD count_ = kMaxEntries;
  LONG tablePosition_ = -1;
  Entry table_[kMaxEntries];
};
