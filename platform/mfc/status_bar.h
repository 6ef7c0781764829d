#pragma once
// CStatusBar: the framework's status bar. A window of the framework's own class along its
// frame's bottom with panes from an indicator table: pane 0 (id 0) is the message pane, which
// stretches and takes the window text (so WM_SETMESSAGESTRING reaches it through the frame);
// every other pane is as wide as the text of its id in the bar's font and is updated at idle
// through the frame's routing (a disabled pane shows no text).
#include <vector>

#include "platform/mfc/control_bar.h"

constexpr UINT ID_SEPARATOR = 0;

constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

class CStatusBar : public CControlBar {
 public:
  CStatusBar() = default;
  ~CStatusBar() override = default;

  // A child of the parent along its bottom, as wide as the parent's client area.
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
  // One pane per id; pane widths come from the ids' texts. FALSE (panes kept as they were) when
  // an id other than 0 has no text.
  BOOL SetIndicators(const UINT* ids, int count);

  int GetCount() const { return static_cast<int>(panes_.size()); }
  // -1 when no pane has the id.
  int CommandToIndex(UINT id) const;
  // The index must name a pane (asserted), as in the calls below.
  UINT GetItemID(int index) const;
  void GetItemRect(int index, LPRECT rect) const;
  // update: the pane is drawn at once.
  BOOL SetPaneText(int index, LPCTSTR text, BOOL update = TRUE);
  CString GetPaneText(int index) const;
  void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
  void SetPaneInfo(int index, UINT id, UINT style, int width);
  UINT GetPaneStyle(int index) const;
  void SetPaneStyle(int index, UINT style);

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  // The panes.
  void DrawBar(CDC* dc) override;
  void OnUpdateCmdUI(CWnd* owner, BOOL disableIfNoHandler) override;

 private:
  struct Pane {
    UINT id = 0;
    UINT style = SBPS_NORMAL;
    int width = 0;  // of the text area
    CString text;
  };
  HFONT Font() const;
  void FitHeight();
  void InvalidatePane(int index);

  std::vector<Pane> panes_;
};
