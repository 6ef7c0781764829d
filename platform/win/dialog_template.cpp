/*
 * Reads dialog templates written as tab-separated text lines and finds them again by dialog id.
 * The first lookup, or the first request for problems, parses the matching embedded resources into
 * two maps, one for the setup folder and one for the rest; later calls reuse them unchanged. A
 * line that cannot be read is reported and skipped, so one bad line does not cost the rest of its
 * file. An atomic flag decides which map is searched first and can be switched without parsing
 * again.
 */
#include "platform/win/dialog_template.h"

#include <atomic>
#include <charconv>
#include <unordered_map>

#include "platform/core/embedded_resources.h"
#include "platform/win/control_styles.h"
#include "platform/win/date_time_picker.h"
#include "platform/win/list_view.h"
#include "platform/core/resource_lines.h"
#include "platform/core/string_table.h"
#include "platform/win/window_messages.h"

namespace platform {

namespace {

struct StyleName {
  const char* name;
  DWORD value;
};

// The name is stringized as written while the second use expands to its value, so the spelling in
// a template is exactly that of the constant.
#define STYLE(name) {#name, name}
// One table serves both style and exstyle fields, and the match is exact, case included. A name
// missing here makes the whole field unreadable, so a new style needs an entry before a template
// can use it.
const StyleName kStyleNames[] = {
    STYLE(WS_OVERLAPPED), STYLE(WS_TABSTOP), STYLE(WS_GROUP), STYLE(WS_MAXIMIZEBOX), STYLE(WS_MINIMIZEBOX),
    STYLE(WS_THICKFRAME), STYLE(WS_SYSMENU), STYLE(WS_HSCROLL), STYLE(WS_VSCROLL), STYLE(WS_DLGFRAME),
    STYLE(WS_BORDER), STYLE(WS_CAPTION), STYLE(WS_MAXIMIZE), STYLE(WS_CLIPCHILDREN), STYLE(WS_CLIPSIBLINGS),
    STYLE(WS_DISABLED), STYLE(WS_VISIBLE), STYLE(WS_MINIMIZE), STYLE(WS_CHILD), STYLE(WS_POPUP),
    STYLE(WS_OVERLAPPEDWINDOW), STYLE(WS_POPUPWINDOW),
    // Extended styles, for exstyle lines.
    {"WS_EX_DLGMODALFRAME", 0x00000001}, {"WS_EX_NOPARENTNOTIFY", 0x00000004}, {"WS_EX_TOPMOST", 0x00000008},
    {"WS_EX_TRANSPARENT", 0x00000020}, {"WS_EX_TOOLWINDOW", 0x00000080}, {"WS_EX_WINDOWEDGE", 0x00000100},
    {"WS_EX_CLIENTEDGE", 0x00000200}, {"WS_EX_CONTEXTHELP", 0x00000400}, {"WS_EX_RIGHT", 0x00001000},
    {"WS_EX_CONTROLPARENT", 0x00010000}, {"WS_EX_STATICEDGE", 0x00020000},
    STYLE(DS_ABSALIGN), STYLE(DS_SYSMODAL), STYLE(DS_3DLOOK), STYLE(DS_FIXEDSYS), STYLE(DS_NOFAILCREATE),
    STYLE(DS_LOCALEDIT), STYLE(DS_SETFONT), STYLE(DS_MODALFRAME), STYLE(DS_NOIDLEMSG), STYLE(DS_SETFOREGROUND),
    STYLE(DS_CONTROL), STYLE(DS_CENTER), STYLE(DS_CENTERMOUSE), STYLE(DS_CONTEXTHELP), STYLE(DS_SHELLFONT),
    STYLE(BS_PUSHBUTTON), STYLE(BS_DEFPUSHBUTTON), STYLE(BS_CHECKBOX), STYLE(BS_AUTOCHECKBOX),
    STYLE(BS_RADIOBUTTON), STYLE(BS_3STATE), STYLE(BS_AUTO3STATE), STYLE(BS_GROUPBOX), STYLE(BS_USERBUTTON),
    STYLE(BS_AUTORADIOBUTTON), STYLE(BS_PUSHBOX), STYLE(BS_OWNERDRAW), STYLE(BS_LEFTTEXT), STYLE(BS_TEXT),
    STYLE(BS_ICON), STYLE(BS_BITMAP), STYLE(BS_LEFT), STYLE(BS_RIGHT), STYLE(BS_CENTER), STYLE(BS_TOP),
    STYLE(BS_BOTTOM), STYLE(BS_VCENTER), STYLE(BS_PUSHLIKE), STYLE(BS_MULTILINE), STYLE(BS_NOTIFY),
    STYLE(BS_FLAT),
    STYLE(ES_LEFT), STYLE(ES_CENTER), STYLE(ES_RIGHT), STYLE(ES_MULTILINE), STYLE(ES_UPPERCASE),
    STYLE(ES_LOWERCASE), STYLE(ES_PASSWORD), STYLE(ES_AUTOVSCROLL), STYLE(ES_AUTOHSCROLL), STYLE(ES_NOHIDESEL),
    STYLE(ES_OEMCONVERT), STYLE(ES_READONLY), STYLE(ES_WANTRETURN), STYLE(ES_NUMBER),
    STYLE(SS_LEFT), STYLE(SS_CENTER), STYLE(SS_RIGHT), STYLE(SS_ICON), STYLE(SS_BLACKRECT), STYLE(SS_GRAYRECT),
    STYLE(SS_WHITERECT), STYLE(SS_BLACKFRAME), STYLE(SS_GRAYFRAME), STYLE(SS_WHITEFRAME), STYLE(SS_USERITEM),
    STYLE(SS_SIMPLE), STYLE(SS_LEFTNOWORDWRAP), STYLE(SS_OWNERDRAW), STYLE(SS_BITMAP), STYLE(SS_ENHMETAFILE),
    STYLE(SS_ETCHEDHORZ), STYLE(SS_ETCHEDVERT), STYLE(SS_ETCHEDFRAME), STYLE(SS_NOPREFIX), STYLE(SS_NOTIFY),
    STYLE(SS_CENTERIMAGE), STYLE(SS_RIGHTJUST), STYLE(SS_REALSIZEIMAGE), STYLE(SS_SUNKEN),
    STYLE(SS_ENDELLIPSIS), STYLE(SS_PATHELLIPSIS), STYLE(SS_WORDELLIPSIS),
    STYLE(LBS_NOTIFY), STYLE(LBS_SORT), STYLE(LBS_NOREDRAW), STYLE(LBS_MULTIPLESEL), STYLE(LBS_OWNERDRAWFIXED),
    STYLE(LBS_OWNERDRAWVARIABLE), STYLE(LBS_HASSTRINGS), STYLE(LBS_USETABSTOPS), STYLE(LBS_NOINTEGRALHEIGHT),
    STYLE(LBS_MULTICOLUMN), STYLE(LBS_WANTKEYBOARDINPUT), STYLE(LBS_EXTENDEDSEL), STYLE(LBS_DISABLENOSCROLL),
    STYLE(LBS_NODATA), STYLE(LBS_NOSEL),
    STYLE(CBS_SIMPLE), STYLE(CBS_DROPDOWN), STYLE(CBS_DROPDOWNLIST), STYLE(CBS_OWNERDRAWFIXED),
    STYLE(CBS_OWNERDRAWVARIABLE), STYLE(CBS_AUTOHSCROLL), STYLE(CBS_OEMCONVERT), STYLE(CBS_SORT),
    STYLE(CBS_HASSTRINGS), STYLE(CBS_NOINTEGRALHEIGHT), STYLE(CBS_DISABLENOSCROLL), STYLE(CBS_UPPERCASE),
    STYLE(CBS_LOWERCASE),
    STYLE(SBS_HORZ), STYLE(SBS_VERT), STYLE(SBS_TOPALIGN), STYLE(SBS_LEFTALIGN), STYLE(SBS_BOTTOMALIGN),
    STYLE(SBS_RIGHTALIGN), STYLE(SBS_SIZEBOX), STYLE(SBS_SIZEGRIP),
    STYLE(TBS_AUTOTICKS), STYLE(TBS_VERT), STYLE(TBS_HORZ), STYLE(TBS_TOP), STYLE(TBS_BOTTOM), STYLE(TBS_LEFT),
    STYLE(TBS_RIGHT), STYLE(TBS_BOTH), STYLE(TBS_NOTICKS), STYLE(TBS_ENABLESELRANGE), STYLE(TBS_FIXEDLENGTH),
    STYLE(TBS_NOTHUMB), STYLE(TBS_TOOLTIPS), STYLE(TBS_REVERSED), STYLE(TBS_DOWNISLEFT),
    STYLE(LVS_REPORT), STYLE(LVS_SMALLICON), STYLE(LVS_LIST), STYLE(LVS_SINGLESEL), STYLE(LVS_SHOWSELALWAYS), STYLE(LVS_OWNERDRAWFIXED),
    STYLE(LVS_NOCOLUMNHEADER), STYLE(LVS_NOSORTHEADER),
    STYLE(DTS_UPDOWN), STYLE(DTS_SHOWNONE), STYLE(DTS_LONGDATEFORMAT), STYLE(DTS_TIMEFORMAT),
};
#undef STYLE

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Accepts an optional minus, then decimal or 0x digits, with a magnitude up to 0xFFFFFFFF. The
// sign comes before the prefix: "-0x10" gives -16, while "0x-10" is refused. On failure the output
// is left untouched.
bool ParseNumber(std::string_view text, long long* value) {
  text = Trim(text);
  bool negative = false;
  if (text.starts_with('-')) {
    negative = true;
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return false;
  unsigned long long v = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v, base);
  // from_chars stops quietly at the first foreign character, so the end is compared too: "12px"
  // would otherwise read as 12.
  if (error != std::errc() || end != text.data() + text.size() || v > 0xFFFFFFFFull) return false;
  *value = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
  return true;
}

// Narrows by refusing, not by wrapping: 0xFFFFFFFF is a valid number for a style but fails here
// instead of turning into -1.
bool ParseInt(std::string_view text, int* value) {
  long long v = 0;
  if (!ParseNumber(text, &v) || v < -2147483648LL || v > 2147483647LL) return false;
  *value = static_cast<int>(v);
  return true;
}

// A control id is a 16-bit value in a template; -1 (the unnamed statics) is kept as -1.
bool ParseItemId(std::string_view text, int* value) {
  // The value is stored before its range is checked, so callers must ignore it when this returns
  // false.
  return ParseInt(text, value) && *value >= -1 && *value <= 0xFFFF;
}

// Splits into at most the given number of parts, and the last keeps its remaining tabs: "a, tab,
// b, tab, c" with 2 fields gives "a" and "b, tab, c". There is at least one part even for an empty
// line. The parts are views into the line and must not outlive its storage.
std::vector<std::string_view> SplitTabs(std::string_view line, std::size_t fields) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < fields) {
    std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) break;
    parts.push_back(line.substr(0, tab));
    line.remove_prefix(tab + 1);
  }
  parts.push_back(line);
  return parts;
}

// Lookups hand out pointers into these maps, so the maps must not change once they are built.
struct Compiled {
  std::unordered_map<int, DialogTemplate> templates;
  std::unordered_map<int, DialogTemplate> setupTemplates;  // dialogs/setup/: the setup program's own
  std::vector<std::string> problems;
};

constexpr std::string_view kSetupFolder = "dialogs/setup/";
std::atomic<bool> useSetupTemplates{false};

// The static local is initialised once, on the first call, even when several threads arrive
// together.
const Compiled& CompiledTemplates() {
  static const Compiled compiled = [] {
    Compiled c;
    // The two folders track their origins apart, so an id found in both is no problem; an id
    // repeated within one of them is.
    std::unordered_map<int, std::string> origin;
    std::unordered_map<int, std::string> setupOrigin;
    for (const EmbeddedResource* r = EmbeddedResources(); r->name; ++r) {
      std::string_view name(r->name);
      if (!name.starts_with("dialogs/") || !name.ends_with(".txt")) continue;
      const bool setup = name.starts_with(kSetupFolder);
      auto& templates = setup ? c.setupTemplates : c.templates;
      auto& origins = setup ? setupOrigin : origin;
      // A fresh list for each resource, so that its messages can be given that resource's name as
      // prefix below.
      std::vector<std::string> problems;
      std::string_view data(reinterpret_cast<const char*>(r->data), r->size);
      for (DialogTemplate& t : ParseDialogTemplates(data, &problems)) {
        // Copied first because t may have been moved from by the time the id is needed again.
        int id = t.id;
        // emplace keeps the template already present, so of two with the same id the one met first
        // in resource order wins and the later one is reported.
        if (templates.emplace(id, std::move(t)).second) {
          origins.emplace(id, std::string(name));
        } else {
          problems.push_back("dialog " + std::to_string(id) + " is also in " + origins[id]);
        }
      }
      for (const std::string& p : problems) c.problems.push_back(std::string(name) + ": " + p);
    }
    return c;
  }();
  return compiled;
}

}  // namespace

// ORs the tokens together: "WS_EX_TOPMOST|0x20" gives 0x08 | 0x20 = 0x28. An empty token matches
// no name, so empty text and a trailing bar are both refused. The output is written only after the
// last token has been read, so a failure keeps the old style.
bool ParseStyleBits(std::string_view text, DWORD* style) {
  DWORD bits = 0;
  while (true) {
    std::size_t bar = text.find('|');
    // With no bar left, the position is npos and substr takes the whole rest; the loop then ends
    // after this token.
    std::string_view token = Trim(text.substr(0, bar));
    long long number = 0;
    if (!token.empty() && (token.front() == '-' || (token.front() >= '0' && token.front() <= '9'))) {
      if (!ParseNumber(token, &number)) return false;
      // The conversion wraps a negative number to its bit pattern, so -1 sets all the bits.
      bits |= static_cast<DWORD>(number);
    } else {
      bool known = false;
      for (const StyleName& s : kStyleNames) {
        if (token == s.name) {
          bits |= s.value;
          known = true;
          break;
        }
      }
      if (!known) return false;
    }
    if (bar == std::string_view::npos) break;
    text.remove_prefix(bar + 1);
  }
  *style = bits;
  return true;
}

std::vector<DialogTemplate> ParseDialogTemplates(std::string_view data, std::vector<std::string>* problems) {
  std::vector<DialogTemplate> templates;
  // A UTF-8 byte order mark would otherwise become part of the first keyword and make that line
  // unknown.
  if (data.starts_with("\xEF\xBB\xBF")) data.remove_prefix(3);
  // Font, control and exstyle lines belong to the last dialog read; an exstyle line applies to
  // the line before it (the dialog or a control), and to nothing after a line that was refused.
  bool inDialog = false;
  // Points into the vectors being filled, whose growth can move their elements. Each branch that
  // appends a dialog or control therefore sets it again right afterwards.
  DWORD* exStyleTarget = nullptr;
  int number = 0;
  while (!data.empty()) {
    std::string_view line = TakeLine(data);
    // Blank and comment lines count too, so reported numbers match the file.
    ++number;
    // The blank test must come first, as front() needs a non-empty line. A comment mark counts
    // only in the first column.
    if (Trim(line).empty() || line.front() == '#') continue;

    std::string problem;
    std::string_view keyword = line.substr(0, line.find('\t'));
    if (keyword == "dialog") {
      // Eight fields are the keyword, the six required values and an optional caption, which may
      // itself contain tabs.
      auto f = SplitTabs(line, 8);
      DialogTemplate t;
      if (f.size() < 7) {
        problem = "a dialog line needs id, x, y, width, height and style";
      } else if (!ParseInt(f[1], &t.id) || !ParseInt(f[2], &t.x) || !ParseInt(f[3], &t.y) ||
                 !ParseInt(f[4], &t.cx) || !ParseInt(f[5], &t.cy)) {
        problem = "a number of the dialog line cannot be read";
      } else if (!ParseStyleBits(f[6], &t.style)) {
        problem = "unknown style";
      } else {
        if (f.size() == 8) t.caption = UnescapeResourceText(f[7], &problem);
        templates.push_back(std::move(t));
      }
      // An unknown escape is reported, but the dialog has already been stored, so the lines after
      // it still belong to it. The test compares the message text, so its wording matters here.
      // After any other problem, following font, control and exstyle lines are refused instead of
      // joining the previous dialog.
      inDialog = problem.empty() || problem == "unknown escape";
      exStyleTarget = inDialog ? &templates.back().exStyle : nullptr;
    } else if (keyword == "font" || keyword == "control" || keyword == "exstyle") {
      if (!inDialog) {
        problem = "no dialog before this line";
      } else if (keyword == "font") {
        auto f = SplitTabs(line, 3);
        DialogTemplate& t = templates.back();
        if (f.size() < 3 || !ParseInt(f[1], &t.pointSize) || t.pointSize <= 0 || Trim(f[2]).empty()) {
          problem = "a font line needs a point size and a face";
        } else {
          t.face = std::string(Trim(f[2]));
        }
        // A dialog's own exstyle line must therefore stand before its font line.
        exStyleTarget = nullptr;
      } else if (keyword == "exstyle") {
        auto f = SplitTabs(line, 2);
        if (!exStyleTarget) {
          // The bits are assigned, not added: a second exstyle line for the same target replaces
          // the first, and an unreadable one leaves the earlier bits alone.
          problem = "no dialog or control line before this line";
        } else if (f.size() < 2 || !ParseStyleBits(f[1], exStyleTarget)) {
          problem = "unknown style";
        }
      } else {
        auto f = SplitTabs(line, 9);
        DialogItemTemplate item;
        if (f.size() < 8) {
          problem = "a control line needs class, id, x, y, width, height and style";
        } else if (Trim(f[1]).empty()) {
          problem = "no class name";
        } else if (!ParseItemId(f[2], &item.id) || !ParseInt(f[3], &item.x) || !ParseInt(f[4], &item.y) ||
                   !ParseInt(f[5], &item.cx) || !ParseInt(f[6], &item.cy)) {
          problem = "a number of the control line cannot be read";
        } else if (!ParseStyleBits(f[7], &item.style)) {
          problem = "unknown style";
        } else {
          item.className = std::string(Trim(f[1]));
          if (f.size() == 9) item.text = UnescapeResourceText(f[8], &problem);
          templates.back().items.push_back(std::move(item));
        }
        // items.back() is taken only when this line added an item; the refusals above set other
        // messages, and the list might still be empty then.
        bool read = problem.empty() || problem == "unknown escape";
        exStyleTarget = read ? &templates.back().items.back().exStyle : nullptr;
      }
    } else {
      problem = "unknown keyword";
    }
    if (!problem.empty() && problems) problems->push_back("line " + std::to_string(number) + ": " + problem);
  }
  return templates;
}

// Both maps are searched whatever the flag says; it matters only for an id present in both. The
// result points into the program-long maps, so it stays valid after the flag changes.
const DialogTemplate* FindDialogTemplate(int id) {
  const Compiled& compiled = CompiledTemplates();
  const auto& first = useSetupTemplates ? compiled.setupTemplates : compiled.templates;
  const auto& second = useSetupTemplates ? compiled.templates : compiled.setupTemplates;
  if (auto it = first.find(id); it != first.end()) return &it->second;
  auto it = second.find(id);
  return it == second.end() ? nullptr : &it->second;
}

// Affects later lookups only; templates already found are not exchanged.
void UseSetupDialogTemplates(bool use) { useSetupTemplates = use; }

// Returns a copy, covering both folders, and parses the resources if nothing has done so yet.
std::vector<std::string> DialogTemplateProblems() { return CompiledTemplates().problems; }

}  // namespace platform
