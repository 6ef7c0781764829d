#pragma once
// FObject: the root of the system's own classes. It holds no data; it fixes the virtual
// operations every object answers (display name, report and trace, drawing, storing itself in
// a block buffer, describing itself for error details) with bodies that do nothing, return 0
// or return an empty text, so that a class overrides only what it has.
#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CDC;
class FBuffer;
class FFieldList;
class FStringList;

class FObject : public CObject {
 public:
  FObject() = default;
  FObject(const FObject&) = default;
  FObject& operator=(const FObject&) = default;
  ~FObject() override = default;

  virtual CString GetDisplayName() const;
  virtual void Report(FStringList* lines);
  virtual int GetHeadingWidth() const;
  virtual void TraceHeading(INT_PTR value);
  virtual void Trace(int width, INT_PTR value);
  virtual void Draw(CDC* dc, const RECT& rect, int flag);
  virtual void DrawColoured(CDC* dc, const RECT& cell, const CString& text, int highlighted);

  // Storing in a block buffer by a record format; 0 means nothing stored or a failure.
  virtual int GetBufferLength(FBuffer* buffer, const FFieldList* format);
  virtual int AssignTo(FBuffer* buffer, const FFieldList* format);
  virtual int ExtractFrom(FBuffer* buffer, const FFieldList* format);

  // The address and the display name, for error details and traces.
  virtual CString Describe() const;
  // Writes the object's state to the trace and hands the detail text back, so that a caller
  // can build an error detail and trace the object in one expression.
  virtual CString Dump(const CString& detail);
  virtual CString GetLabel(int flags) const;
  virtual void SetOwner(FObject* owner);
};
