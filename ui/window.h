#pragma once
// FWindow: the system's own windows (map, barograph, instruments, preview, pulse bar...) and a
// short-lived view of any other window: built on a target, every operation acts on the target
// and the wrapper neither owns nor destroys it. It keeps an alignment (re-applied on
// WM_APPLY_ALIGNMENT), reports its failures (create, text, timer, post) and carries the layout
// operations that container windows override.
#include "platform/mfc/wnd.h"
#include "ui/alignment.h"
#include "ui/window_helpers.h"

class FStringList;
class FWindowList;

class FWindow : public CWnd {
 public:
  explicit FWindow(CWnd* target = nullptr) : target_(target) {}
  ~FWindow() override = default;

  // A new child or top-level window of the framework's own class; 1 on success, with the
  // alignment measured on the new window. "Wnd:Crte:E001" when this window exists already,
  // "Wnd:Crte:E002" when the system refuses.
  virtual int Create(const CString& name, DWORD style, const RECT& rect, CWnd* parent, UINT id, int alignmentMode);

  // Layout operations of containers.
  virtual void Reveal() { Show(); }
  virtual void MatchVisibility(FWindow* container, int argument);
  virtual void Conceal() { Hide(); }
  // The window's height while it is visible, else 0.
  virtual int GetVisibleHeight();
  virtual void FitToContents() {}
  virtual int GetChildCount() { return 0; }
  virtual FWindowList* GetChildList() { return nullptr; }
  virtual void Show();
  virtual void Hide();
  // Enabled, shown, redrawn at once.
  virtual void Activate();
  virtual void Deactivate();
  virtual void GetLayoutLine(CString& line);
  virtual void GetLayoutLines(FStringList& lines);
  // The control id and the quoted text ("12 'Line'", or "12" without text): the description
  // in the controls' error details.
  virtual void Describe(CString& text);
  CString Describe();

  CWnd* GetTarget() const { return target_ ? target_ : const_cast<FWindow*>(this); }
  HWND GetHwnd() const { return GetTarget()->m_hWnd; }
  BOOL IsCreated() const { return GetHwnd() != nullptr; }
  CWnd* GetParentWindow() const;
  CWnd* GetItem(int id) const;
  int GetId() const { return GetControlIdOrZero(GetHwnd()); }
  DWORD GetStyle() const { return GetStyleOrZero(GetHwnd()); }
  BOOL HasStyle(DWORD bits) const { return HasWindowStyle(GetHwnd(), bits); }
  BOOL IsVisible() const { return HasStyle(WS_VISIBLE); }
  BOOL HasFocus() const { return ::HasFocus(GetHwnd()); }
  BOOL IsEnabled() const;
  BOOL IsDisabled() const { return !IsEnabled(); }
  BOOL IsHiddenAndDisabled() const { return IsDisabled() && !IsVisible(); }
  CString GetText() const { return GetWindowTextOrEmpty(GetHwnd()); }

  void Enable();
  void Disable();
  // Only an enabled window takes the focus.
  void Focus();
  void Invalidate(BOOL erase);
  void RedrawNow();
  void SuspendRedraw();
  // Nothing is sent while the window is hidden and disabled.
  void ResumeRedraw();

  FRect GetWindowRect() const { return GetWindowRectOrUndefined(GetHwnd()); }
  FRect GetClientRect() const { return GetClientRectOrUndefined(GetHwnd()); }
  FPoint GetClientSize() const { return GetClientRect().Size(); }
  FRect GetUpdateRect() const;
  FRect GetRectRelativeTo(CWnd* window) const;
  FRect GetRectInParent() const;
  FRect GetItemRect(int id) const;
  FRect GetParentItemRect(int id) const;
  FPoint ClientToScreen(const FPoint& point) const;
  int GetHeight() const { return GetWindowRect().Size().y; }
  int GetClientWidth() const { return GetClientRect().Size().x; }
  int GetClientHeight() const { return GetClientRect().Size().y; }
  int GetFrameHeight() const { return GetHeight() - GetClientHeight(); }

  // An undefined or empty rectangle leaves the window where it is.
  void MoveTo(const RECT& rect, BOOL repaint);
  // Grows the rectangle in the parent by dx to the right and dy downward, never past the left
  // or top edge; then takes the new place as the alignment's baseline.
  void SizeBy(int dx, int dy);
  // A negative height is ignored.
  void SetHeight(int height);
  void MoveToPoint(const FPoint& point, DWORD flags);
  void AlignToRect(const FRect& rect, DWORD flags);
  void SetTop(LONG top) { alignment_.MoveTopTo(GetTarget(), top, FALSE); }

  void ShowScrollBar(int bar);
  void HideScrollBar(int bar);
  // Shows and enables the bar with the range 0..maximum, without redrawing.
  void SetScrollMax(int bar, int maximum);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT SendToParent(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // To every descendant, nested ones too.
  void SendToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // "Wnd:PstPrntMsg:E001" when the post fails; nothing without a parent.
  void PostParentMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // "Wnd:SetTxt:E001" without a window; an unchanged text is not written again.
  void SetText(const CString& text);
  // The timer id, or 0 for id 0 and after "Wnd:SetTmr:E001".
  UINT_PTR SetTimer(UINT_PTR id, UINT period);

  FAlignment& GetAlignment() { return alignment_; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  virtual LRESULT OnApplyAlignment(WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnChildChanged(WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnGetInstrumentFonts(WPARAM wParam, LPARAM lParam);

  FAlignment alignment_;
  CWnd* target_ = nullptr;
};

// The window that has the keyboard focus when it is made (no target when none).
class FFocusWindow : public FWindow {
 public:
  FFocusWindow();
};

// A window or control in error details and traces: its control id, handle, style, window
// rectangle and text, cut to 78 characters; "<null>" for none.
CString StrDescribeWindowFields(const CWnd& window);
CString StrDescribeWindow(const CWnd* window);
// A wrapper: its target's description without brackets and the target; cut as above.
CString StrDescribeWindowWrapperFields(const FWindow& wrapper);
CString StrDescribeWindowWrapper(const FWindow* wrapper);
