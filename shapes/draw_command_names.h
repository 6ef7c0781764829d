#pragma once
// The type codes of drawing commands as stored in their records, with their keywords, and the
// direction bits of a command's flag word. The legacy codes are keywords only: no record of
// theirs is ever read or written.
#include "foundation/dword_list.h"
#include "foundation/item_list.h"

constexpr LONG kDrawLineto = 101;
constexpr LONG kDrawLine = 102;
constexpr LONG kDrawClockwiseArcto = 103;
constexpr LONG kDrawAnticlockwiseArcto = 104;
constexpr LONG kDrawClockwiseArc = 105;
constexpr LONG kDrawAnticlockwiseArc = 106;
constexpr LONG kDrawCircle = 107;
constexpr LONG kDrawPolygon = 201;
constexpr LONG kLegacyPolyline = 202;
constexpr LONG kDrawPolyline = 203;
constexpr LONG kDrawLabel = 301;
constexpr LONG kDrawText = 302;
constexpr LONG kLegacyLine = 16000;
constexpr LONG kLegacyClockwiseArc = 16001;
constexpr LONG kLegacyAnticlockwiseArc = 16002;
constexpr LONG kLegacyCircle = 16003;
constexpr LONG kLegacyLabel = 16007;

// Line-to and line; the four arc codes.
constexpr bool IsLineCommandType(LONG type) { return type == kDrawLineto || type == kDrawLine; }
constexpr bool IsArcCommandType(LONG type) { return type >= kDrawClockwiseArcto && type <= kDrawAnticlockwiseArc; }

// Northing increasing counts as north; level counts as south.
constexpr DWORD kCmdLeavesNorth = 0x1000000u;
constexpr DWORD kCmdReachesNorth = 0x2000000u;
constexpr DWORD kCmdLeavesSouth = 0x4000000u;
constexpr DWORD kCmdReachesSouth = 0x8000000u;

// (type code, keyword) for every code, readable ones first, titled "draw command names".
class FDrawCmdNames : public FItemList {
 public:
  FDrawCmdNames();
};

// The codes of the line and arc commands and the circle, the pieces of an outline.
class FSimpleCommands : public FDWORDList {
 public:
  FSimpleCommands();
};
