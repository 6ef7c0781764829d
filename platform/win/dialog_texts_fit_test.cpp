// Every compiled-in dialog template built as a dialog: no static text, no button text and no
// formatted field's label is wider than its control (measured in the control's font with the
// platform's font metrics).
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/embedded_resources.h"
#include "platform/gdi/gdi.h"
#include "platform/win/control_styles.h"
#include "platform/win/dialog_template.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/dialog.h"
#include "platform/win/dialog_units.h"
#include "platform/win/window_messages.h"

namespace {

// The text as shown: "&x" underlines x, "&&" shows one '&'.
std::string Shown(const std::string& text, bool prefix) {
  if (!prefix) return text;
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

bool CaseInsensitiveEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The room a control leaves its text, in pixels (Windows' geometry at 96 DPI); -1 for a control
// whose text is not checked (edits, lists, icons and frames; their text is not a label).
struct Room {
  int width = -1;
  bool wraps = false;
  bool prefix = true;
};

Room RoomFor(const platform::DialogItemTemplate& item, int width) {
  Room room;
  const DWORD style = item.style;
  if (CaseInsensitiveEqual(item.className, "Static")) {
    const DWORD type = style & SS_TYPEMASK;
    if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE) return room;
    // Ellipsis styles shorten a long text on purpose.
    if (style & (SS_ENDELLIPSIS | SS_PATHELLIPSIS | SS_WORDELLIPSIS)) return room;
    room.width = width;
    room.wraps = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
    room.prefix = !(style & SS_NOPREFIX);
    return room;
  }
  if (!CaseInsensitiveEqual(item.className, "Button")) return room;
  const DWORD type = style & BS_TYPEMASK;
  if (style & (BS_ICON | BS_BITMAP) || type == BS_OWNERDRAW || type == BS_USERBUTTON) return room;
  room.wraps = (style & BS_MULTILINE) != 0;
  if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || (style & BS_PUSHLIKE)) {
    room.width = width - 2 * 3;  // the raised edge and a pixel of air each side
  } else if (type == BS_GROUPBOX) {
    room.width = width - 2 * 8;  // the caption stands in the frame's top edge
  } else {
    room.width = width - 17;  // the 13-pixel box or circle and the gap before the text
  }
  return room;
}

struct Clipped {
  std::string where;
  std::string text;
  int needed;
  int room;
};

// Texts the dialogs never show as they stand: the definitions of formatted fields ("%F,...",
// "%D,...": the dialog writes the value there), and the templates that only carry data.
bool CarriesDataOnly(const platform::DialogTemplate& t) {
  return t.caption == "Units Definitions" || t.caption == "Waypoint Record Dictionary Template";
}

bool ShownAsWritten(const platform::DialogTemplate& t, const platform::DialogItemTemplate& item) {
  if (CarriesDataOnly(t)) return false;
  if (!(item.style & WS_VISIBLE)) return false;
  return !item.text.starts_with('%');
}

// A formatted field's definition "%F,label,unit,...": the dialog writes the label into the
// control as its text ("Time  H : M" over a logbook column). Empty when the text is no field.
// (A unit of kind "T" adds its name in brackets, which the dictionary knows, not this test.)
std::string LabelOfField(const std::string& definition) {
  if (!definition.starts_with("%F,")) return std::string();
  const std::size_t from = 3;
  const std::size_t comma = definition.find(',', from);
  return definition.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
}

// The push buttons that show a picture in place of their text (the editor's and the transit
// view's steps and marks), by dialog and control id.
bool ShowsAPicture(const platform::DialogTemplate& t, const platform::DialogItemTemplate& item) {
  if (t.id != 1144 && t.id != 1185) return false;
  for (int id : {10212, 10238, 10239, 10213, 341, 342})
    if (item.id == id) return true;
  return false;
}

// The width a text needs in the font: the widest of its lines, or, word-wrapped, the widest
// line of the wrapping, too wide when the lines overflow the height.
int Needed(HDC dc, const std::string& shown, const Room& room, int height) {
  if (room.wraps) {
    RECT r{0, 0, room.width, 0};
    DrawText(dc, shown.c_str(), static_cast<int>(shown.size()), &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return r.bottom > height ? std::max<int>(r.right, room.width + 1) : r.right;
  }
  int needed = 0;
  std::size_t from = 0;
  while (from <= shown.size()) {
    std::size_t end = shown.find('\n', from);
    if (end == std::string::npos) end = shown.size();
    SIZE extent{};
    GetTextExtentPoint32(dc, shown.c_str() + from, static_cast<int>(end - from), &extent);
    needed = std::max<int>(needed, extent.cx);
    from = end + 1;
  }
  return needed;
}

// Each template built as a dialog; each control measured as it stands, in the font it was given.
std::vector<Clipped> ClippedTexts(const std::vector<platform::DialogTemplate>& templates, const std::string& file) {
  std::vector<Clipped> clipped;
  HDC dc = CreateCompatibleDC(nullptr);
  for (const platform::DialogTemplate& t : templates) {
    platform::testing::DialogRecorder recorder;
    platform::DialogTemplate hidden = t;
    hidden.style &= ~WS_VISIBLE;
    // Child forms (the views' templates) need a parent window.
    platform::testing::RecordingWindow parent(nullptr, 0, WS_POPUP);
    HWND dialog = CreateDialogIndirectParam(nullptr, &hidden, parent.hwnd(), platform::testing::DialogRecorder::Proc,
                                            recorder.Param());
    if (!dialog) {
      clipped.push_back({file + " dialog " + std::to_string(t.id), "(not built)", 0, 0});
      continue;
    }
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) {
      ShowWindow(dialog, SW_SHOWNA);
      platform::testing::SaveWindowPng(dialog, std::string(folder) + "/dialog_" + std::to_string(t.id) + ".png");
    }
    // The controls stand in template order (many share the id -1).
    HWND control = nullptr;
    for (const platform::DialogItemTemplate& item : t.items) {
      control = control ? GetWindow(control, GW_HWNDNEXT) : GetWindow(dialog, GW_CHILD);
      if (!control) break;
      RECT r{};
      GetWindowRect(control, &r);
      const std::string label = (item.style & WS_VISIBLE) && !CarriesDataOnly(t) ? LabelOfField(item.text) : std::string();
      if (label.empty() && (item.text.empty() || !ShownAsWritten(t, item) || ShowsAPicture(t, item))) continue;
      const Room room = RoomFor(item, r.right - r.left);
      if (room.width < 0) continue;
      HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0)));
      const std::string shown = label.empty() ? Shown(item.text, room.prefix) : label;
      const int needed = Needed(dc, shown, room, r.bottom - r.top);
      SelectObject(dc, old);
      if (needed > room.width) {
        clipped.push_back({file + " dialog " + std::to_string(t.id) + " item " + std::to_string(item.id), shown, needed,
                           room.width});
      }
    }
    DestroyWindow(dialog);
  }
  DeleteDC(dc);
  return clipped;
}

TEST(DialogTextsFit, EveryTemplatesTextsFitTheirControls) {
  int templates = 0;
  std::vector<Clipped> clipped;
  for (const platform::EmbeddedResource* r = platform::EmbeddedResources(); r->name; ++r) {
    const std::string_view name(r->name);
    if (!name.starts_with("dialogs/") || !name.ends_with(".txt")) continue;
    const auto parsed = platform::ParseDialogTemplates(std::string_view(reinterpret_cast<const char*>(r->data), r->size));
    templates += static_cast<int>(parsed.size());
    for (Clipped& c : ClippedTexts(parsed, std::string(name))) clipped.push_back(std::move(c));
  }
  EXPECT_GT(templates, 90) << "the program's and the setup's templates";
  for (const Clipped& c : clipped)
    ADD_FAILURE() << c.where << ": \"" << c.text << "\" needs " << c.needed << " pixels, has " << c.room;
  EXPECT_EQ(clipped.size(), 0u);
}

// The measuring itself: a text one pixel too wide for a push button is found, one that fits is not.
TEST(DialogTextsFit, FindsATextWiderThanItsButton) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = platform::CreateDialogFont(8, "MS Shell Dlg");
  HGDIOBJ old = SelectObject(dc, font);
  SIZE cancel{};
  GetTextExtentPoint32(dc, "Cancel", 6, &cancel);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  const SIZE base = platform::DialogBaseUnits(8, "MS Shell Dlg");
  // The narrowest button (in whole dialog units) that holds the text, and one unit less.
  int units = 1;
  while (platform::DialogUnitsToPixelsX(units, base) - 6 < cancel.cx) ++units;
  for (int cx : {units, units - 1}) {
    const std::string text = "dialog\t1\t0\t0\t200\t50\tWS_POPUP\n"
                             "font\t8\tMS Shell Dlg\n"
                             "control\tButton\t2\t0\t0\t" +
                             std::to_string(cx) + "\t14\tWS_VISIBLE|BS_PUSHBUTTON\t&Cancel\n";
    const auto found = ClippedTexts(platform::ParseDialogTemplates(text), "test");
    EXPECT_EQ(found.size(), cx == units ? 0u : 1u) << cx;
  }
}

// A formatted field's label is measured as the dialog writes it, the definition's other fields
// left out: "Time  H : M" needs about 80 pixels in the logbook's font, so 20 units are too few
// and 60 enough, though the definition itself is wider than either.
TEST(DialogTextsFit, MeasuresAFormattedFieldByItsLabel) {
  for (int cx : {60, 20}) {
    const std::string text = "dialog\t1\t0\t0\t200\t50\tWS_POPUP\n"
                             "font\t10\tTrebuchet MS\n"
                             "control\tStatic\t1142\t0\t0\t" +
                             std::to_string(cx) + "\t9\tWS_VISIBLE|SS_LEFT\t%F,Time  H : M,,0,,,(T,R,99990:00,:::)\n";
    const auto found = ClippedTexts(platform::ParseDialogTemplates(text), "test");
    ASSERT_EQ(found.size(), cx == 60 ? 0u : 1u) << cx;
    if (!found.empty()) {
      EXPECT_EQ(found[0].text, "Time  H : M");
    }
  }
}

}  // namespace
