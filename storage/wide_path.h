#pragma once
// FWidePath: a path as 260 wide characters, for the image functions that take one. All zero
// when the path (with its terminating NUL) does not fit.
#include "foundation/object.h"
#include "platform/core/cstring.h"

class FWidePath : public FObject {
 public:
  static constexpr int kLength = 260;

  explicit FWidePath(const CString& path);

  const wchar_t* Get() const { return text_; }

 private:
  wchar_t text_[kLength] = {};
};
