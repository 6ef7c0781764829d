#pragma once
// Helpers of the ui tests: a top-level window with a child pane of a given client size to lay
// windows out in, a dialog made from a template's text, and the texts of the error boxes shown.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/application.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/recording_dc.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/message_box.h"
#include "platform/win/message_queue.h"
#include "platform/win/owner_draw.h"
#include "platform/win/tab_control.h"
#include "platform/win/window.h"

class Pane {
 public:
  explicit Pane(int width = 200, int height = 100) : pane(top.hwnd(), 1, WS_CHILD | WS_VISIBLE) {
    MoveWindow(top.hwnd(), 50, 40, 600, 500, FALSE);
    Resize(width, height);
  }
  void Resize(int width, int height) { MoveWindow(pane.hwnd(), 0, 0, width, height, FALSE); }
  HWND hwnd() const { return pane.hwnd(); }

  platform::testing::RecordingWindow top;
  platform::testing::RecordingWindow pane;
};

inline RECT RectInParent(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

inline std::vector<int> Ltrb(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Error boxes are answered at once.
inline void AnswerErrorBoxes() {
  platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return IDOK; });
}

// A test over a plain dialog made from a template's text, with the application made and error
// boxes answered.
class DialogFromText : public ::testing::Test {
 protected:
  explicit DialogFromText(const char* text) : text_(text) {}
  void SetUp() override {
    AnswerErrorBoxes();
    template_ = platform::testing::TemplateFromText(text_);
    ASSERT_TRUE(dialog_.CreateIndirect(&template_));
  }
  void TearDown() override {
    if (dialog_.m_hWnd) dialog_.DestroyWindow();
  }

  FApplication app_;
  platform::DialogTemplate template_;
  CDialog dialog_;

 private:
  const char* text_;
};

// The calls of that name the recording DC has seen.
inline std::vector<platform::gdi::GdiCall> CallsNamed(HDC dc, const std::string& name) {
  std::vector<platform::gdi::GdiCall> out;
  for (const auto& call : platform::gdi::RecordedCalls(dc))
    if (call.name == name) out.push_back(call);
  return out;
}

inline std::vector<std::string> ShownBoxTexts() {
  std::vector<std::string> texts;
  for (const auto& box : platform::testing::ShownMessageBoxes()) texts.push_back(box.text);
  return texts;
}

// A draw-item record on the DC, as a control sends it for an entry (-1: the empty field).
inline DRAWITEMSTRUCT DrawRecord(CDC& dc, UINT type, int index, UINT action, UINT state, const RECT& rect,
                                 ULONG_PTR data = 0) {
  DRAWITEMSTRUCT item;
  item.CtlType = type;
  item.itemID = static_cast<UINT>(index);
  item.itemAction = action;
  item.itemState = state;
  item.hDC = dc.GetSafeHdc();
  item.rcItem = rect;
  item.itemData = data;
  return item;
}

// The colours of a snapshot's rectangle x0..x1, y0..y1 (ends excluded), row by row.
inline std::vector<COLORREF> Region(const platform::testing::WindowSnapshot& shot, int x0, int y0, int x1, int y1) {
  std::vector<COLORREF> pixels;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) pixels.push_back(shot.At(x, y));
  }
  return pixels;
}

inline int Count(const std::vector<COLORREF>& pixels, COLORREF colour) {
  int n = 0;
  for (COLORREF p : pixels) n += p == colour ? 1 : 0;
  return n;
}

// Pixels of anti-aliased black text.
inline int CountDark(const std::vector<COLORREF>& pixels) {
  int n = 0;
  for (COLORREF c : pixels) n += GetRValue(c) + GetGValue(c) + GetBValue(c) < 240 ? 1 : 0;
  return n;
}

// Each tab of a tab control as "text=data", in order; "<err>" for a tab that cannot be read.
inline std::vector<std::string> TabTexts(HWND tabs) {
  std::vector<std::string> out;
  const auto count = static_cast<int>(SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[64];
    TCITEM item;
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = text;
    item.cchTextMax = 64;
    if (!SendMessage(tabs, TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item))) {
      out.push_back("<err>");
    } else {
      out.push_back(std::string(text) + "=" + std::to_string(item.lParam));
    }
  }
  return out;
}
