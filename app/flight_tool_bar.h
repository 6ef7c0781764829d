#pragma once
// FFlightToolBar: the main frame's tool bar. Twenty-one entries (buttons of 33 x 33 with images
// of 25 x 25 from strip 257, and separators), two boxes in widened separators (the map scale
// after Zoom In, the active layer after Inspect), and buttons painted over in the colours of
// the map layers they act on: the flight's colour (id 3) on Open, Logbook, Import, Flight
// Position and Replay, the waypoints' (7) and the task's (11) on theirs. While a replay runs
// its button blinks between two brightnesses of the flight's colour.
#include <memory>

#include "foundation/rect.h"
#include "shell/tool_bar.h"

class CDC;
class FScaleWindow;
class FToolbarInspect;

class FFlightToolBar : public FToolBar {
 public:
  // The commands of the buttons, 0 for a separator.
  static const UINT kButtons[21];

  FFlightToolBar();
  ~FFlightToolBar() override;

  // Made on the frame per "SETTINGS,ToolBar,1" with its buttons and boxes; FALSE, reported,
  // when the window, the strip or the buttons cannot be made.
  BOOL Create(CWnd* frame);
  // A visible bar with the given buttons and nothing else, for text boxes placed in it.
  BOOL Create(CWnd* parent, UINT id, const UINT* commands, int count);

  // The scale box drawn again at once, the active-layer box invalidated.
  void RefreshBoxes() override;
  // Called on each replay step and on the replay's pause: the Replay button drawn again.
  void ToggleReplayBlink() override;
  void StopReplayBlink() override;
  DWORD GetReplayBlink() const { return replayBlink_; }

  // The button's state has the check bit; FALSE for a command without a button.
  BOOL IsButtonDown(UINT command) const;
  // The button's rectangle invalidated without erasing.
  void InvalidateButton(int index);
  // The framework's item rectangle; undefined below 0 and past the last entry.
  FRect GetButtonRect(int index) const;
  // As the framework's, but an index past the last entry is left alone (the boxes ask for the
  // separator after their command, which may not exist).
  void SetButtonInfo(int index, UINT id, UINT style, int image);

  // The document's symbol shape drawn over the button (in the second colour first, three
  // times when an outline is given), then in the button colour. Size 0 x 0 is 25 x 25; with
  // an offset the symbol's centre is the button's corner plus 4 plus the offset.
  void RedrawButton(CDC* dc, UINT command, LONG symbolId, LONG colourId, LONG secondColourId, int width, int height,
                    int xOffset, int yOffset, int outlineX, int outlineY);
  // The button's pixels of the colour to replace painted in the button colour.
  void RecolourButton(CDC* dc, UINT command, COLORREF replace, LONG colourId);
  // The colour's dominant hue, channels above 128 raised by 5/2 of their excess (5/3 while the
  // button is down), at most 255.
  COLORREF GetButtonColour(LONG colourId, BOOL down) const;

  FScaleWindow* GetScaleBox() const { return scaleBox_.get(); }
  FToolbarInspect* GetLayerBox() const { return layerBox_.get(); }

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  // The kind of the flight document's current activity (3: replay); 0 without a document.
  virtual int GetActiveProcessKind() const;

 private:
  BOOL CreateBoxes();
  void PaintOverlays();
  void PaintReplayHighlight(CDC* dc);
  void OnPostUpdateHint(WPARAM hint, LPARAM layer);
  // The button's rectangle when it shows in the DC; undefined otherwise.
  FRect VisibleButtonRect(CDC* dc, UINT command) const;

  std::unique_ptr<FScaleWindow> scaleBox_;
  std::unique_ptr<FToolbarInspect> layerBox_;
  DWORD replayBlink_ = 1;
};
