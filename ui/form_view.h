#pragma once
// FFormView: the base of the views laid out by a dialog template in an auxiliary frame
// (briefing, transit, airspace and recorder views). It keeps a title for its frame's caption,
// refreshes when its own kind of frame is named, closes its frame by Close (9001), never
// scrolls but re-places its controls by their alignments when the frame is resized, and has
// the dialog base's item operations with error sites of its own.
#include "foundation/rect.h"
#include "platform/core/cstring.h"
#include "platform/mfc/form_view.h"

class FFormView : public CFormView {
 public:
  FFormView(UINT templateId, int viewKind);

  // Redraws the contents; nothing in the base.
  virtual void Refresh() {}
  void OnInitialUpdate() override;

  // Title and the frame's caption; the Show...With forms leave the stored title as it is.
  CString GetTitle() const { return title_; }
  void SetTitle(const CString& title) { title_ = title; }
  void ShowTitle();
  // Title, the separator (" - " when empty) and the part; the title alone for an empty part.
  void ShowTitleWith(const CString& part, const CString& separator);
  // The prefix and a blank before the above.
  void ShowTitlePrefixed(const CString& prefix, const CString& part, const CString& separator);

  // The parent frame.
  BOOL IsParentIconic() const;
  // The frame's answer to WM_QUERY_FRAME_KIND, 0 without a frame.
  int GetParentFrameKind() const;
  void CloseParentFrame();
  int GetViewKind() const { return viewKind_; }

  // Items: null with "FrmView:Ctrl:E001", "FrmView:Btn:E001", "FrmView:Stat:E001"
  // (definition errors) when missing or of another class; the operations then do nothing.
  CWnd* GetControl(int id) const;
  CWnd* GetButton(int id) const;
  CWnd* GetStatic(int id) const;
  CString GetItemText(int id) const;
  void SetItemText(int id, const CString& text);
  void EnableItem(int id, BOOL enable);
  // A disabled item that had the focus hands it to the next enabled tab stop.
  void DisableItem(int id);
  BOOL IsItemEnabled(int id) const;
  // Only the button styles change (no DM_SETDEFID); a focused other push button hands the
  // focus to the new default.
  void MakeDefaultButton(int id);
  void ClearDefaultButton(int id);
  void EnableAndMoveDefault(int id, int otherId);
  void DisableAndMoveDefault(int id, int otherId);
  // In the form's client coordinates; undefined when the item is missing.
  FRect GetItemClientRect(int id) const;
  FRect GetItemRect(int id) const;
  // GetItemRect moved left by the reference item's client left edge.
  FRect GetItemRectFromItem(int id, int referenceId) const;
  void SetStaticTextFitted(int id, const CString& text, BOOL beep);
  // Focuses the item unless it has the focus; the id of the window with the focus afterwards.
  int FocusItem(int id);

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  static constexpr int kCloseButton = 9001;

 protected:
  CWnd* GetTyped(int id, int kind, const char* site) const;
  // The caption text: title, separator and part.
  CString CaptionWith(const CString& part, const CString& separator) const;
  void SetFrameCaption(const CString& caption);

  CString title_;
  int viewKind_;
  bool sizing_ = false;
};
