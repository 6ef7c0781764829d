#pragma once
// The dialog manager: dialogs built from templates (dialog_template.h), modal and modeless, the
// default dialog procedure, and the keyboard interface of dialogs (Tab and the arrows move the
// focus over the items, Enter presses the default button, Escape and the close box cancel).
#include <functional>

#include "platform/win/dialog_template.h"
#include "platform/win/window.h"

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

inline constexpr const char* WC_DIALOG = "#32770";

constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr UINT DM_REPOSITION = WM_USER + 2;
constexpr WORD DC_HASDEFID = 0x534B;

// Answers to WM_GETDLGCODE.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// A template named by its integer id.
inline LPCSTR MAKEINTRESOURCE(int id) {
  return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(id)));
}
inline bool IS_INTRESOURCE(LPCSTR name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }

// Modal: runs a nested loop until EndDialog and returns its code; -1 when the dialog cannot be
// made. The owner is disabled while the dialog runs.
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
INT_PTR DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const platform::DialogTemplate* dialog, HWND owner, DLGPROC proc,
                               LPARAM param);
// Modeless: the dialog is shown when its template has WS_VISIBLE.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
HWND CreateDialogIndirectParam(HINSTANCE instance, const platform::DialogTemplate* dialog, HWND owner, DLGPROC proc,
                               LPARAM param);
// Ends a modal dialog with any code: its loop returns once the current message is done. A
// dialog ended while it initialises is never shown.
BOOL EndDialog(HWND dialog, INT_PTR result);

// The class procedure of dialogs: the dialog procedure first, then the default processing.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Handles a queued message for the dialog or one of its items (keyboard interface included),
// translating and dispatching it; FALSE when the message is for another window.
BOOL IsDialogMessage(HWND dialog, LPMSG msg);

// The next (or previous) visible, enabled item with WS_TABSTOP after control, going round;
// null control starts at the first (last) item. Items of a child with WS_EX_CONTROLPARENT
// count as the dialog's own. Control itself when no other item qualifies.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (or previous) visible, enabled item of control's group (from a WS_GROUP item to
// the next one), going round within the group.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

BOOL MapDialogRect(HWND dialog, LPRECT rect);
// The base units of the default dialog font ("MS Shell Dlg" 8): width in the low word.
LONG GetDialogBaseUnits();

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);

namespace platform {

// Called once the dialog window exists, before its items are made and before WM_INITDIALOG
// (the framework attaches its dialog object here).
using DialogCreatedHook = std::function<void(HWND dialog)>;
// A filter for the queued messages of a modal dialog's loop; true consumes the message. The
// default one asks the application's filter, then IsDialogMessage.
using DialogMessageFilter = std::function<bool(HWND dialog, MSG* msg)>;

struct ModalDialogHooks {
  DialogCreatedHook created;
  DialogMessageFilter filter;
  // Destroys the dialog once its loop has ended (DestroyWindow when empty): the framework's
  // dialogs destroy themselves through their own DestroyWindow.
  std::function<void(HWND dialog)> destroy;
};

HWND CreateDialogFromTemplate(const DialogTemplate& dialog, HWND owner, DLGPROC proc, LPARAM param,
                              const DialogCreatedHook& created = {});
INT_PTR RunModalDialog(const DialogTemplate& dialog, HWND owner, DLGPROC proc, LPARAM param,
                       const ModalDialogHooks& hooks = {});

// True for a window made by the dialog manager.
bool IsDialogWindow(HWND hwnd);
// True when the dialog runs modally and has not ended yet.
bool IsModalDialogRunning(HWND dialog);
// The base units of a dialog's font (the default dialog font's for other windows).
SIZE DialogBaseUnitsOf(HWND dialog);

// Called by the standard controls when they take the focus: the dialog that holds item
// remembers it (it gets the focus back when the dialog does) and moves the default-button mark
// (a focused push button is the default while it has the focus).
void NoteDialogFocus(HWND item, HWND previous);

// The answer of DefWindowProc to WM_CTLCOLOR...: sets the DC's text and background colours to
// the system colours of that kind of control and returns the system brush of its background.
HBRUSH DefaultControlColour(UINT message, HDC dc);

}  // namespace platform
