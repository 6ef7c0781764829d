#include "messages/str_fit.h"

#include <string>

#include "graphics/text_extent.h"
#include "messages/str_units.h"
#include "platform/mfc/wnd.h"

namespace {

constexpr char kEllipsis[] = "...";

int Width(CDC* dc, const std::string& text) { return GetDCTextExtent(dc, CString(text)).cx; }

void DropLastChar(std::string& text) { text.resize(static_cast<std::size_t>(str_units::LastStart(text))); }

void DropFirstChar(std::string& text) { text.erase(0, static_cast<std::size_t>(str_units::Length(text, 0))); }

}  // namespace

CString StrFitToDC(CString& text, CDC* dc, int width) {
  std::string kept = text.str();
  std::string shown = kept;
  while (Width(dc, shown) >= width && !kept.empty()) {
    DropLastChar(kept);
    shown = kept + kEllipsis;
  }
  text = CString(std::move(shown));
  return text;
}

CString StrFitToWindow(CString& text, CWnd* window, int width) {
  if (width <= 0 && window && window->m_hWnd) {
    RECT client{};
    window->GetClientRect(&client);
    width = client.right - client.left;
  }
  FMeasuringDC dc(window);
  return StrFitToDC(text, window ? dc.Get() : nullptr, width);
}

CString StrFitToDCMiddle(CString& text, CDC* dc, int width) {
  const std::string whole = text.str();
  const int half = str_units::Offset(whole, str_units::Count(whole) / 2);
  std::string left = whole.substr(0, static_cast<std::size_t>(half));
  std::string right = whole.substr(static_cast<std::size_t>(half));
  std::string shown = whole;
  while (Width(dc, shown) >= width && shown != kEllipsis) {
    if (!left.empty()) DropLastChar(left);
    if (!right.empty()) DropFirstChar(right);
    shown = left + kEllipsis + right;
  }
  text = CString(std::move(shown));
  return text;
}
