#pragma once
// FCommand: one piece of a drawn outline in grid coordinates, stored as one binary record
// (docs/drawing.md). Line-to and arc-to commands have no start of their own: they continue
// from the pen point, the end of the command before them, which callers pass as the segment
// start. Every command keeps a flag word; this class sets only its direction bits.
//
// Reading constructors take the buffer at the first byte of a record and leave it at the
// next record. A record that cannot be read leaves its command with undefined geometry and is
// reported as corrupt data; one refused in its fixed part consumes nothing.
#include "foundation/object.h"
#include "geo/grid_arc.h"
#include "geo/grid_entity.h"
#include "geo/scale.h"

class FBuffer;

class FCommand : public FObject {
 public:
  FCommand(LONG type, DWORD flags) : type_(type), flags_(flags) {}
  // The type code at the buffer position, not consumed; flag word 0.
  explicit FCommand(FBuffer* buffer);
  FCommand(const FCommand&) = default;
  FCommand& operator=(const FCommand&) = default;
  ~FCommand() override = default;

  LONG GetType() const { return type_; }
  DWORD GetFlags() const { return flags_; }
  void AddFlags(DWORD bits) { flags_ |= bits; }
  void ClearFlags(DWORD bits) { flags_ &= ~bits; }

  // The keyword of the type code in the current map document's list; empty when missing
  // (shapes/command_keywords.h).
  CString GetTypeName() const;
  CString GetDisplayName() const override { return GetTypeName(); }

  // New commands the caller owns; null when no memory is left.
  virtual FCommand* Clone() const = 0;
  // Drawn the other way from the segment start; the default is a copy.
  virtual FCommand* Reverse(const FGridPoint& /*start*/) const { return Clone(); }
  // Re-expressed for a list whose previous command ends at the pen point; the default is a copy.
  virtual FCommand* StartAt(const FGridPoint& pen, const FGridPoint& start, double tolerance) const;

  // Views of the shape; the undefined value where the command has no such shape.
  virtual FGridLine GetLine(const FGridPoint& start) const;
  virtual FGridArc GetArc(const FGridPoint& start) const;
  virtual FGridCircle GetCircle() const { return FGridCircle(); }
  using FObject::GetLabel;
  virtual FLabel GetLabel() const { return FLabel(); }
  virtual FGridPoint GetStartPoint() const { return FGridPoint(); }
  virtual FGridPoint GetEndPoint() const { return FGridPoint(); }
  virtual FGridPoint GetCentre() const { return FGridPoint(); }
  virtual double GetRadius() const { return -1; }
  virtual FGridRect GetBounds(const FGridPoint& start) const;
  // The bounds grown by GetBounds: a kind whose bounds are a point grows them by the point,
  // without a rectangle of its own (a chart has tens of thousands of texts).
  virtual void IncludeBoundsIn(FGridRect& bounds, const FGridPoint& start) const { bounds.Include(GetBounds(start)); }
  virtual int GetPointCount() const { return 0; }
  // Adds the direction bits for the segment start; never clears any.
  virtual void SetDirectionFlags(const FGridPoint& start);

  // The record's byte length, and the record appended at the buffer position: 1, or 0 when
  // the buffer has less room than the record (nothing written).
  virtual int RecordLength() const { return 0; }
  virtual int WriteRecord(FBuffer* buffer) const;
  virtual FScale GetScale() const { return FScale(); }

  CString Dump(const CString& detail) override;

 protected:
  // The type code, keyword and flag word that begin every command's trace line.
  CString DescribeHead() const;

 private:
  LONG type_;
  DWORD flags_;
};

// The direction bits of a line (none for a horizontal line or one without both ends).
DWORD GetLineDirectionFlags(const FGridLine& line);
// The direction bits of an arc, each end's bit only where that end is defined.
DWORD GetArcDirectionFlags(const FGridArc& arc);
// The arc about the centre from start to end, its radius the distance from centre to start.
FGridArc MakeCommandArc(const FGridPoint& centre, const FGridPoint& start, const FGridPoint& end, BOOL clockwise);
