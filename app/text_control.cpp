/*
 * Places a text box over a tool bar button turned into a separator, and draws its text. Create
 * measures the sample in the tool bar's font, resizes the chosen button and makes the static
 * control inside it. WindowProc takes over WM_PAINT, and Paint lets derived classes refresh the
 * text and choose its rectangle through BeforePaint and GetTextRect.
 */
#include "app/text_control.h"

#include "app/flight_tool_bar.h"
#include "foundation/reporting.h"
#include "platform/mfc/client_dc.h"
#include "platform/mfc/win_app.h"
#include "platform/win/control_styles.h"
#include "platform/win/tool_bar_control.h"
#include "ui/paint_dc.h"

BOOL FTextControl::SubclassItem(UINT id, CWnd* dialog, const CString& text) {
  if (!FStatic::SubclassItem(id, dialog, 0)) return FALSE;
  text_ = text;
  return TRUE;
}

BOOL FTextControl::Create(UINT id, FFlightToolBar* toolBar, UINT command, int placement, const CString& sample) {
  if (!toolBar) {
    ReportLogic("TxtCntl:Crt:E001", "");
    return FALSE;
  }
  CClientDC dc(AfxGetMainWnd());
  HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), toolBar->GetTextFont());
  int index = toolBar->CommandToIndex(command);
  // With the command at index 2, placement 1 gives button 1 and placement 4 gives button 3; a
  // command at index 0 with placement 1 gives -1, which is raised to 0.
  if (placement == 1) --index;
  if (placement == 4) ++index;
  if (index < 0) index = 0;
  const CString padded = sample + "  ";
  const int width = dc.GetTextExtent(padded.GetString(), padded.GetLength()).cx;
  toolBar->SetButtonInfo(index, 0, TBBS_SEPARATOR, width);
  if (oldFont) ::SelectObject(dc.GetSafeHdc(), oldFont);
  // Read only after SetButtonInfo, because the rectangle depends on the new width.
  FRect rect = toolBar->GetButtonRect(index);
  // Past the last button there is no place for the box.
  if (rect.IsUndefined()) return FALSE;
  rect.Inflate(-2, -2);
  return CreateEx(0, WC_STATIC, "", windowStyle_, rect, toolBar, id);
}

void FTextControl::Paint(CDC* dc) {
  CWnd* parent = GetParent();
  const HFONT font = parent ? reinterpret_cast<HFONT>(parent->SendMessage(WM_GETFONT)) : nullptr;
  HGDIOBJ oldFont = font ? ::SelectObject(dc->GetSafeHdc(), font) : nullptr;
  // Must run before the rectangle and the text are used, since an override may replace text_.
  BeforePaint();
  RECT client;
  GetClientRect(&client);
  FRect rect = GetTextRect(FRect(client));
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  dc->DrawText(text_.GetString(), text_.GetLength(), &rect, drawFormat_);
  dc->SetBkMode(oldMode);
  if (oldFont) ::SelectObject(dc->GetSafeHdc(), oldFont);
}

LRESULT FTextControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    FPaintDC dc(this);
    Paint(&dc);
    return 0;
  }
  return FStatic::WindowProc(message, wParam, lParam);
}
