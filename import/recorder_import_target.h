#pragma once
// What the recorder's flights page asks of the document after a download: importing the file
// as any IGC file (the document's RunImport, with its result codes) and closing the document's
// flights when the pilot asks for the next one. The flight document answers it.
#include "platform/core/cstring.h"

class CObject;

class FRecorderImportTarget {
 public:
  virtual ~FRecorderImportTarget() = default;
  // mode 2 when more downloads follow, else 0. Results: 4 the pilot views the flight, 345 the
  // pilot asks for the next one, anything else goes on.
  virtual int RunImport(const CString& path, int mode) = 0;
  virtual void CloseContents(CObject* hintObject) = 0;

  static constexpr int kImportViewed = 4;
  static constexpr int kImportNext = 345;
};
