#pragma once
// FDialog: the base of the system's dialogs over the framework's CDialog. One class for modal
// and modeless use (a modeless one destroys itself on OK and Cancel, may register with the main
// frame under a window kind and tells the views when it closes); keyboard routing that leaves
// the main frame's accelerators working; a stored title; placement on the main frame's dialog
// area; one pass over the children at initialisation with a hook per kind; typed item getters
// that report a template that does not match the code; and the small item operations.
#include <memory>

#include "foundation/rect.h"
#include "platform/core/cstring.h"
#include "platform/mfc/dialog.h"
#include "ui/window_lists.h"

class FIntegerList;

class FDialog : public CDialog {
 public:
  // The parent defaults to the application's main window.
  explicit FDialog(UINT templateId, CWnd* parent = nullptr);
  // Deletes the attached control wrappers.
  ~FDialog() override;

  // Modeless: sets the modeless flag, registers a dialog with a window kind with the main frame
  // and creates the window (template id 0: the stored one). A dialog that could not be made
  // does not stay registered.
  BOOL CreateModeless(CWnd* parent, UINT templateId = 0);
  // The wrapper is owned by the dialog from here on (also when subclassing fails).
  BOOL AttachControl(UINT id, CWnd* wrapper);
  BOOL IsModeless() const { return modeless_; }
  UINT GetTemplateId() const { return templateId_; }

  // Title and caption.
  CString GetTitle() const { return title_; }
  void SetTitle(const CString& title);
  void ShowTitle();
  // Caption, " - " (when there is a caption) and the text; the title stays.
  void AppendToCaption(const CString& text);
  void AppendWordToCaption(const CString& text);
  // The string's text in title case, then the caption as a word: "New Waypoint".
  void PrefixTitle(UINT stringId);
  // The string's text in title case, the usual acronyms kept: "IGC Options".
  static CString TitleFromId(UINT stringId);

  // Framework overrides.
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL DestroyWindow() override;
  // A modeless dialog leaves keys other than Tab and Enter, and every system key, to its owners.
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // Read-only edits on light grey.
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;

  // Closes through OnCancel.
  virtual int CloseDialog();
  virtual void Dismiss() {}
  // Hooks of the initialisation pass, one per push button, list box, scroll bar and static.
  virtual void SubclassButton(int id) { (void)id; }
  virtual void SubclassListbox(int id) { (void)id; }
  virtual void SubclassScrollBar(int id) { (void)id; }
  virtual void SubclassStatic(int id) { (void)id; }
  // Once, after the hooks.
  virtual void OnChildrenSubclassed() {}
  // Twice the dialog frame's width.
  virtual int GetFrameMargin();

  // Shared with the form views, which lay out their items the same way.
  // The next enabled tab stop of the container after the item, the item itself when none.
  static HWND NextEnabledTabItem(HWND container, HWND item);
  // Gives or takes the default-button look and redraws the button now.
  static void SetDefaultLook(HWND button, bool on);
  // The rectangle the main frame grants dialogs (screen coordinates).
  static FRect GetMainDialogArea();
  // While the application is active, hint 0 to the current document's views (pointer
  // read-outs); every hit test of a dialog, a table list box or a table button runs it.
  static void UpdateViewsOnHitTest();
  // The text shortened in the middle to the static's client width, in the static's font.
  static void SetStaticTextFittedOn(HWND label, const CString& text, BOOL beep);

  // The item, reporting "Dlg:Ctrl:E001" (definition) when it is missing and report is set.
  CWnd* GetControl(int id, BOOL report) const;
  // Typed getters: the item when its class is the expected one, else null with the getter's
  // own definition error ("Dlg:Btn:E001" ...).
  CWnd* GetButton(int id) const;
  CWnd* GetEdit(int id) const;
  CWnd* GetListbox(int id) const;
  CWnd* GetStatic(int id) const;
  CWnd* GetScrollBar(int id) const;
  CWnd* GetSlider(int id) const;
  BOOL HasControl(int id) const { return GetControl(id, FALSE) != nullptr; }

  // Item operations; a wrong id reports and then does nothing.
  void EnableItem(int id, BOOL enable);
  // A disabled item that had the focus hands it to the next enabled tab stop.
  void DisableItem(int id);
  BOOL IsItemEnabled(int id) const;
  void ShowItem(int id);
  void HideItem(int id);
  void FocusItem(int id);
  // Makes the button the default one, taking the default look off a push button that has the
  // focus and giving the focus to this one.
  void SetDefaultButton(int id);
  // The default look on this push button only; a focused push button hands the focus to it.
  void MakeSoleDefaultButton(int id);
  void EnableAndMakeDefault(int id);
  void DisableAndSwitchDefault(int id, int otherId);
  void CheckButton(int id);
  void UncheckButton(int id);
  BOOL IsButtonChecked(int id) const;
  // True also when the list box is missing.
  BOOL HasListboxSelection(int id) const;
  void MakeEditWritable(int id);
  // Also leaves the tab order.
  void MakeEditReadOnly(int id);
  // Combo boxes and edits.
  void SetLimitText(int id, int length);
  void SelectAllAndFocus(int id, BOOL beep);
  CString GetItemText(int id) const;
  void SetItemText(int id, const char* text);
  void AppendWordToItem(int id, const CString& word);
  void SetItemNumber(int id, int value);
  // Rounded half away from zero, held to the range of int.
  int GetItemInteger(int id) const;
  void SetButtonMnemonicText(int id, const CString& text);
  void SetButtonTextFromId(int id, UINT stringId);
  // Shortened in the middle with "..." to the static's client width, in the static's font.
  void SetStaticTextFitted(int id, const CString& text, BOOL beep);
  void SetStaticNumber(int id, int value);
  // On scroll-bar items (these hide the dialog's own-bar forms of CWnd).
  void SetScrollRange(int id, int min, int max, BOOL redraw);
  void SetScrollPos(int id, int pos, BOOL redraw);
  int GetScrollPos(int id) const;
  // Trims the text in place; 1 when it is long enough, else W0221, the item selected and
  // focused with a beep, and 0.
  int ValidateMinLength(CString& text, const CString& fieldName, int id, int minimum);

  // Rectangles in the dialog's client coordinates (undefined when there is nothing to measure).
  using CDialog::GetClientRect;
  FRect GetClientRect() const;
  // The client area gets this size; the window keeps its top-left corner.
  void ResizeClient(int width, int height, BOOL repaint);
  FRect GetItemRect(int id) const;
  FRect GetControlRect(CWnd* control) const;
  FRect GetItemClientRect(int id) const;
  // GetItemRect moved left by the reference item's client left edge.
  FRect GetItemRectFromItem(int id, int referenceId) const;
  int GetHeightBelowItemTop(int id) const;
  void FitClientToItems(int rightId, int bottomId, BOOL repaint, BOOL margin);
  void PlaceItemAtCorner(int rightId, int bottomId, BOOL repaint, BOOL margin) {
    FitClientToItems(rightId, bottomId, repaint, margin);
  }
  // The item is hidden, moved and shown again.
  void MoveItem(int id, const RECT& rect, BOOL repaint);
  void MoveItemTo(int id, int x, int y, BOOL repaint);
  void OffsetItem(int id, const FPoint& offset, BOOL repaint);
  BOOL HasNoStyle(DWORD bits) const { return (GetStyle() & bits) == 0; }

  // Option dialogs (Save 10172): the first change of a bound control enables Save and makes it
  // the default button.
  virtual void OnOptionChanged();

  int GetFrameHeight() const { return frameHeight_; }
  const FIntegerList& GetPushButtons() const { return *pushButtons_; }

  static constexpr int kSaveButton = 10172;
  static constexpr int kDefaultButton = 113;
  // Placement codes (low 16 bits) and the flag that places on the parent instead.
  static constexpr DWORD kPlaceTop = 2;
  static constexpr DWORD kPlaceTopLeft = 3;
  static constexpr DWORD kPlaceTopRight = 6;
  static constexpr DWORD kPlaceBottom = 8;
  static constexpr DWORD kPlaceCentre = 16;
  static constexpr DWORD kPlaceCentreBottom = 24;
  static constexpr DWORD kPlaceOnParent = 0xC0000000u;

 protected:
  void PostNcDestroy() override;
  // Moves the dialog by the placement code.
  void Place();
  // Calls the hooks for every child, nested ones too.
  void SubclassChildren();
  CWnd* GetTyped(int id, int kind, const char* site) const;

  CString title_;
  DWORD placementCode_ = kPlaceCentre;
  int modeless_ = 0;
  int notifyChanges_ = 1;
  int changed_ = 0;
  int childKind_ = 0;
  int windowKind_ = 0;
  int subject_ = -1;
  int frameHeight_ = 0;
  FWndOblist controls_;
  // Held apart so the dialogs need not see the list classes.
  std::unique_ptr<FIntegerList> pushButtons_;
};

// A dialog in error details: "<" modeless flag, template id, title ">"; "<null>" for none.
CString StrDescribeDialogFields(const FDialog& dialog);
CString StrDescribeDialog(const FDialog* dialog);

// A modeless dialog with its window kind and subject.
class FModelessDialog : public FDialog {
 public:
  FModelessDialog(UINT templateId, int windowKind, int subject);
  BOOL OnInitDialog() override;
};
