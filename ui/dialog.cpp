/*
 * Implements the common dialog base: creation and teardown for modal and modeless use, placement,
 * one pass over the child controls, and small operations on items found by id. Initialisation
 * takes over the caption, places the dialog and calls the subclassing hooks, which also records
 * the push buttons that the default-button methods use later. Item operations go through
 * GetControl or GetTyped, which report a missing or mismatched item, after which the operation
 * does nothing or returns a fallback. A modal dialog announces itself to the main window and takes
 * that back in DestroyWindow; a modeless one deletes itself in PostNcDestroy, so it has to be
 * created with new unless its owner deletes it first.
 */
#include "ui/dialog.h"

#include <memory>
#include <vector>

#include "graphics/application_palette.h"
#include "foundation/decimal.h"
#include "foundation/digit_picture.h"
#include "foundation/integer_list.h"
#include "foundation/p_decimal.h"
#include "graphics/text_extent.h"
#include "graphics/text_fit.h"
#include "graphics/application.h"
#include "messages/message.h"
#include "messages/object_describers.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/title_case.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "messages/update_hints.h"
#include "platform/gdi/gdi.h"
#include "platform/mfc/client_dc.h"
#include "platform/mfc/frame_wnd.h"
#include "platform/mfc/win_app.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/focus.h"
#include "platform/win/message_box.h"
#include "platform/win/painting.h"
#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"
#include "ui/dialog_area.h"
#include "ui/dialog_host.h"
#include "ui/string_ids.h"
#include "ui/window_helpers.h"

namespace {

constexpr DWORD kOverlappedStyle = 0x00CF0000;
// Words that keep their capitals in titles made from string-table texts.
constexpr char kTitleAcronyms[] = "EW,IGC,GIS,MID,MIF,CSV,ESRI,XML,JPEG,TIF,KML,CUP";

HWND Handle(const CWnd* wnd) { return wnd ? wnd->m_hWnd : nullptr; }

BOOL CollectChild(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
  return TRUE;
}

// The main window with the full overlapped style, which the dialogs place themselves on.
bool HasOverlappedStyle(const CWnd* window) {
  // Compared with the whole mask, so a window that has just some of these style bits does not
  // count.
  return window && window->m_hWnd && (window->GetStyle() & kOverlappedStyle) == kOverlappedStyle;
}

}  // namespace

FDialog::FDialog(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent ? parent : AfxGetMainWnd()), pushButtons_(std::make_unique<FIntegerList>()) {
  // The list owns the wrappers, so RemoveAll in the destructor deletes them.
  controls_.SetOwnsElements(TRUE);
}

FDialog::~FDialog() {
  // A modeless dialog deleted by its owner never reaches PostNcDestroy: it must not stay listed.
  if (modeless_) {
    if (FDialogHost* host = GetDialogHost()) host->UnregisterWindow(this);
  }
  // The wrappers' windows are children of this one; destroy it first so each wrapper sees its
  // window go and no wrapper outlives its dialog.
  if (m_hWnd) {
    // The handle is kept because unsubclassing or detaching clears m_hWnd. Cutting the object off
    // first also keeps the destruction below from reaching PostNcDestroy, which would delete a
    // modeless dialog that is already being deleted.
    HWND hwnd = m_hWnd;
    if (m_pfnSuper) UnsubclassWindow();
    else Detach();
    if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
  }
  controls_.RemoveAll();
}

BOOL FDialog::CreateModeless(CWnd* parent, UINT templateId) {
  // Set before Create, since OnInitDialog runs inside it and would otherwise announce the dialog
  // as modal.
  modeless_ = 1;
  FDialogHost* host = windowKind_ != 0 ? GetDialogHost() : nullptr;
  if (host) host->RegisterWindow(this);
  const BOOL created = Create(templateId, parent);
  // A dialog that never came to be must not stay in the list.
  if (!created && host) host->UnregisterWindow(this);
  return created;
}

BOOL FDialog::AttachControl(UINT id, CWnd* wrapper) {
  if (!wrapper) return FALSE;
  controls_.AddWindow(wrapper);
  return wrapper->SubclassDlgItem(id, this);
}

void FDialog::SetTitle(const CString& title) {
  title_ = title;
  if (m_hWnd) SetWindowText(title.GetString());
}

void FDialog::ShowTitle() {
  if (m_hWnd) SetWindowText(title_.GetString());
}

void FDialog::AppendToCaption(const CString& text) {
  if (text.IsEmpty() || !m_hWnd) return;
  CString caption;
  GetWindowText(caption);
  if (!caption.IsEmpty()) caption += " - ";
  caption += text;
  SetWindowText(caption.GetString());
}

void FDialog::AppendWordToCaption(const CString& text) {
  if (!m_hWnd) return;
  CString caption;
  GetWindowText(caption);
  StrAppendWord(caption, text);
  SetWindowText(caption.GetString());
}

CString FDialog::TitleFromId(UINT stringId) { return StrTitleCaseFromId(stringId, kTitleAcronyms, CString()); }

// The result goes through SetTitle, so the prefix also becomes part of the stored title, unlike
// text added by the two append methods. A second call puts a second prefix in front.
void FDialog::PrefixTitle(UINT stringId) {
  CString title = TitleFromId(stringId);
  CString caption;
  if (m_hWnd) GetWindowText(caption);
  StrAppendWord(title, caption);
  SetTitle(title);
}

BOOL FDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CWnd* main = AfxGetMainWnd();
  // The matching WM_POP_MODAL_DIALOG is sent by DestroyWindow, so pushes and pops must stay paired
  // when either condition changes.
  if (!modeless_ && Handle(main))
    ::SendMessage(main->m_hWnd, WM_PUSH_MODAL_DIALOG, reinterpret_cast<WPARAM>(m_hWnd), 0);
  CString caption;
  GetWindowText(caption);
  // A caption from the template wins over a title stored earlier; the stored title is used when
  // the template has none.
  SetTitle(caption.IsEmpty() ? title_ : caption);
  RECT window{};
  RECT client{};
  CWnd::GetWindowRect(&window);
  CWnd::GetClientRect(&client);
  // Height of caption and borders together: a window 130 high with a client area 100 high gives
  // 30.
  frameHeight_ = (window.bottom - window.top) - (client.bottom - client.top);
  // Without a main window there is nothing to place on, and the hooks are not run either.
  if (!Handle(main)) return FALSE;
  // The hooks run in this branch alone. On any other main window the dialog is just centred, no
  // child is subclassed and the push button list stays empty.
  if (HasOverlappedStyle(main)) {
    Place();
    SubclassChildren();
    OnChildrenSubclassed();
  } else {
    RECT area{};
    main->GetClientRect(&area);
    // Centred in the client area of the main window: 800 wide with a dialog 300 wide gives x =
    // 250. The corner is then turned into screen coordinates, which a top-level window is
    // positioned in.
    POINT corner{((area.right - area.left) - (window.right - window.left)) / 2,
                 ((area.bottom - area.top) - (window.bottom - window.top)) / 2};
    main->ClientToScreen(&corner);
    SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  return TRUE;
}

// Centres first and then lets the code override single edges, so kPlaceTop keeps the horizontal
// centring and an unlisted code stays centred. The high bits choose the area and the low 16 bits
// the position: 0xC0000002 means at the top of the parent.
void FDialog::Place() {
  FRect r = GetWindowRectOrUndefined(m_hWnd);
  FRect area = GetMainDialogArea();
  HWND parent = Handle(m_pParentWnd);
  // The comparison is unsigned, so it holds exactly when both top bits are set. A parent that is
  // gone falls back to the main dialog area.
  if (placementCode_ >= kPlaceOnParent && parent && ::IsWindow(parent)) {
    area = GetWindowRectOrUndefined(parent);
    area.Inflate(-GetFrameMargin());
  }
  r.CentreOnRect(area);
  switch (placementCode_ & 0xFFFF) {
    case kPlaceTop:
      r.MoveTopTo(area.top);
      break;
    case kPlaceTopLeft:
      r.MoveTo(area.TopLeft());
      break;
    case kPlaceTopRight:
      r.MoveRightTo(area.right).MoveTopTo(area.top);
      break;
    case kPlaceBottom:
      r.MoveBottomTo(area.bottom);
      break;
    case kPlaceCentreBottom:
      r.AlignToRect(area, kPlaceCentreBottom);
      break;
    default:
      break;
  }
  SetWindowPos(nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void FDialog::SubclassChildren() {
  // The handles are gathered before any hook runs, so a hook may create or destroy windows without
  // disturbing the enumeration.
  std::vector<HWND> children;
  ::EnumChildWindows(m_hWnd, CollectChild, reinterpret_cast<LPARAM>(&children));
  for (HWND child : children) {
    const int id = ::GetDlgCtrlID(child);
    switch (GetControlKind(child)) {
      case kControlButton:
        if (IsPushButton(child)) {
          SubclassButton(id);
          // MakeSoleDefaultButton takes the default look off the buttons recorded here. Buttons
          // that IsPushButton turns down get neither a hook nor an entry.
          pushButtons_->AddValue(id);
        }
        break;
      case kControlListBox:
        SubclassListbox(id);
        break;
      case kControlScrollBar:
        SubclassScrollBar(id);
        break;
      case kControlStatic:
        SubclassStatic(id);
        break;
      default:
        break;
    }
  }
}

// The framework's OnOK ends in EndDialog, which merely hides a modeless dialog, so that kind is
// destroyed instead. OnCancel divides the two kinds the same way.
void FDialog::OnOK() {
  if (modeless_) {
    DestroyWindow();
  } else {
    CDialog::OnOK();
  }
}

void FDialog::OnCancel() {
  if (modeless_) {
    DestroyWindow();
  } else {
    CDialog::OnCancel();
  }
}

BOOL FDialog::DestroyWindow() {
  CWnd* main = AfxGetMainWnd();
  // Sent before the window goes, while the handle still identifies the dialog. A call without a
  // window sends nothing.
  if (!modeless_ && m_hWnd && Handle(main))
    ::SendMessage(main->m_hWnd, WM_POP_MODAL_DIALOG, reinterpret_cast<WPARAM>(m_hWnd), 0);
  return CDialog::DestroyWindow();
}

void FDialog::PostNcDestroy() {
  // A modal dialog belongs to its caller, often as a local variable, and must not be deleted here.
  if (!modeless_) return;
  // Whatever its kind now, a gone dialog must not stay in the list.
  if (FDialogHost* host = GetDialogHost()) host->UnregisterWindow(this);
  if (windowKind_ != 0) {
    auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    FApplication* app = GetApplication();
    CDocument* document = app ? app->GetActiveDocument() : nullptr;
    if (main && main->m_hWnd && main->MDIGetActive() && document) {
      // The subject number travels in the pointer argument of the hint; views must cast it back
      // and never dereference it.
      document->UpdateAllViews(nullptr, kHintDialogClosed,
                               reinterpret_cast<CObject*>(static_cast<INT_PTR>(subject_)));
      ::SetFocus(main->m_hWnd);
    }
  }
  // Has to stay the last statement, as no member may be touched afterwards.
  delete this;
}

// Returning FALSE leaves a key to the normal routing, where the main frame's accelerators can take
// it. In a modeless dialog, Escape and the arrow keys therefore get no dialog handling here, while
// Tab and Enter still do.
BOOL FDialog::PreTranslateMessage(MSG* msg) {
  if (modeless_) {
    if (msg->message == WM_SYSKEYDOWN) return FALSE;
    if (msg->message == WM_KEYDOWN && msg->wParam != VK_TAB && msg->wParam != VK_RETURN) return FALSE;
  }
  return CDialog::PreTranslateMessage(msg);
}

// The private queries are answered completely here: the value goes into result and TRUE ends the
// routing. The other cases do their extra work and then break, so the framework still handles the
// message.
BOOL FDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_QUERY_WINDOW_KIND:
      *result = windowKind_;
      return TRUE;
    case WM_QUERY_WINDOW_SUBJECT:
      *result = subject_;
      return TRUE;
    case WM_QUERY_CHILD_KIND:
      *result = childKind_;
      return TRUE;
    case WM_NCHITTEST:
      UpdateViewsOnHitTest();
      break;
    case WM_QUERYNEWPALETTE: {
      FApplication* app = GetApplication();
      CPalette* palette = app ? app->GetPalette() : nullptr;
      if (palette) {
        CClientDC dc(this);
        dc.SelectPalette(palette, FALSE);
        dc.RealizePalette();
        // Realizing the palette can change the system colours in use, so the main window and its
        // contents are repainted at once.
        if (CWnd* main = AfxGetMainWnd())
          ::RedrawWindow(main->m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
      }
      break;
    }
    default:
      break;
  }
  return CDialog::OnWndMsg(message, wParam, lParam, result);
}

HBRUSH FDialog::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
  HWND item = Handle(control);
  // Windows asks for the colours of a read-only edit with the message for statics, so the
  // control's class and style decide here and not the kind argument.
  if (item && GetControlKind(item) == kControlEdit && HasWindowStyle(item, ES_READONLY)) {
    // The background colour lies behind the characters and the brush fills the rest; both are the
    // same grey, or the text would stand in a box. A stock brush needs no deleting.
    if (dc) dc->SetBkColor(0xC0C0C0);
    return static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH));
  }
  return CDialog::OnCtlColor(dc, control, kind);
}

int FDialog::CloseDialog() {
  OnCancel();
  return 0;
}

int FDialog::GetFrameMargin() { return 2 * ::GetSystemMetrics(SM_CXDLGFRAME); }

CWnd* FDialog::GetControl(int id, BOOL report) const {
  HWND item = m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr;
  if (!item && report) {
    if (FApplication* app = GetApplication())
      app->ReportDefinitionError("Dlg:Ctrl:E001", FormatByPicture(id, kIntegerPicture));
  }
  return item ? CWnd::FromHandle(item) : nullptr;
}

// A missing item gives two reports, "Dlg:Ctrl:E001" from GetControl and then the getter's own site
// code. An item of another class gives the second alone.
CWnd* FDialog::GetTyped(int id, int kind, const char* site) const {
  CWnd* control = GetControl(id, TRUE);
  if (control && GetControlKind(control->m_hWnd) == kind) return control;
  if (FApplication* app = GetApplication()) app->ReportDefinitionError(site, CString());
  return nullptr;
}

CWnd* FDialog::GetButton(int id) const { return GetTyped(id, kControlButton, "Dlg:Btn:E001"); }
CWnd* FDialog::GetEdit(int id) const { return GetTyped(id, kControlEdit, "Dlg:Edt:E001"); }
CWnd* FDialog::GetListbox(int id) const { return GetTyped(id, kControlListBox, "Dlg:Lbox:E001"); }
CWnd* FDialog::GetStatic(int id) const { return GetTyped(id, kControlStatic, "Dlg:Stat:E001"); }
CWnd* FDialog::GetScrollBar(int id) const { return GetTyped(id, kControlScrollBar, "Dlg:Bar:E001"); }
CWnd* FDialog::GetSlider(int id) const { return GetTyped(id, kControlTrackbar, "Dlg:Sldr:E001"); }

void FDialog::EnableItem(int id, BOOL enable) {
  if (!enable) {
    DisableItem(id);
    return;
  }
  if (CWnd* item = GetControl(id, TRUE)) item->EnableWindow(TRUE);
}

void FDialog::DisableItem(int id) {
  CWnd* item = GetControl(id, TRUE);
  if (!item) return;
  // Asked before disabling. A disabled window that kept the focus would leave the keyboard without
  // effect.
  const bool hadFocus = ::GetFocus() == item->m_hWnd;
  item->EnableWindow(FALSE);
  if (hadFocus) ::SetFocus(NextEnabledTabItem(m_hWnd, item->m_hWnd));
}

FRect FDialog::GetMainDialogArea() {
  FDialogHost* host = GetDialogHost();
  return host ? host->GetDialogArea() : DialogAreaOf(Handle(AfxGetMainWnd()));
}

void FDialog::UpdateViewsOnHitTest() {
  FDialogHost* host = GetDialogHost();
  FApplication* app = GetApplication();
  // Nothing is sent unless the application is active and its main window has the full overlapped
  // style, since hit tests arrive with each pointer movement.
  if (host && HasOverlappedStyle(AfxGetMainWnd()) && host->IsApplicationActive() && app) {
    if (CDocument* document = app->GetActiveDocument()) document->UpdateAllViews(nullptr, 0, nullptr);
  }
}

// Follows the tab order, which wraps round, and stops at the first enabled control or on coming
// back to the start. The start itself is then the result, so callers get a usable handle and not
// null.
HWND FDialog::NextEnabledTabItem(HWND container, HWND item) {
  for (HWND candidate = ::GetNextDlgTabItem(container, item, FALSE); candidate && candidate != item;
       candidate = ::GetNextDlgTabItem(container, candidate, FALSE)) {
    if (::IsWindowEnabled(candidate)) return candidate;
  }
  return item;
}

void FDialog::SetDefaultLook(HWND button, bool on) {
  // BM_SETSTYLE takes just the button styles in the low word. For a plain push button, 0x50010000
  // becomes 0, and then 1 with the default look.
  DWORD style = static_cast<DWORD>(::GetWindowLong(button, GWL_STYLE)) & 0xFFFF;
  style = on ? (style | BS_DEFPUSHBUTTON) : (style & ~BS_DEFPUSHBUTTON);
  ::SendMessage(button, BM_SETSTYLE, style, TRUE);
  ::RedrawWindow(button, nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

BOOL FDialog::IsItemEnabled(int id) const {
  CWnd* item = GetControl(id, TRUE);
  return item && item->IsWindowEnabled();
}

void FDialog::ShowItem(int id) {
  if (CWnd* item = GetControl(id, TRUE)) item->ShowWindow(SW_SHOW);
}

void FDialog::HideItem(int id) {
  if (CWnd* item = GetControl(id, TRUE)) item->ShowWindow(SW_HIDE);
}

void FDialog::FocusItem(int id) {
  if (CWnd* item = GetControl(id, TRUE)) GotoDlgCtrl(item);
}

void FDialog::SetDefaultButton(int id) {
  CWnd* button = GetButton(id);
  if (!button) return;
  HWND focus = ::GetFocus();
  // The focus moves only when another push button holds it, so someone typing in an edit is not
  // interrupted. That button also loses its default look here, before the new one gets it.
  const bool otherPushButton = focus != button->m_hWnd && IsPushButton(focus);
  if (otherPushButton) SetDefaultLook(focus, false);
  SetDefID(static_cast<UINT>(id));
  SetDefaultLook(button->m_hWnd, true);
  if (otherPushButton) ::SetFocus(button->m_hWnd);
}

// Unlike SetDefaultButton, this clears the look of each recorded push button, focused or not, and
// leaves the dialog's default id unchanged. It relies on the list filled by SubclassChildren.
void FDialog::MakeSoleDefaultButton(int id) {
  CWnd* button = GetButton(id);
  if (!button) return;
  for (int k = 0; k < pushButtons_->GetCount(); ++k) {
    if (HWND other = ::GetDlgItem(m_hWnd, pushButtons_->GetValueAt(k))) SetDefaultLook(other, false);
  }
  SetDefaultLook(button->m_hWnd, true);
  if (IsPushButton(::GetFocus())) ::SetFocus(button->m_hWnd);
}

void FDialog::EnableAndMakeDefault(int id) {
  // Enabled first, because a disabled button cannot take the focus that SetDefaultButton may give
  // it.
  EnableItem(id, TRUE);
  SetDefaultButton(id);
}

void FDialog::DisableAndSwitchDefault(int id, int otherId) {
  // Disabling may pass the focus to the next tab stop. If that is a push button, the following
  // call moves the focus on to the other button.
  DisableItem(id);
  SetDefaultButton(otherId);
}

void FDialog::CheckButton(int id) {
  if (CWnd* button = GetButton(id)) button->SendMessage(BM_SETCHECK, 1);
}

void FDialog::UncheckButton(int id) {
  if (CWnd* button = GetButton(id)) button->SendMessage(BM_SETCHECK, 0);
}

BOOL FDialog::IsButtonChecked(int id) const {
  CWnd* button = GetButton(id);
  // Only the checked state counts: the third state of a three-state box returns 2 and reads as not
  // checked.
  return button && button->SendMessage(BM_GETCHECK) == 1;
}

BOOL FDialog::HasListboxSelection(int id) const {
  CWnd* list = GetListbox(id);
  return !list || list->SendMessage(LB_GETCURSEL) != -1;
}

void FDialog::MakeEditWritable(int id) {
  if (CWnd* edit = GetEdit(id)) edit->SendMessage(EM_SETREADONLY, FALSE);
}

void FDialog::MakeEditReadOnly(int id) {
  CWnd* edit = GetEdit(id);
  if (!edit) return;
  edit->SendMessage(EM_SETREADONLY, TRUE);
  edit->ModifyStyle(WS_TABSTOP, 0);
}

void FDialog::SetLimitText(int id, int length) {
  CWnd* item = GetControl(id, TRUE);
  if (!item) return;
  // Control messages are numbered per window class, so the kind has to be known before sending.
  // Other kinds of item are left alone.
  const int kind = GetControlKind(item->m_hWnd);
  if (kind == kControlComboBox) item->SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(length));
  if (kind == kControlEdit) item->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(length));
}

void FDialog::SelectAllAndFocus(int id, BOOL beep) {
  if (CWnd* item = GetControl(id, TRUE)) FocusAndSelectAll(item->m_hWnd, beep);
}

CString FDialog::GetItemText(int id) const {
  CWnd* item = GetControl(id, TRUE);
  return item ? GetWindowTextOrEmpty(item->m_hWnd) : CString();
}

void FDialog::SetItemText(int id, const char* text) {
  if (CWnd* item = GetControl(id, TRUE)) item->SetWindowText(text ? text : "");
}

void FDialog::AppendWordToItem(int id, const CString& word) {
  CWnd* item = GetControl(id, TRUE);
  if (!item) return;
  CString text = GetWindowTextOrEmpty(item->m_hWnd);
  StrAppendWord(text, word);
  item->SetWindowText(text.GetString());
}

void FDialog::SetItemNumber(int id, int value) { SetItemText(id, FormatByPicture(value, kIntegerPicture).GetString()); }

int FDialog::GetItemInteger(int id) const {
  CWnd* item = GetControl(id, TRUE);
  // A missing item reads 0, which callers cannot tell from an item that shows 0.
  if (!item) return 0;
  const double value = FDecimal::FromText(GetWindowTextOrEmpty(item->m_hWnd), 0, CString(), kDecimalPicture).GetValue();
  // Eleven digits go beyond int: held at its ends.
  return PDecimal(value).ToInt();
}

void FDialog::SetButtonMnemonicText(int id, const CString& text) {
  // The ampersand makes the first character the mnemonic: "Save" becomes "&Save" and answers to
  // Alt+S.
  if (CWnd* button = GetButton(id)) button->SetWindowText((CString("&") + text).GetString());
}

void FDialog::SetButtonTextFromId(int id, UINT stringId) {
  SetButtonMnemonicText(id, TitleFromId(stringId));
}

void FDialog::SetStaticTextFitted(int id, const CString& text, BOOL beep) {
  if (CWnd* label = GetStatic(id)) SetStaticTextFittedOn(label->m_hWnd, text, beep);
}

void FDialog::SetStaticTextFittedOn(HWND label, const CString& text, BOOL beep) {
  // Fitting shortens the string in place, so it works on a copy. The inner block releases the
  // measuring DC before the text is set.
  CString fitted = text;
  {
    // Measured in the font the static shows its text in, on the display's information DC: it
    // measures as a window's DC does without the window's image being made to draw on.
    FMeasuringDC dc(nullptr, reinterpret_cast<HFONT>(::SendMessage(label, WM_GETFONT, 0, 0)));
    StrFitToDCMiddle(fitted, dc.Get(), GetClientRectOrUndefined(label).Size().x);
  }
  ::SetWindowText(label, fitted.GetString());
  if (beep) ::MessageBeep(MB_ICONEXCLAMATION);
}

void FDialog::SetStaticNumber(int id, int value) {
  SetStaticTextFitted(id, FormatByPicture(value, kIntegerPicture), FALSE);
}

void FDialog::SetScrollRange(int id, int min, int max, BOOL redraw) {
  if (CWnd* bar = GetScrollBar(id)) ::SetScrollRange(bar->m_hWnd, SB_CTL, min, max, redraw);
}

void FDialog::SetScrollPos(int id, int pos, BOOL redraw) {
  if (CWnd* bar = GetScrollBar(id)) ::SetScrollPos(bar->m_hWnd, SB_CTL, pos, redraw);
}

int FDialog::GetScrollPos(int id) const {
  CWnd* bar = GetScrollBar(id);
  return bar ? ::GetScrollPos(bar->m_hWnd, SB_CTL) : 0;
}

int FDialog::ValidateMinLength(CString& text, const CString& fieldName, int id, int minimum) {
  // Trimmed before measuring, so "ab " with a minimum of 3 counts as 2 and fails. The caller's
  // string stays trimmed in either case.
  StrTrim(text);
  if (text.GetLength() >= minimum) return 1;
  FMessage::WithTwoArguments(kIdsMinLengthWarning, fieldName, StrFromInt(minimum)).ShowWarning();
  SelectAllAndFocus(id, TRUE);
  return 0;
}

FRect FDialog::GetClientRect() const { return GetClientRectOrUndefined(m_hWnd); }

void FDialog::ResizeClient(int width, int height, BOOL repaint) {
  if (!m_hWnd) return;
  FRect window = GetWindowRectOrUndefined(m_hWnd);
  // What the frame adds around the client area: a window of 206 x 128 with a client area of 200 x
  // 100 gives 6 x 28, so a request for 300 x 150 makes the window 306 x 178.
  const FPoint frame = window.Size() - GetClientRect().Size();
  // A child dialog (a tab page) stands in its parent's client coordinates.
  HWND parent = ::GetParent(m_hWnd);
  if ((GetStyle() & WS_CHILD) && parent) window = GetWindowRectRelativeTo(m_hWnd, parent);
  ::MoveWindow(m_hWnd, window.left, window.top, width + frame.x, height + frame.y, repaint);
}

FRect FDialog::GetItemRect(int id) const {
  CWnd* item = GetControl(id, TRUE);
  return item ? GetControlRect(item) : FRect();
}

FRect FDialog::GetControlRect(CWnd* control) const { return GetWindowRectRelativeTo(Handle(control), m_hWnd); }

// Measures the inside of the item without its border, whereas GetItemRect takes the whole window.
// The two mapped points are the rectangle's corners, moved from the item's coordinates to the
// dialog's.
FRect FDialog::GetItemClientRect(int id) const {
  CWnd* item = GetControl(id, TRUE);
  if (!item) return FRect();
  FRect r = GetClientRectOrUndefined(item->m_hWnd);
  ::MapWindowPoints(item->m_hWnd, m_hWnd, reinterpret_cast<POINT*>(static_cast<RECT*>(&r)), 2);
  return r;
}

FRect FDialog::GetItemRectFromItem(int id, int referenceId) const {
  FRect r = GetItemRect(id);
  const FRect reference = GetItemClientRect(referenceId);
  // Checked before the shift, so a missing item on either side gives an undefined rectangle and
  // not a shifted one.
  if (r.IsUndefined() || reference.IsUndefined()) return FRect();
  // An item at x = 50 with a reference starting at x = 12 comes out at 38; the vertical position
  // is unchanged.
  return r.OffsetBy(FPoint(-reference.left, 0));
}

int FDialog::GetHeightBelowItemTop(int id) const {
  const FRect item = GetItemRect(id);
  // Counts from the item's top edge, so its own height is included: a client area 200 high and a
  // top of 150 give 50.
  return item.IsUndefined() ? 0 : GetClientRect().Size().y - item.top;
}

void FDialog::FitClientToItems(int rightId, int bottomId, BOOL repaint, BOOL margin) {
  const FRect right = GetItemRect(rightId);
  const FRect bottom = GetItemRect(bottomId);
  if (right.IsUndefined() || bottom.IsUndefined()) return;
  const int extra = margin ? GetFrameMargin() : 0;
  // Item rectangles are in client coordinates starting at 0, so a right edge serves directly as a
  // width: 230 plus a margin of 6 gives a client area 236 wide.
  ResizeClient(right.right + extra, bottom.bottom + extra, repaint);
}

void FDialog::MoveItem(int id, const RECT& rect, BOOL repaint) {
  CWnd* item = GetControl(id, TRUE);
  if (!item) return;
  item->ShowWindow(SW_HIDE);
  item->MoveWindow(&rect, repaint);
  // The item ends up visible even when it was hidden before the call; MoveItemTo and OffsetItem
  // share this.
  item->ShowWindow(SW_SHOW);
}

void FDialog::MoveItemTo(int id, int x, int y, BOOL repaint) {
  FRect r = GetItemRect(id);
  if (r.IsUndefined()) return;
  MoveItem(id, r.MoveTo(FPoint(x, y)), repaint);
}

void FDialog::OffsetItem(int id, const FPoint& offset, BOOL repaint) {
  FRect r = GetItemRect(id);
  if (r.IsUndefined()) return;
  MoveItem(id, r.OffsetBy(offset), repaint);
}

void FDialog::OnOptionChanged() { EnableAndMakeDefault(kSaveButton); }

// Kind and subject are set at construction because CreateModeless reads the kind to decide whether
// to register the dialog.
FModelessDialog::FModelessDialog(UINT templateId, int windowKind, int subject) : FDialog(templateId) {
  windowKind_ = windowKind;
  subject_ = subject;
}

BOOL FModelessDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  // The base result is dropped: TRUE is returned even when there is no main window and the base
  // stopped early.
  return TRUE;
}

CString StrDescribeDialogFields(const FDialog& dialog) {
  return StrAngleBracket(StrJoin(StrTraceInt(dialog.IsModeless()), StrTraceInt(static_cast<int>(dialog.GetTemplateId())),
                                 StrTraceText(dialog.GetTitle())),
                         CString());
}

CString StrDescribeDialog(const FDialog* dialog) { return dialog ? StrDescribeDialogFields(*dialog) : StrDescribeNull(); }
