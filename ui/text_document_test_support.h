#pragma once
// Helpers of the text-document tests: a recording DC set up as the printer (MM_LOMETRIC, bold
// "Arial" 40) or as the preview (MM_TEXT), and the logged calls of one name.
#include <string>
#include <vector>

#include "foundation/integer_list.h"
#include "foundation/string_list.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/recording_dc.h"
#include "ui/bold_print_font.h"

// A layout surface: the DC in the mode with the print font selected for its whole life.
struct LayoutDC {
  explicit LayoutDC(int mode) : dc(1280, 1100), mode_(dc.SetMapMode(mode)), font(&dc, mode == MM_TEXT ? 15 : 40) {
    platform::gdi::ClearRecordedCalls(dc);
  }
  std::vector<platform::gdi::GdiCall> Calls(const std::string& name) const {
    std::vector<platform::gdi::GdiCall> calls;
    for (auto& call : platform::gdi::RecordedCalls(dc))
      if (call.name == name) calls.push_back(call);
    return calls;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (auto& call : platform::gdi::RecordedCalls(dc)) names.push_back(call.name);
    return names;
  }
  void Clear() { platform::gdi::ClearRecordedCalls(dc); }
  int LineHeight() {
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    return tm.tmHeight;
  }

  CRecordingDC dc;
  int mode_;
  FBoldPrintFont font;
};

inline FIntegerList FormatOf(std::initializer_list<LONG> values) {
  FIntegerList format;
  for (LONG v : values) format.AddValue(v);
  return format;
}

inline FStringList LinesOf(std::initializer_list<const char*> texts) {
  FStringList lines;
  for (const char* t : texts) lines.Append(t);
  return lines;
}
