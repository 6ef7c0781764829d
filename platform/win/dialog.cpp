/*
 * Builds dialogs from templates, runs them modally or modelessly, and gives them their keyboard
 * behaviour. CreateDialogFromTemplate passes a DialogState to the window procedure through a
 * thread-local, makes the controls, sends WM_INITDIALOG and shows the window. RunModalDialog adds
 * a disabled owner and a ModalLoop, which EndDialog or the destruction of the window ends.
 * DefDlgProc offers messages to the dialog's own procedure first, then handles the default id,
 * focus and cleanup. IsDialogMessage turns keys into focus moves and commands before ordinary
 * dispatch. The state is found by window handle in a map under a mutex, until WM_NCDESTROY erases
 * it.
 */
#include "platform/win/dialog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/core/cstring.h"
#include "platform/core/text_format.h"
#include "platform/gdi/gdi.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_colour_messages.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/dialog_units.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard.h"
#include "platform/win/message_box.h"
#include "platform/win/message_queue.h"
#include "platform/win/modal_loop.h"
#include "platform/win/pointer.h"
#include "platform/win/standard_controls.h"
#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"

namespace platform {

namespace {

// Held by shared_ptr, so that RunModalDialog can still read ended and result after the window and
// its map entry are gone.
struct DialogState {
  DLGPROC proc = nullptr;
  HFONT font = nullptr;
  SIZE base;
  // 0 means no default id; Enter then falls back to IDOK.
  int defId = 0;
  bool modal = false;
  // Once set it stays set: a later EndDialog changes nothing, so the first result stands.
  bool ended = false;
  INT_PTR result = 0;
  // Points to a loop on RunModalDialog's stack, so it is non-null only while that loop runs.
  ModalLoop* loop = nullptr;
  // Set only when this dialog did the disabling; an owner that was already disabled is left for
  // whoever disabled it.
  HWND disabledOwner = nullptr;
  HWND lastFocus = nullptr;
};

struct States {
  std::mutex mutex;
  std::unordered_map<HWND, std::shared_ptr<DialogState>> byWindow;
};

States& TheStates() {
  static States states;
  return states;
}

// Gives out a shared copy, so the state stays alive after the lock is released, even if the window
// is destroyed meanwhile. Null means the window is not a dialog, or no longer one.
std::shared_ptr<DialogState> StateOf(HWND hwnd) {
  States& s = TheStates();
  std::lock_guard lock(s.mutex);
  auto it = s.byWindow.find(hwnd);
  return it == s.byWindow.end() ? nullptr : it->second;
}

// The state of the dialog being created on this thread: its class procedure takes it with the
// first message.
thread_local std::shared_ptr<DialogState> creating;

void RegisterDialogClass() {
  static const bool registered = [] {
    WNDCLASS c;
    c.lpfnWndProc = DefDlgProc;
    c.lpszClassName = WC_DIALOG;
    // A class brush may be a system colour index plus one; the one keeps index 0 apart from a null
    // brush.
    c.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
    c.style = CS_DBLCLKS | CS_SAVEBITS;
    return RegisterClass(&c) != 0;
  }();
  (void)registered;
}

bool IsClass(HWND hwnd, const char* name) {
  char buffer[64];
  return GetClassName(hwnd, buffer, sizeof buffer) > 0 && CompareNoCase(buffer, name) == 0;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

bool IsPushButton(HWND hwnd) {
  if (!hwnd || !IsClass(hwnd, WC_BUTTON)) return false;
  DWORD type = StyleOf(hwnd) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// Null and anything but a plain push button are ignored, so callers can pass the result of
// GetDlgItem unchecked. The message goes out only when the look really changes.
void SetButtonDefault(HWND button, bool isDefault) {
  if (!IsPushButton(button)) return;
  DWORD style = StyleOf(button);
  bool now = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  if (now == isDefault) return;
  SendMessage(button, BM_SETSTYLE, (style & ~BS_TYPEMASK) | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), TRUE);
}

bool Contains(HWND dialog, HWND hwnd) { return hwnd && (hwnd == dialog || IsChild(dialog, hwnd)); }

// The dialog's items in order: its children, with the children of a WS_EX_CONTROLPARENT child
// in that child's place.
void CollectItems(HWND parent, std::vector<HWND>* items) {
  // The container itself is never listed. If it is hidden or disabled its whole subtree is left
  // out, so the focus cannot land on a control inside it.
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    DWORD exStyle = static_cast<DWORD>(GetWindowLong(child, GWL_EXSTYLE));
    DWORD style = StyleOf(child);
    if (exStyle & WS_EX_CONTROLPARENT) {
      if ((style & WS_VISIBLE) && !(style & WS_DISABLED)) CollectItems(child, items);
    } else {
      items->push_back(child);
    }
  }
}

std::vector<HWND> Items(HWND dialog) {
  std::vector<HWND> items;
  CollectItems(dialog, &items);
  return items;
}

bool Usable(HWND hwnd) {
  DWORD style = StyleOf(hwnd);
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The push buttons that should carry BS_DEFPUSHBUTTON after the focus moved: a focused push
// button is the default while it has the focus, otherwise the dialog's default id is.
void CheckDefaultButton(HWND dialog, HWND oldFocus, HWND newFocus) {
  auto state = StateOf(dialog);
  if (!state) return;
  // Example with OK as the default id: moving from OK to Cancel takes the mark off OK and puts it
  // on Cancel; moving on to an edit gives it back to OK. When neither the old nor the new focus is
  // a push button, nothing changes.
  HWND byId = state->defId ? GetDlgItem(dialog, state->defId) : nullptr;
  bool oldPush = Contains(dialog, oldFocus) && IsPushButton(oldFocus);
  bool newPush = Contains(dialog, newFocus) && IsPushButton(newFocus);
  if (newPush) {
    if (oldPush && oldFocus != newFocus) SetButtonDefault(oldFocus, false);
    if (byId && byId != newFocus) SetButtonDefault(byId, false);
    SetButtonDefault(newFocus, true);
  } else if (oldPush) {
    if (oldFocus != byId) SetButtonDefault(oldFocus, false);
    if (byId) SetButtonDefault(byId, true);
  }
}

// Moves the focus to an item as the keyboard interface does: an edit's text is selected.
void DialogSetFocus(HWND dialog, HWND item) {
  if (!item) return;
  HWND old = GetFocus();
  if (SendMessage(item, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(item, EM_SETSEL, 0, -1);
  SetFocus(item);
  // The focus is read again because a handler run by SetFocus may have sent it elsewhere.
  CheckDefaultButton(dialog, old, GetFocus());
}

// Called from EndDialog, WM_DESTROY and RunModalDialog. The field is cleared before EnableWindow,
// so the owner is enabled once, whichever comes first and even if the call leads back here.
void ReenableOwner(DialogState& state) {
  if (state.disabledOwner) {
    HWND owner = state.disabledOwner;
    state.disabledOwner = nullptr;
    if (IsWindow(owner)) EnableWindow(owner, TRUE);
  }
}

// The top-level window that owns hwnd (itself when it is top level).
HWND RootOwner(HWND hwnd) {
  while (hwnd && (StyleOf(hwnd) & WS_CHILD)) hwnd = GetParent(hwnd);
  return hwnd;
}

// The mnemonic of a text: the character after a single '&', lower-cased; 0 for none.
char Mnemonic(const std::string& text) {
  // In "Save && E&xit" the doubled && is skipped as a literal ampersand and the answer is 'x'. The
  // bound i + 1 makes a lone '&' at the end count as no mnemonic.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return AsciiToLower(text[i + 1]);
  }
  return 0;
}

std::string TextOf(HWND hwnd) {
  // One extra character makes room for the terminator; the text is then cut to the length actually
  // copied.
  std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Alt+letter, or a letter no item wants: the item with that mnemonic acts (a button is clicked,
// a static hands the focus to the next item, anything else takes the focus).
bool HandleMnemonic(HWND dialog, char c) {
  c = AsciiToLower(c);
  // Mnemonic answers 0 for a text without one, so a zero character would match every such item.
  if (!c) return false;
  // The search starts from the first item each time, so when two usable items share a letter the
  // earlier one gets it.
  for (HWND item : Items(dialog)) {
    if (!Usable(item)) continue;
    bool isStatic = IsClass(item, WC_STATIC);
    // Only static types up to SS_RIGHT, the plain text ones, can act as labels; higher types such
    // as icons are passed over.
    if (isStatic && (StyleOf(item) & (SS_NOPREFIX | SS_TYPEMASK)) != 0 && (StyleOf(item) & SS_TYPEMASK) > SS_RIGHT)
      continue;
    if (isStatic && (StyleOf(item) & SS_NOPREFIX)) continue;
    if (Mnemonic(TextOf(item)) != c) continue;
    if (isStatic) {
      // The search goes forward from the label, so a label has to stand directly before its
      // control in the item order.
      DialogSetFocus(dialog, GetNextDlgTabItem(dialog, item, FALSE));
    } else if (IsClass(item, WC_BUTTON) && (StyleOf(item) & BS_TYPEMASK) != BS_GROUPBOX) {
      DialogSetFocus(dialog, item);
      SendMessage(item, BM_CLICK, 0, 0);
    } else {
      DialogSetFocus(dialog, item);
    }
    return true;
  }
  return false;
}

void SendCommand(HWND dialog, int id, HWND control) {
  SendMessage(dialog, WM_COMMAND, MAKELONG(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

// Enter: the focused push button, else the default id, else IDOK; a disabled button beeps.
void PressDefault(HWND dialog) {
  HWND focus = GetFocus();
  int id = IDOK;
  HWND button = nullptr;
  if (Contains(dialog, focus) && IsPushButton(focus)) {
    button = focus;
    id = GetDlgCtrlID(focus);
  } else {
    LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    // The id is in the low word and counts only with DC_HASDEFID in the high word; otherwise id
    // stays IDOK.
    if (HIWORD(static_cast<std::uintptr_t>(def)) == DC_HASDEFID) id = LOWORD(static_cast<std::uintptr_t>(def));
    button = GetDlgItem(dialog, id);
  }
  // A missing button does not stop the command: it is sent with a null control, so a dialog
  // without an OK button still hears Enter.
  if (button && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendCommand(dialog, id, button);
}

// Shared by Escape and WM_CLOSE. A dialog with no IDCANCEL control still gets the command, while a
// disabled Cancel button blocks both ways of closing.
void PressCancel(HWND dialog) {
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  if (cancel && !IsWindowEnabled(cancel)) {
    MessageBeep(0);
    return;
  }
  SendCommand(dialog, IDCANCEL, cancel);
}

// Shows a dialog; as on activation, the first tab stop gets the focus when no item has it.
void Show(HWND dialog) {
  ShowWindow(dialog, SW_SHOWNORMAL);
  if (!IsChild(dialog, GetFocus())) {
    if (HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE)) DialogSetFocus(dialog, first);
  }
}

POINT OwnerOrigin(HWND owner) {
  POINT origin;
  if (owner) ClientToScreen(owner, &origin);
  return origin;
}

}  // namespace

// Climbs from the item through child windows to the nearest dialog, so items inside nested
// containers count too. The item noted here is the one WM_SETFOCUS returns to; outside a dialog
// nothing is recorded.
void NoteDialogFocus(HWND item, HWND previous) {
  HWND dialog = GetParent(item);
  while (dialog && !IsDialogWindow(dialog) && (StyleOf(dialog) & WS_CHILD)) dialog = GetParent(dialog);
  auto state = StateOf(dialog);
  if (!state) return;
  state->lastFocus = item;
  CheckDefaultButton(dialog, previous, item);
}

HBRUSH DefaultControlColour(UINT message, HDC dc) {
  int text = COLOR_WINDOWTEXT;
  int background = COLOR_3DFACE;
  if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX) background = COLOR_WINDOW;
  if (message == WM_CTLCOLORSCROLLBAR) background = COLOR_SCROLLBAR;
  // Without a device context only the brush is chosen. It is a system brush, which the caller must
  // not delete.
  if (dc) {
    SetTextColor(dc, GetSysColor(text));
    SetBkColor(dc, GetSysColor(message == WM_CTLCOLORSCROLLBAR ? COLOR_WINDOW : background));
  }
  return GetSysColorBrush(background);
}

bool IsDialogWindow(HWND hwnd) { return StateOf(hwnd) != nullptr; }

bool IsModalDialogRunning(HWND dialog) {
  auto state = StateOf(dialog);
  return state && state->modal && !state->ended;
}

SIZE DialogBaseUnitsOf(HWND dialog) {
  if (auto state = StateOf(dialog)) return state->base;
  return DialogBaseUnits(8, "MS Shell Dlg");
}

// Returns null when the window or a required control cannot be made, and also when the created
// hook or WM_INITDIALOG destroys the dialog.
HWND CreateDialogFromTemplate(const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param,
                              const DialogCreatedHook& created) {
  RegisterDialogClass();
  RegisterStandardControls();
  auto state = std::make_shared<DialogState>();
  state->proc = proc;
  state->base = DialogBaseUnits(t.pointSize, t.face);

  // Visibility is held back so that the window does not appear before its controls exist and
  // WM_INITDIALOG has run; Show does it at the end.
  DWORD style = t.style & ~WS_VISIBLE;
  DWORD exStyle = t.exStyle;
  if (t.style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
  if (t.style & DS_CONTROL) exStyle |= WS_EX_CONTROLPARENT;
  RECT r{0, 0, DialogUnitsToPixelsX(t.cx, state->base), DialogUnitsToPixelsY(t.cy, state->base)};
  // The template's size is that of the client area. This adds the frame and caption, so exStyle
  // must already hold the flags derived from the DS_ styles.
  AdjustWindowRectEx(&r, style, FALSE, exStyle);
  int width = r.right - r.left;
  int height = r.bottom - r.top;
  int x = DialogUnitsToPixelsX(t.x, state->base);
  int y = DialogUnitsToPixelsY(t.y, state->base);
  HWND parent = owner;
  // A child dialog keeps its parent and its template position. Any other is owned by the top-level
  // window and placed on the screen: centred, absolute, or offset from the owner's client corner.
  if (!(style & WS_CHILD)) {
    parent = RootOwner(owner);
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (t.style & DS_CENTER) {
      x = (screenWidth - width) / 2;
      y = (screenHeight - height) / 2;
    } else if (!(t.style & DS_ABSALIGN)) {
      POINT origin = OwnerOrigin(owner);
      x += origin.x;
      y += origin.y;
    }
    // A dialog is kept on the screen.
    x = std::max(0, std::min(x, screenWidth - width));
    // Taking the maximum last matters for a dialog larger than the screen: with height 700 on a
    // screen of 600, y = 50 becomes -100 and then 0, so the caption stays visible.
    y = std::max(0, std::min(y, screenHeight - height));
  }

  // The first message inside CreateWindowEx takes the state and clears the thread-local, so a
  // dialog made by a later handler cannot pick up the wrong one. Restoring the outer value also
  // drops a state that no message claimed.
  auto outer = creating;
  creating = state;
  HWND dialog = CreateWindowEx(exStyle, WC_DIALOG, t.caption.c_str(), style, x, y, width, height, parent, nullptr,
                               nullptr, nullptr);
  creating = outer;
  if (!dialog) return nullptr;
  // Runs before there are any controls and before WM_INITDIALOG, so what the hook sets is already
  // in place when the dialog's procedure initialises. The hook may destroy the window, hence the
  // check after it.
  if (created) created(dialog);
  if (!IsWindow(dialog)) return nullptr;

  // Stored directly as well as sent, because the dialog's procedure may handle WM_SETFONT itself.
  // The controls share this one font, which has to live until WM_NCDESTROY.
  state->font = CreateDialogFont(t.pointSize, t.face);
  SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
  for (const DialogItemTemplate& item : t.items) {
    RECT ir{item.x, item.y, item.x + item.cx, item.y + item.cy};
    ir = DialogUnitsToPixels(ir, state->base);
    HWND control = CreateWindowEx(item.exStyle, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD,
                                  ir.left, ir.top, ir.right - ir.left, ir.bottom - ir.top, dialog,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), nullptr, nullptr);
    if (!control) {
      // With DS_NOFAILCREATE a control that cannot be made is left out; without it the whole
      // dialog fails.
      if (t.style & DS_NOFAILCREATE) continue;
      DestroyWindow(dialog);
      return nullptr;
    }
    SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
    // The first default push button in template order sets the default id; later ones do not
    // replace it.
    if (!state->defId && IsClass(control, WC_BUTTON) && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      state->defId = item.id;
    }
  }

  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  // A nonzero answer asks for the focus to go to the first tab stop; zero means the procedure has
  // placed it itself. The procedure may also have called EndDialog, in which case the dialog is
  // neither focused nor shown.
  LRESULT focusFirst = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  if (!IsWindow(dialog)) return nullptr;
  if (focusFirst && first && IsWindow(first) && !state->ended) DialogSetFocus(dialog, first);
  if ((t.style & WS_VISIBLE) && !state->ended) Show(dialog);
  return dialog;
}

// Returns the value given to EndDialog, or -1 when the dialog could not be created. If EndDialog
// was called during WM_INITDIALOG, no loop runs and its result is returned at once.
INT_PTR RunModalDialog(const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param, const ModalDialogHooks& hooks) {
  HWND root = RootOwner(owner);
  std::shared_ptr<DialogState> state;
  DialogMessageFilter filter = hooks.filter;
  HWND dialog = CreateDialogFromTemplate(t, root, proc, param, [&](HWND hwnd) {
    // The state is caught here because StateOf finds nothing once the window is destroyed, and the
    // result is read after that.
    state = StateOf(hwnd);
    if (state) state->modal = true;
    if (hooks.created) hooks.created(hwnd);
  });
  if (!dialog || !state) return -1;
  if (!state->ended) CallModalDialogInitialisedHook(dialog);
  if (!state->ended && IsWindow(dialog)) {
    // With nested modal dialogs the owner may already be disabled; it is then not recorded, so
    // closing the inner dialog does not enable it too early.
    if (root && IsWindowEnabled(root)) {
      EnableWindow(root, FALSE);
      state->disabledOwner = root;
    }
    Show(dialog);
    ModalLoop loop(nullptr, dialog);
    if (!filter) {
      filter = [](HWND d, MSG* msg) { return CallApplicationMessageFilter(msg) || IsDialogMessage(d, msg); };
    }
    loop.SetMessageFilter([dialog, filter](MSG* msg) { return filter(dialog, msg); });
    // Showing the window sends messages, and one of them may have called EndDialog while loop was
    // still null. A loop started after that would have nothing to end it.
    if (!state->ended) {
      state->loop = &loop;
      int code = loop.Run();
      state->loop = nullptr;
      // A WM_QUIT or a window destroyed under the loop ends it without EndDialog.
      if (!state->ended) {
        state->ended = true;
        state->result = code;
      }
    }
  }
  // Must come before the window is destroyed: while the owner is disabled, Windows would activate
  // some other window instead. EndDialog has normally done it already; this covers a loop ended by
  // WM_QUIT.
  ReenableOwner(*state);
  if (IsWindow(dialog)) {
    if (hooks.destroy) {
      hooks.destroy(dialog);
    } else {
      DestroyWindow(dialog);
    }
  }
  return state->result;
}

}  // namespace platform

using platform::StateOf;

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto state = StateOf(dialog);
  if (!state && platform::creating) {
    state = platform::creating;
    platform::creating = nullptr;
    platform::States& s = platform::TheStates();
    // The mutex is not recursive, so the lock ends with this block; the dialog's procedure runs
    // later and may reach StateOf again.
    std::lock_guard lock(s.mutex);
    s.byWindow[dialog] = state;
  }
  if (!state) return DefWindowProc(dialog, message, wParam, lParam);

  if (state->proc) {
    // A framework exception abandons the message: it counts as not handled.
    INT_PTR handled = FALSE;
    platform::detail::RunAbandoningOnException([&] { handled = state->proc(dialog, message, wParam, lParam); });
    // For WM_INITDIALOG even FALSE is passed on, since CreateDialogFromTemplate reads it as "leave
    // the focus alone". For other messages FALSE means the defaults below apply.
    if (handled || message == WM_INITDIALOG) return handled;
    // The procedure may have destroyed the dialog; the local shared_ptr keeps the state valid, but
    // the handle must not be used again.
    if (!IsWindow(dialog)) return 0;
  }

  if (platform::IsCtlColorMessage(message))
    return reinterpret_cast<LRESULT>(platform::DefaultControlColour(message, reinterpret_cast<HDC>(wParam)));
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_SETFONT:
      state->font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state->font);
    case WM_CLOSE:
      // Closing only sends the IDCANCEL command; it is up to the dialog's procedure to end or
      // destroy the dialog.
      platform::PressCancel(dialog);
      return 0;
    case DM_GETDEFID:
      return state->defId ? static_cast<LRESULT>(MAKELONG(static_cast<WORD>(state->defId), DC_HASDEFID)) : 0;
    case DM_SETDEFID: {
      HWND old = state->defId ? GetDlgItem(dialog, state->defId) : nullptr;
      state->defId = static_cast<int>(wParam);
      HWND focus = GetFocus();
      // A focused push button keeps the default look, so only the id changes now;
      // CheckDefaultButton marks the new button when the focus leaves.
      if (!(platform::Contains(dialog, focus) && platform::IsPushButton(focus))) {
        HWND now = GetDlgItem(dialog, state->defId);
        if (old != now) platform::SetButtonDefault(old, false);
        platform::SetButtonDefault(now, true);
      }
      return TRUE;
    }
    case DM_REPOSITION:
      return 0;
    case WM_NEXTDLGCTL: {
      HWND target;
      // A nonzero low word of lParam says that wParam is the window to focus; otherwise wParam
      // chooses the direction, nonzero for backwards.
      if (LOWORD(static_cast<std::uintptr_t>(lParam))) {
        target = reinterpret_cast<HWND>(wParam);
      } else {
        target = GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
      }
      if (platform::Contains(dialog, target)) platform::DialogSetFocus(dialog, target);
      return 0;
    }
    case WM_SETFOCUS: {
      // When the dialog gets the focus back, the item that last had it is restored, or the first
      // tab stop if that window is gone.
      HWND target = state->lastFocus && IsWindow(state->lastFocus) ? state->lastFocus : nullptr;
      if (!target) target = GetNextDlgTabItem(dialog, nullptr, FALSE);
      if (target) platform::DialogSetFocus(dialog, target);
      return 0;
    }
    case WM_ERASEBKGND: {
      // The dialog's background is the brush WM_CTLCOLORDLG answers.
      auto brush =
          reinterpret_cast<HBRUSH>(SendMessage(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
      if (!brush || !wParam) break;
      RECT client;
      GetClientRect(dialog, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      return TRUE;
    }
    case WM_DESTROY:
      platform::ReenableOwner(*state);
      // A window destroyed without EndDialog still has to release its modal loop. Since ended is
      // set here, RunModalDialog keeps the stored result, which is still 0.
      if (state->loop && !state->ended) {
        state->ended = true;
        state->loop->End(static_cast<int>(state->result));
      }
      break;
    case WM_NCDESTROY: {
      // Default handling runs before the lock is taken, so whatever it sets off can still look up
      // states.
      LRESULT result = DefWindowProc(dialog, message, wParam, lParam);
      if (state->font) DeleteObject(state->font);
      state->font = nullptr;
      platform::States& s = platform::TheStates();
      std::lock_guard lock(s.mutex);
      s.byWindow.erase(dialog);
      return result;
    }
  }
  return DefWindowProc(dialog, message, wParam, lParam);
}

// Does not destroy the window: it hides it and stops the loop, and RunModalDialog destroys it
// afterwards. A modeless dialog is only hidden.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  auto state = StateOf(dialog);
  if (!state) return FALSE;
  if (state->ended) return TRUE;
  state->ended = true;
  state->result = result;
  // The owner is enabled before the dialog is hidden, so that activation can pass to it.
  platform::ReenableOwner(*state);
  ShowWindow(dialog, SW_HIDE);
  // The loop gets the value cut to an int; RunModalDialog returns the full one from the state.
  if (state->loop) state->loop->End(static_cast<int>(result));
  return TRUE;
}

// TRUE means the message is finished with, including those this function translates and dispatches
// itself, so the caller must not dispatch it again. FALSE leaves the message untouched.
BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
  if (!msg || !platform::IsDialogWindow(dialog) || !platform::Contains(dialog, msg->hwnd)) return FALSE;
  if (msg->message == WM_KEYDOWN || msg->message == WM_CHAR || msg->message == WM_SYSCHAR) {
    // Asks the control with the focus which keys it wants. Where it claims one, the break below
    // leaves the switch and the key reaches the control through DispatchMessage.
    LRESULT code = SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    bool wantsAll = (code & DLGC_WANTALLKEYS) != 0;
    if (msg->message == WM_KEYDOWN && !wantsAll) {
      switch (msg->wParam) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) break;
          platform::DialogSetFocus(dialog, GetNextDlgTabItem(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0));
          return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
          if (code & DLGC_WANTARROWS) break;
          bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
          HWND next = GetNextDlgGroupItem(dialog, GetFocus(), back);
          if (next && next != GetFocus()) {
            platform::DialogSetFocus(dialog, next);
            if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
              DWORD type = platform::StyleOf(next) & BS_TYPEMASK;
              // An automatic radio button is clicked as the arrows reach it, so the choice follows
              // the focus; other radio buttons only get the focus.
              if (type == BS_AUTORADIOBUTTON) SendMessage(next, BM_CLICK, 0, 0);
            }
          }
          return TRUE;
        }
        case VK_RETURN:
          platform::PressDefault(dialog);
          return TRUE;
        case VK_ESCAPE:
          platform::PressCancel(dialog);
          return TRUE;
      }
    }
    if (msg->message == WM_SYSCHAR && platform::HandleMnemonic(dialog, static_cast<char>(msg->wParam))) return TRUE;
    // A plain letter acts as a mnemonic only if the control does not take characters, or typing in
    // an edit would press buttons. With Alt, above, that test is not needed.
    if (msg->message == WM_CHAR && !(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) &&
        platform::HandleMnemonic(dialog, static_cast<char>(msg->wParam)))
      return TRUE;
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> items = platform::Items(dialog);
  int n = static_cast<int>(items.size());
  if (n == 0) return nullptr;
  auto at = std::find(items.begin(), items.end(), control);
  // For a control not in the list, the start is chosen so that the first step lands on an end.
  // With 5 items, forwards gives (4 + 1) % 5 = 0 and backwards (0 - 1 + 10) % 5 = 4.
  int start = at == items.end() ? (previous ? 0 : n - 1) : static_cast<int>(at - items.begin());
  for (int k = 1; k <= n; ++k) {
    int i = previous ? (start - k + n * 2) % n : (start + k) % n;
    HWND item = items[static_cast<std::size_t>(i)];
    if (item == control) break;
    if ((platform::StyleOf(item) & WS_TABSTOP) && platform::Usable(item)) return item;
  }
  // No other tab stop was found: a listed control is returned as it is, an unlisted one gives
  // null.
  return at == items.end() ? nullptr : control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> items = platform::Items(dialog);
  auto at = std::find(items.begin(), items.end(), control);
  if (at == items.end()) return GetNextDlgTabItem(dialog, nullptr, previous);
  // A group runs from an item with WS_GROUP up to the item before the next one. In a group at 2 to
  // 4, going back from 2 gives (0 - 1 + 6) % 3 = 2, which is item 4, so the arrows wrap inside it.
  int index = static_cast<int>(at - items.begin());
  int first = index;
  while (first > 0 && !(platform::StyleOf(items[static_cast<std::size_t>(first)]) & WS_GROUP)) --first;
  int last = index;
  while (last + 1 < static_cast<int>(items.size()) &&
         !(platform::StyleOf(items[static_cast<std::size_t>(last + 1)]) & WS_GROUP))
    ++last;
  int n = last - first + 1;
  for (int k = 1; k < n; ++k) {
    int offset = previous ? (index - first - k + n * 2) % n : (index - first + k) % n;
    HWND item = items[static_cast<std::size_t>(first + offset)];
    if (platform::Usable(item)) return item;
  }
  return control;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  if (!rect || !platform::IsDialogWindow(dialog)) return FALSE;
  *rect = platform::DialogUnitsToPixels(*rect, platform::DialogBaseUnitsOf(dialog));
  return TRUE;
}

LONG GetDialogBaseUnits() {
  SIZE base = platform::DialogBaseUnits(8, "MS Shell Dlg");
  return static_cast<LONG>(MAKELONG(static_cast<WORD>(base.cx), static_cast<WORD>(base.cy)));
}

INT_PTR DialogBoxIndirectParam(HINSTANCE, const platform::DialogTemplate* dialog, HWND owner, DLGPROC proc,
                               LPARAM param) {
  return dialog ? platform::RunModalDialog(*dialog, owner, proc, param) : -1;
}

INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
  // Templates are found by number only: the pointer must carry an integer id, and a real string
  // name fails with -1.
  if (!IS_INTRESOURCE(templateName)) return -1;
  int id = static_cast<int>(reinterpret_cast<std::uintptr_t>(templateName));
  return DialogBoxIndirectParam(instance, platform::FindDialogTemplate(id), owner, proc, param);
}

INT_PTR DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
  return DialogBoxParam(instance, templateName, owner, proc, 0);
}

HWND CreateDialogIndirectParam(HINSTANCE, const platform::DialogTemplate* dialog, HWND owner, DLGPROC proc,
                               LPARAM param) {
  return dialog ? platform::CreateDialogFromTemplate(*dialog, owner, proc, param) : nullptr;
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
  if (!IS_INTRESOURCE(templateName)) return nullptr;
  int id = static_cast<int>(reinterpret_cast<std::uintptr_t>(templateName));
  return CreateDialogIndirectParam(instance, platform::FindDialogTemplate(id), owner, proc, param);
}

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
  return CreateDialogParam(instance, templateName, owner, proc, 0);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessage(item, message, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowText(item, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
  HWND item = GetDlgItem(dialog, id);
  // The buffer is emptied when the item is missing, so the caller does not read old contents.
  if (!item) {
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowText(item, buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  // The same bits give different texts: 0xFFFFFFFF is written as "-1" when signed and "4294967295"
  // when not.
  std::string text = isSigned ? platform::FormatText("%d", static_cast<int>(value)) : platform::FormatText("%u", value);
  return SetDlgItemText(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  // Failure is stored first, so each early return below reports it; a plain 0 could also be a real
  // value.
  if (translated) *translated = FALSE;
  HWND item = GetDlgItem(dialog, id);
  if (!item) return 0;
  std::string text = platform::TextOf(item);
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (isSigned && i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  std::size_t digits = i;
  std::uint64_t value = 0;
  while (i < text.size() && platform::IsAsciiDigit(static_cast<unsigned char>(text[i]))) {
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
    // Checked after each digit, so value is at most 0xFFFFFFFF before the next multiplication and
    // the 64-bit sum cannot overflow.
    if (value > 0xFFFFFFFFull) return 0;
    ++i;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  // Refuses a text with no digits, such as "-", and one with anything but spaces after them, such
  // as "12a".
  if (i == digits || i != text.size()) return 0;
  // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is not.
  if (isSigned && value > (negative ? 2147483648ull : 2147483647ull)) return 0;
  if (translated) *translated = TRUE;
  // A negative number comes back as its two's complement, so -5 is 4294967291 until the caller
  // casts it to int.
  return negative ? static_cast<UINT>(-static_cast<std::int64_t>(value)) : static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return FALSE;
  SendMessage(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(SendMessage(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  // Every id in the range is set, not just the chosen one, which clears the earlier choice. Ids
  // without a control are skipped, and a checkId outside the range leaves all of them unchecked.
  for (int id = firstId; id <= lastId; ++id) {
    if (HWND item = GetDlgItem(dialog, id))
      SendMessage(item, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}
