#pragma once
// Table dialogs: a template's list box becomes the rows, its "%F" statics the columns, its push
// buttons table buttons that follow the list's bottom edge, and its scroll bars wrappers. The
// list is sized to whole rows within the space the main frame grants, and the dialog shrinks
// around the result. FRecordTableDialog pages a record table with a scroll bar (10252).
#include "foundation/pointer_list.h"
#include "foundation/rect.h"
#include "platform/gdi/gdi_object_classes.h"
#include "platform/mfc/controls.h"
#include "ui/column_heading.h"
#include "ui/dialog.h"
#include "ui/window_lists.h"

class FDataTableListbox;
class FRecordListbox;
class FRecordTable;
class FStringList;

// A push button of a table dialog that keeps its distance from the button band's bottom edge
// and from the nearer of its side edges.
class FTableButton : public CButton {
 public:
  BOOL Attach(int id, FDialog* dialog, const FRect& band);
  void FollowBand(const FRect& band);
  const FRect& GetButtonRect() const { return button_; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  FRect button_{0, 0, 0, 0};
  FRect band_{0, 0, 0, 0};
};

class FTableDialog : public FDialog {
 public:
  explicit FTableDialog(UINT templateId, CWnd* parent = nullptr);
  ~FTableDialog() override;

  BOOL OnInitDialog() override;
  void SubclassButton(int id) override;
  void SubclassScrollBar(int id) override;
  // The right margin when one is set, else the dialog frame's: items never touch the edge.
  int GetFrameMargin() override { return rightMargin_ >= 0 ? rightMargin_ : FDialog::GetFrameMargin(); }

  void Layout(BOOL repaint);
  virtual void SizeListbox();
  virtual void PlaceExtension(const FRect& listArea) { (void)listArea; }
  virtual void PlaceButtons();
  virtual void PlaceScrollBar() {}
  virtual void OnLayoutDone() {}

  void AddTableButton(int id, FTableButton* button);
  FRect GetHeadingArea() const;
  FRect GetButtonBand() const;
  FRect GetButtonBandBelowList() const;
  // The height the main frame grants, less the frame, the headings and the button band.
  FRect GetListArea() const;
  void RefreshHeadingLabels();
  void OnDrill();
  // Before the columns are read: the heading item grows to at least the width, and with it the
  // items inside it and those spanning it; the items right of it move along.
  void WidenColumnTo(int headingId, int width);
  // The width a column needs for each text between two margins, in the dialog's font.
  int ColumnWidthFor(const FStringList& texts, const CString& margin);

  FDataTableListbox* GetList() const { return listbox_; }
  FColumnHeadingList& GetColumnHeadings() { return columns_; }
  const FRect& GetButtonsRect() const { return buttonsRect_; }
  // The window placed beside the list (not owned).
  void SetExtension(CWnd* extension) { extension_ = extension; }
  CWnd* GetExtension() const { return extension_; }

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // List boxes and scroll bars on white.
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;

  static constexpr int kDrillButton = 9154;
  static constexpr int kListItem = 10109;

 protected:
  FRect GetListRect() const;

  int bottomItemId_ = 1;
  int rightItemId_ = 1;
  int rightMargin_ = -1;
  int bottomMargin_ = -1;
  int buttonBandItemId_ = kListItem;
  int buttonBandHeight_;
  FRect buttonsRect_;
  FDataTableListbox* listbox_ = nullptr;
  FColumnHeadingList columns_;
  FWndOblist tableButtons_;
  CWnd* extension_ = nullptr;
  CBrush background_;
};

class FRecordTableDialog : public FTableDialog {
 public:
  FRecordTableDialog(UINT templateId, FRecordTable* table, CWnd* parent = nullptr);

  // The focus goes to Close; FALSE.
  BOOL OnInitDialog() override;
  void SubclassListbox(int id) override;
  // The scroll bar runs down the list's right edge with its template width.
  void PlaceScrollBar() override;
  FRecordListbox* GetRecordList() const;
  FRecordTable* GetTable() const { return table_; }
  void SetTable(FRecordTable* table) { table_ = table; }

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // Close: ends the dialog with IDOK.
  virtual void OnClose();
  void OnVScroll(UINT code, UINT position, CWnd* bar) override;
  // From the horizontal bar (10251): the extension's columns, stop by stop.
  void OnHScroll(UINT code, UINT position, CWnd* bar) override;

  static constexpr int kCloseButton = 9001;
  static constexpr int kVerticalBar = 10252;
  static constexpr int kHorizontalBar = 10251;

 protected:
  FRecordTable* table_;
  DWORD state_ = 0;
};
