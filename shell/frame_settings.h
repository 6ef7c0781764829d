#pragma once
// FFrameSettings: what a docking frame's view asks of its frame: the kind the frame answers
// to WM_QUERY_FRAME_KIND, the help topic, the edge it docks to (1 left, 2 top, 4 right, 8
// bottom) and the client width or height it wants there. Views hand them over when they are
// first updated.
#include "foundation/object.h"

class CView;

class FFrameSettings : public FObject {
 public:
  FFrameSettings() = default;
  FFrameSettings(LONG kind, LONG helpId, LONG side, LONG width, LONG height)
      : kind_(kind), helpId_(helpId), side_(side), width_(width), height_(height) {}

  LONG GetKind() const { return kind_; }
  LONG GetHelpId() const { return helpId_; }
  LONG GetSide() const { return side_; }
  LONG GetWidth() const { return width_; }
  LONG GetHeight() const { return height_; }

 private:
  LONG kind_ = 0;
  LONG helpId_ = 0;
  LONG side_ = 0;
  LONG width_ = 50;
  LONG height_ = 50;
};

// The frame kinds of the main frame's auxiliary windows.
enum FFrameKind : int {
  kFrameMap = 0,
  kFrameBarograph = 2,
  kFramePanel = 3,
  kFrameAirspaceEditor = 4,
  kFrameNotamBriefing = 5,
  kFrameTransits = 6,
  kFrameAirspaceBrowser = 7,
};

// Sends the settings to the view's parent frame (WM_SET_FRAME_SETTINGS); the view's own
// window height stands for a height of -1 and its width for a width of -1.
void SendFrameSettings(CView* view, LONG kind, LONG helpId, LONG side, LONG width, LONG height);
