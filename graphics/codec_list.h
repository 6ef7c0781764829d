#pragma once
// FCodecList: the table of GDI+ image encoders, read once when made (only while GDI+ is
// started), searched by image format for an encoder's class id.
#include "foundation/block_buffer.h"
#include "foundation/object.h"
#include "platform/gdiplus/gdiplus_types.h"

class FCodecList : public FObject {
 public:
  FCodecList();
  ~FCodecList() override = default;

  // 0 with the class id of the first encoder of the format; 1 (the class id untouched) when
  // none is.
  int FindEncoder(GUID format, CLSID* classId) const;
  UINT GetCount() const { return count_; }

 private:
  UINT count_ = 0;
  FBuffer table_;
};
