/*
 * Runs a dialog that shows one of several pages at a time. The pages need their windows and their
 * place in the list before the owner's OnInitDialog builds the tabs, because each tab carries its
 * page's control id and a tab change finds the page by that id. Pages speak to the owner only by
 * messages: buttons are sent and end the dialog, changes are posted and passed on to all pages.
 * Alignment runs the other way, with the owner telling a page to align and the page asking back
 * for its area.
 */
#include "ui/tabbed_dialog.h"

#include "foundation/item_list.h"
#include "foundation/rect.h"
#include "graphics/application.h"
#include "messages/private_messages.h"
#include "messages/trace_format.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/message_pointer.h"
#include "platform/win/painting.h"
#include "ui/field_edit_list.h"
#include "ui/window.h"
#include "ui/window_helpers.h"

namespace {

// WS_CAPTION together with WS_THICKFRAME. WS_CAPTION is itself two bits, so a test for any of
// these bits also catches a plain WS_BORDER or WS_DLGFRAME.
constexpr DWORD kCaptionOrThickFrame = 0x00C40000;

// The part of the window's rectangle in its parent's client area, if any.
void IncludeItem(FRect& area, HWND dialog, int id) {
  // A missing marker adds nothing to the area; with both missing it stays as the caller set it.
  if (HWND item = ::GetDlgItem(dialog, id)) area.Include(GetWindowRectRelativeTo(item, dialog));
}

}  // namespace

// The owner.

FTabOwnerDialog::FTabOwnerDialog(UINT templateId, CWnd* parent) : FDialog(templateId, parent) {}

FTabOwnerDialog::~FTabOwnerDialog() { pages_.RemoveAll(); }

void FTabOwnerDialog::AddPage(FTabModeless* page) { pages_.AddWindow(page); }

BOOL FTabOwnerDialog::OnInitDialog() {
  const BOOL result = FDialog::OnInitDialog();
  // The base class has run by now, so a derived owner has to add its pages before it calls this
  // method.
  if (pages_.GetCount() < 2) {
    if (FApplication* app = GetApplication()) app->ReportLogicError("TabOwnrDlg:nIniDlg:E001", CString());
    return CloseDialog();
  }
  FItemList items;
  for (POSITION pos = pages_.GetHeadPosition(); pos;) {
    CWnd* page = FWndList::WindowOf(pages_.GetNext(pos));
    auto* tabPage = dynamic_cast<FTabModeless*>(page);
    // This id becomes the tab's data, by which OnTabSelChange finds the page. A page without a
    // window would get 0.
    items.AddItem(page && page->m_hWnd ? page->GetDlgCtrlID() : 0, tabPage ? tabPage->GetTitle() : CString(), FALSE);
  }
  if (!tabs_.SubclassItemWithPages(kTabsId, this, items)) return CloseDialog();
  topLeft_.SubclassItem(kTopLeftMarkerId, this, FAlignment::kLeft | FAlignment::kTop);
  bottomRight_.SubclassItem(kBottomRightMarkerId, this, FAlignment::kRight | FAlignment::kBottom);
  // The dialog is normally not yet on screen here, and OnApplyAlignment skips pages that are not
  // visible. The posted message waits in the queue and repeats showing and aligning afterwards.
  PostMessage(WM_SHOW_FIRST_PAGE);
  pages_.SendToAll(WM_APPLY_ALIGNMENT, 0, 0);
  pages_.ShowOnlyFirst(TRUE);
  return result;
}

void FTabOwnerDialog::OnTabSelChange(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
  const int index = tabs_.GetCurSel();
  char text[64] = "";
  TCITEM item;
  item.mask = TCIF_TEXT | TCIF_PARAM;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  if (!tabs_.GetItem(index, &item)) {
    if (FApplication* app = GetApplication())
      app->ReportSystemError("TabOwnrDlg:nTab:E001", StrDescribeWindow(this) + " " + StrTraceLong(index));
    return;
  }
  const int id = static_cast<int>(item.lParam);
  pages_.ShowOnlyId(id, TRUE);
  // Aligned only after it is shown, since a hidden page ignores the message and may still lie
  // where it was created.
  if (CWnd* page = pages_.FindById(id)) page->SendMessage(WM_APPLY_ALIGNMENT, 0, 0);
  ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
}

LRESULT FTabOwnerDialog::OnGetPageArea(WPARAM wParam, LPARAM) {
  // The answer goes back through the caller's rectangle, not the return value. Markers at
  // 10,30,20,40 and 180,90,190,100 give the area 10,30,190,100.
  auto* area = platform::MessagePointer<FRect>(wParam);
  if (!area) return 0;
  *area = FRect();
  IncludeItem(*area, m_hWnd, kTopLeftMarkerId);
  IncludeItem(*area, m_hWnd, kBottomRightMarkerId);
  return 0;
}

LRESULT FTabOwnerDialog::OnPageButton(WPARAM wParam, LPARAM lParam) {
  switch (wParam) {
    case IDOK:
      // Sent, not posted, so every page has dealt with the button before OnOK ends the dialog.
      // lParam is the id of the page where it was pressed.
      pages_.SendToAll(WM_BUTTON_CLICKED, IDOK, lParam);
      OnOK();
      break;
    case IDCANCEL:
      // Cancelling tells the pages nothing, unlike OK and Close.
      CloseDialog();
      break;
    case FTabModeless::kCloseId:
      pages_.SendToAll(WM_BUTTON_CLICKED, FTabModeless::kCloseId, lParam);
      // The dialog's result is kCloseId, so its caller can tell Close from OK and Cancel.
      EndDialog(FTabModeless::kCloseId);
      break;
    default:
      break;
  }
  return 0;
}

LRESULT FTabOwnerDialog::OnChildChanged(WPARAM wParam, LPARAM lParam) {
  // Goes to all pages, the one that changed included, so each can enable its own OK button.
  pages_.PostToAll(WM_CHILD_CHANGED, wParam, lParam);
  return 0;
}

LRESULT FTabOwnerDialog::OnShowFirstPage(WPARAM, LPARAM) {
  pages_.ShowOnlyFirst(TRUE);
  pages_.SendToAll(WM_APPLY_ALIGNMENT, 0, 0);
  return 0;
}

BOOL FTabOwnerDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    // Turned into a CWnd pointer before it becomes a number, because GetOwner reads the number
    // back as exactly that type.
    case WM_GET_PAGE_OWNER:
    case WM_GET_TAB_OWNER:
      *result = reinterpret_cast<LRESULT>(static_cast<CWnd*>(this));
      return TRUE;
    case WM_GET_PAGE_AREA:
      *result = OnGetPageArea(wParam, lParam);
      return TRUE;
    case WM_BUTTON_CLICKED:
      *result = OnPageButton(wParam, lParam);
      return TRUE;
    case WM_CHILD_CHANGED:
      *result = OnChildChanged(wParam, lParam);
      return TRUE;
    case WM_SHOW_FIRST_PAGE:
      *result = OnShowFirstPage(wParam, lParam);
      return TRUE;
    case WM_DESTROY:
      // The pages are child windows and go next, each deleting itself: none may stay listed.
      pages_.RemoveAll();
      return FDialog::OnWndMsg(message, wParam, lParam, result);
    default:
      return FDialog::OnWndMsg(message, wParam, lParam, result);
  }
}

BOOL FTabOwnerDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = platform::MessagePointer<NMHDR>(lParam);
  // Other notifications, and those of other controls, go on to the base class.
  if (header && header->code == TCN_SELCHANGE && header->idFrom == static_cast<UINT_PTR>(kTabsId)) {
    OnTabSelChange(header, result);
    return TRUE;
  }
  return FDialog::OnNotify(wParam, lParam, result);
}

// The pages.

FTabModeless::FTabModeless(UINT templateId, CWnd* owner, UINT titleId)
    : FTabModeless(templateId, owner, TitleFromId(titleId)) {}

FTabModeless::FTabModeless(UINT templateId, CWnd* owner, const CString& title)
    : FDialog(templateId, owner), pageId_(templateId), fieldEdits_(new FFieldEditList) {
  title_ = title;
  OnCommandId(kCloseId, [this] { OnCloseCommand(); });
}

FTabModeless::~FTabModeless() { delete fieldEdits_; }

BOOL FTabModeless::CreatePage(CWnd* parent) {
  const BOOL created = CreateModeless(parent, 0);
  // The owner identifies its pages by this control id, so it must be set before the owner reads
  // the ids for its tabs.
  if (created) ::SetWindowLongPtr(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(pageId_));
  return created;
}

CWnd* FTabModeless::GetOwner() const {
  HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
  return parent ? reinterpret_cast<CWnd*>(::SendMessage(parent, WM_GET_PAGE_OWNER, 0, 0)) : nullptr;
}

CFlight* FTabModeless::GetFlight() const {
  HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
  return parent ? reinterpret_cast<CFlight*>(::SendMessage(parent, WM_GET_CURRENT_FLIGHT, 0, 0)) : nullptr;
}

BOOL FTabModeless::OnInitDialog() {
  const BOOL result = FDialog::OnInitDialog();
  FApplication* app = GetApplication();
  const DWORD style = GetStyle();
  // A page lies inside its owner's page area, so its template must make it a child window without
  // caption or frame.
  if (!(style & WS_CHILD)) {
    if (app) app->ReportDefinitionError("TabMdlss:nIniDlg:E001", CString());
    return 0;
  }
  if (style & kCaptionOrThickFrame) {
    if (app) app->ReportDefinitionError("TabMdlss:nIniDlg:E002", CString());
    return 0;
  }
  return result;
}

void FTabModeless::TellOwner(WPARAM button) const {
  if (CWnd* owner = GetOwner())
    ::SendMessage(owner->m_hWnd, WM_BUTTON_CLICKED, button, static_cast<LPARAM>(pageId_));
}

void FTabModeless::OnOK() { TellOwner(IDOK); }

void FTabModeless::OnCancel() { TellOwner(IDCANCEL); }

void FTabModeless::OnCloseCommand() { TellOwner(kCloseId); }

void FTabModeless::OnEditChange() {
  // Setting an edit's text from code raises EN_CHANGE as typing does. With tracking off, neither
  // the flag is set nor the owner told.
  if (!notifyChanges_) return;
  changed_ = 1;
  // The 1 comes back through the owner's OnChildChanged to every page, where it is the value that
  // enables OK.
  if (CWnd* owner = GetOwner()) ::PostMessage(owner->m_hWnd, WM_CHILD_CHANGED, 1, static_cast<LPARAM>(pageId_));
}

LRESULT FTabModeless::OnChildChanged(WPARAM wParam, LPARAM) {
  // A page's template may have no OK button.
  if (wParam == 1 && HasControl(IDOK)) EnableAndMakeDefault(IDOK);
  return 0;
}

LRESULT FTabModeless::OnApplyAlignment(WPARAM, LPARAM) {
  // A hidden page is left where it is; the owner sends the message again when its tab is chosen.
  if (!IsWindowVisible()) return 0;
  CWnd* owner = GetOwner();
  FRect area;
  if (owner) ::SendMessage(owner->m_hWnd, WM_GET_PAGE_AREA, reinterpret_cast<WPARAM>(&area), 0);
  // Without an owner the area is still as constructed, hence the check before moving. The move
  // does not repaint; after a tab change the owner redraws everything itself.
  if (RectWithinCoordinateLimits(area)) MoveWindow(&area, FALSE);
  // The children come after the move, so they align within the page's new size.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    ::SendMessage(child, WM_APPLY_ALIGNMENT, 0, 0);
  return 0;
}

BOOL FTabModeless::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_APPLY_ALIGNMENT:
      *result = OnApplyAlignment(wParam, lParam);
      return TRUE;
    case WM_CHILD_CHANGED:
      *result = OnChildChanged(wParam, lParam);
      return TRUE;
    default:
      return FDialog::OnWndMsg(message, wParam, lParam, result);
  }
}

BOOL FTabModeless::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  // Only the edit with this one id marks the page as changed by itself; for other controls
  // MarkChanged has to be called.
  if (id == kChangeEditId && code == EN_CHANGE) {
    OnEditChange();
    return TRUE;
  }
  return FDialog::OnCommand(wParam, lParam);
}
