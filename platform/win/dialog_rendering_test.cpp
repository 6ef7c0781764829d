// A dialog built from a template, rendered as it shows: every item stands at the rectangle its
// dialog units give, and shows the colours its parent chose for it.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/render_window.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/dialog_units.h"
#include "platform/win/painting.h"

namespace {

using platform::testing::DialogRecorder;

const char* const kTemplate =
    "dialog\t700\t10\t10\t220\t140\tWS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME\tRendered\n"
    "font\t8\tMS Sans Serif\n"
    "control\tStatic\t101\t7\t7\t40\t20\tWS_CHILD|WS_VISIBLE|SS_BLACKRECT\n"
    "control\tStatic\t102\t60\t7\t80\t20\tWS_CHILD|WS_VISIBLE|SS_LEFT\t&Label\n"
    "control\tEdit\t103\t7\t40\t100\t14\tWS_CHILD|WS_VISIBLE|WS_TABSTOP\tedit\n"
    "exstyle\tWS_EX_CLIENTEDGE\n"
    "control\tListBox\t104\t120\t40\t90\t60\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|LBS_NOTIFY\n"
    "control\tButton\t105\t7\t60\t100\t12\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX\tCheck\n"
    "control\tButton\t1\t7\t118\t50\t14\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|BS_DEFPUSHBUTTON\tOK\n"
    "control\tStatic\t106\t150\t110\t20\t20\tWS_CHILD|SS_BLACKRECT\n";  // hidden

constexpr COLORREF kDialogColour = RGB(0, 64, 128);
constexpr COLORREF kLabelColour = RGB(255, 0, 0);

TEST(DialogRendering, EachItemStandsAtItsDialogUnitsAndShowsItsColours) {
  platform::DialogTemplate t = platform::testing::TemplateFromText(kTemplate);
  HBRUSH dialogBrush = CreateSolidBrush(kDialogColour);
  HBRUSH labelBrush = CreateSolidBrush(kLabelColour);
  DialogRecorder recorder([&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
    if (message == WM_CTLCOLORDLG) return reinterpret_cast<INT_PTR>(dialogBrush);
    if (message == WM_CTLCOLORSTATIC && GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == 102) {
      SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 0));
      return reinterpret_cast<INT_PTR>(labelBrush);
    }
    return FALSE;
  });

  QImage shown;
  RECT client{};
  RECT inWidget{};
  std::vector<std::pair<int, RECT>> placed;
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    shown = platform::testing::RenderWindow(dialog);
    GetClientRect(dialog, &client);
    inWidget = platform::ClientAreaInWidget(dialog);
    for (const platform::DialogItemTemplate& item : t.items) {
      HWND control = GetDlgItem(dialog, item.id);
      RECT r;
      GetWindowRect(control, &r);
      MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
      placed.emplace_back(item.id, r);
    }
    return IDOK;
  });
  ASSERT_EQ(DialogBoxIndirectParam(nullptr, &t, nullptr, DialogRecorder::Proc, recorder.Param()), IDOK);
  ASSERT_FALSE(shown.isNull());

  // The client area is the template's size in the dialog font's units (6 x 12 for 8-point
  // "MS Sans Serif").
  SIZE base = platform::DialogBaseUnits(8, "MS Sans Serif");
  EXPECT_EQ(client.right, platform::DialogUnitsToPixelsX(220, base));
  EXPECT_EQ(client.bottom, platform::DialogUnitsToPixelsY(140, base));

  auto pixel = [&](int x, int y) { return shown.pixel(x + inWidget.left, y + inWidget.top) & 0xFFFFFF; };
  auto rgb = [](COLORREF c) { return static_cast<QRgb>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c)); };
  ASSERT_EQ(placed.size(), t.items.size());
  for (std::size_t i = 0; i < t.items.size(); ++i) {
    const platform::DialogItemTemplate& item = t.items[i];
    RECT expected = platform::DialogUnitsToPixels(
        RECT{item.x, item.y, item.x + item.cx, item.y + item.cy}, base);
    const RECT& r = placed[i].second;
    EXPECT_EQ(r.left, expected.left) << item.id;
    EXPECT_EQ(r.top, expected.top) << item.id;
    EXPECT_EQ(r.right, expected.right) << item.id;
    EXPECT_EQ(r.bottom, expected.bottom) << item.id;
  }

  // The black rectangle fills exactly its rectangle, on the background the dialog chose.
  RECT black = placed[0].second;
  for (int y = black.top; y < black.bottom; ++y) {
    for (int x = black.left; x < black.right; ++x) ASSERT_EQ(pixel(x, y), 0u) << x << "," << y;
  }
  EXPECT_EQ(pixel(black.left - 1, black.top), rgb(kDialogColour));
  EXPECT_EQ(pixel(black.right, black.bottom - 1), rgb(kDialogColour));
  EXPECT_EQ(pixel(black.left, black.bottom), rgb(kDialogColour));
  // The label shows the brush its parent answered (its right end holds no text).
  RECT label = placed[1].second;
  EXPECT_EQ(pixel(label.right - 2, label.bottom - 2), rgb(kLabelColour));
  EXPECT_EQ(pixel(label.left, label.top), rgb(kLabelColour));
  // Some of the label's text is in the colour the parent set.
  int yellow = 0;
  for (int y = label.top; y < label.bottom; ++y) {
    for (int x = label.left; x < label.right; ++x) {
      QRgb p = pixel(x, y);
      if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 80) ++yellow;
    }
  }
  EXPECT_GT(yellow, 5);
  // The edit and the list box are white inside; the hidden static is not drawn.
  RECT edit = placed[2].second;
  EXPECT_EQ(pixel(edit.right - 4, (edit.top + edit.bottom) / 2), 0xFFFFFFu);
  RECT list = placed[3].second;
  EXPECT_EQ(pixel((list.left + list.right) / 2, (list.top + list.bottom) / 2), 0xFFFFFFu);
  RECT hidden = placed[6].second;
  EXPECT_EQ(pixel((hidden.left + hidden.right) / 2, (hidden.top + hidden.bottom) / 2), rgb(kDialogColour));

  DeleteObject(dialogBrush);
  DeleteObject(labelBrush);
}

}  // namespace
