#include "platform/win/system_metrics.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include <array>
#include <memory>
#include <mutex>

#include "platform/gdi/gdi_objects.h"

namespace {

constexpr int kColourCount = 31;

constexpr std::array<COLORREF, kColourCount> kClassicColours = {
    RGB(212, 208, 200),  // scroll bar
    RGB(58, 110, 165),   // desktop
    RGB(10, 36, 106),    // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(212, 208, 200),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(212, 208, 200),  // active border
    RGB(212, 208, 200),  // inactive border
    RGB(128, 128, 128),  // application workspace
    RGB(10, 36, 106),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(212, 208, 200),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(212, 208, 200),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(64, 64, 64),     // dark shadow
    RGB(212, 208, 200),  // light
    RGB(0, 0, 0),        // tooltip text
    RGB(255, 255, 225),  // tooltip background
    RGB(181, 181, 181),  // (unused index)
    RGB(0, 0, 128),      // hot-tracked item
    RGB(166, 202, 240),  // active caption gradient
    RGB(192, 192, 192),  // inactive caption gradient
    RGB(10, 36, 106),    // highlighted menu item
    RGB(212, 208, 200),  // menu bar
};

// The colours as the program set them; only this process sees a change.
std::mutex coloursMutex;
std::array<COLORREF, kColourCount> currentColours = kClassicColours;
std::array<HBRUSH, kColourCount> brushes{};

HBRUSH MakeStockBrush(COLORREF colour) {
  LOGBRUSH log{};
  log.lbStyle = BS_SOLID;
  log.lbColor = colour;
  return static_cast<HBRUSH>(
      platform::gdi::ObjectTable::Instance().Add(std::make_shared<platform::gdi::Brush>(log), true));
}

// The high byte of a colour value marks a palette colour; Qt wants the plain one.
QColor QtColourOf(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

// Qt's share of the system colours: the selection colours of the application's palette.
void ApplyToApplicationPalette(int index, COLORREF colour) {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return;
  QPalette palette = QGuiApplication::palette();
  if (index == COLOR_HIGHLIGHT)
    palette.setColor(QPalette::Highlight, QtColourOf(colour));
  else if (index == COLOR_HIGHLIGHTTEXT)
    palette.setColor(QPalette::HighlightedText, QtColourOf(colour));
  else
    return;
  QGuiApplication::setPalette(palette);
}

SIZE& ResolutionOverride() {
  static SIZE size{0, 0};
  return size;
}

QSize ScreenSize() {
  if (ResolutionOverride().cx > 0) return QSize(ResolutionOverride().cx, ResolutionOverride().cy);
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (QScreen* screen = app->primaryScreen()) return screen->geometry().size();
  }
  return QSize(1280, 1024);
}

}  // namespace

namespace platform {

SIZE DisplayResolution() {
  QSize size = ScreenSize();
  return SIZE{size.width(), size.height()};
}

void SetDisplayResolution(SIZE size) { ResolutionOverride() = size; }

}  // namespace platform

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN:
      return ScreenSize().width();
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
      return ScreenSize().height();
    case SM_CYFULLSCREEN:
      return ScreenSize().height() - 19;
    case SM_CXMAXIMIZED:
      return ScreenSize().width() + 8;
    case SM_CYMAXIMIZED:
      return ScreenSize().height() + 8;
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN:
    case SM_SWAPBUTTON:
      return 0;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return 17;
    case SM_CYCAPTION:
    case SM_CYMENU:
      return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_MOUSEPRESENT:
    case SM_CMONITORS:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
      return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CYSMCAPTION:
      return 15;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
      return 13;
    case SM_CXSIZE:
    case SM_CYSIZE:
      return 18;
    case SM_CXMIN:
    case SM_CXMINTRACK:
      return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK:
      return 27;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
      return 75;
  }
  return 0;
}

DWORD GetSysColor(int index) {
  std::lock_guard lock(coloursMutex);
  return index >= 0 && index < kColourCount ? currentColours[static_cast<std::size_t>(index)] : 0;
}

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= kColourCount) return nullptr;
  std::lock_guard lock(coloursMutex);
  HBRUSH& brush = brushes[static_cast<std::size_t>(index)];
  if (!brush) brush = MakeStockBrush(currentColours[static_cast<std::size_t>(index)]);
  return brush;
}

BOOL SetSysColors(int count, const int* elements, const COLORREF* colours) {
  if (count < 0 || (count > 0 && (!elements || !colours))) return FALSE;
  for (int i = 0; i < count; ++i)
    if (elements[i] < 0 || elements[i] >= kColourCount) return FALSE;
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<std::size_t>(elements[i]);
    {
      std::lock_guard lock(coloursMutex);
      currentColours[index] = colours[i];
      // A brush handed out earlier keeps its colour; later asks get the new one.
      if (brushes[index]) brushes[index] = MakeStockBrush(colours[i]);
    }
    ApplyToApplicationPalette(elements[i], colours[i]);
  }
  return TRUE;
}

UINT GetDoubleClickTime() { return 500; }
