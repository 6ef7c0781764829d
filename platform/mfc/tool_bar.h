#pragma once
// CToolBar: the framework's tool bar. A window of the framework's own class (so it has a backing
// image that client DCs draw on, and that tests read) lying along its frame's top, with buttons
// taken from a bitmap strip, separators that can be widened to hold child windows, button styles
// whose high word is the button state (checked 0x10000, pressed 0x20000), "prompt\ntip" strings
// under the command ids for the tips and the fly-by prompts in the frame's message pane, and
// update handlers run at idle through the frame's routing. Its window font (WM_GETFONT) is the
// system's GUI font until WM_SETFONT sets another.
//
// The strip's light grey, white and dark grey pixels show in the system's button-face,
// button-highlight and button-shadow colours, so a recolouring of those reaches the images.
#include <vector>

#include "platform/mfc/control_bar.h"
#include "platform/mfc/tool_strip_looks.h"
#include "platform/win/tool_bar_control.h"

// The tool-bar control's flat look.
constexpr DWORD TBSTYLE_FLAT = 0x0800;

constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
// Button styles: the low word the button's kind, the high word its state.
constexpr UINT TBBS_BUTTON = TBSTYLE_BUTTON;
constexpr UINT TBBS_CHECKBOX = 0x0002;
constexpr UINT TBBS_CHECKED = 0x00010000;
constexpr UINT TBBS_PRESSED = 0x00020000;
constexpr UINT TBBS_DISABLED = 0x00040000;  // the state's enabled bit, inverted

class CToolBar : public CControlBar {
 public:
  CToolBar() = default;
  ~CToolBar() override;

  // A child of the parent along its top, as wide as the parent's client area; the bar styles
  // (CBRS_...) are kept apart from the window style. borders: extra space left, top, right,
  // bottom around the buttons.
  BOOL CreateEx(CWnd* parent, DWORD controlStyle = TBSTYLE_FLAT, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                const RECT& borders = RECT{0, 0, 0, 0}, UINT id = AFX_IDW_TOOLBAR);
  // The bitmap resource of the id as the button images, square images as high as the strip;
  // FALSE when there is no such bitmap.
  BOOL LoadToolBar(UINT resourceId);
  // One button per id, 0 a separator; the buttons take the images in order. FALSE for a
  // negative count.
  BOOL SetButtons(const UINT* ids, int count);
  // Button and image sizes; the bar grows or shrinks to the buttons' height. A button smaller
  // than its image is a misuse.
  void SetSizes(SIZE button, SIZE image);
  SIZE GetButtonSize() const { return buttonSize_; }
  SIZE GetImageSize() const { return imageSize_; }

  int GetCount() const { return static_cast<int>(buttons_.size()); }
  // -1 when no button has the command.
  int CommandToIndex(UINT id) const;
  // The index must name a button (asserted), as in the calls below.
  UINT GetItemID(int index) const;
  void GetItemRect(int index, LPRECT rect) const;
  UINT GetButtonStyle(int index) const;
  void SetButtonStyle(int index, UINT style);
  // A separator's image is its width (0: the default of 8 pixels).
  void GetButtonInfo(int index, UINT& id, UINT& style, int& image) const;
  void SetButtonInfo(int index, UINT id, UINT style, int image);

  // The tip of what lies under the point: a button's or a child window's id as a string id,
  // the part after its "\n"; empty without tips or without a tip part.
  CString GetToolTipText(POINT client) const;

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  // The gripper and the buttons.
  void DrawBar(CDC* dc) override;
  void OnUpdateCmdUI(CWnd* owner, BOOL disableIfNoHandler) override;

 private:
  struct Button {
    UINT id = 0;
    UINT style = TBBS_BUTTON;  // kind, and state in the high word (enabled bit inverted)
    int image = 0;             // a separator's width
  };
  int ButtonLeft() const;
  int ButtonTop() const;
  int WidthOf(const Button& button) const;
  int IndexAt(POINT point) const;
  void FitHeight();
  void InvalidateButton(int index);
  void DrawButton(CDC* dc, int index);
  void OnMouseMove(POINT point);

  std::vector<Button> buttons_;
  RECT borders_{0, 0, 0, 0};
  SIZE buttonSize_{23, 22};
  SIZE imageSize_{16, 15};
  HBITMAP strip_ = nullptr;
  ToolStripLooks looks_;
  HFONT font_ = nullptr;  // the window font; the GUI font until one is set
  int pressed_ = -1;
  int hot_ = -1;  // the button whose prompt shows
};
