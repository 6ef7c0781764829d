#pragma once
// Logbook > File > Previous Experience: the glider types the logbook holds type summaries for,
// one row per group with each seat role's flights, time and distance beside it in an extension,
// and the buttons that add, edit and delete groups. Unlike the browser its rows are all in the
// list at once; it pages them itself and keeps the extension's list on the same rows.
#include <memory>

#include "ui/data_table_listbox.h"
#include "ui/extension_dialog.h"
#include "ui/table_dialog.h"

class FLogbook;

class FPreviousExperienceListbox : public FDataTableListbox {
 public:
  FPreviousExperienceListbox() : FDataTableListbox(0, 0, 0) {}
  BOOL AttachLogbook(UINT id, FDialog* dialog, FLogbook* logbook);

  // A row for every group (the record number of its first record), or one empty row (0).
  BOOL Fill(int level) override;
  // The row in this list and in the extension's; false when either fails.
  BOOL AddGroupRow(LONG recordNumber);
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The key-downs of both lists; true when handled.
  bool HandleKey(UINT key);

  int GetRowsPerPage() const;
  int GetTopRow() const;
  // The greatest top row, 0 while every row fits.
  int GetLastTopRow() const;
  // Both lists, clamped to the rows.
  void SetTopRow(int row);
  void LineUp() { SetTopRow(GetTopRow() - 1); }
  void LineDown();
  void PageUp() { SetTopRow(GetTopRow() - GetRowsPerPage()); }
  void PageDown();
  void GoTop() { SetTopRow(0); }
  void GoBottom() { SetTopRow(GetLastTopRow()); }
  // Selects the row in both lists and tells the dialog; nothing when it is selected already.
  void SelectRow(int row);

  void SetExtensionList(FDataTableListbox* list) { extensionList_ = list; }
  FDataTableListbox* GetExtensionList() const { return extensionList_; }
  FLogbook* GetLogbook() const { return logbook_; }

 private:
  FLogbook* logbook_ = nullptr;
  FDataTableListbox* extensionList_ = nullptr;
};

// The extension's list: the same rows, as high as the main list's, its keys handled there.
class FPreviousListboxExtension : public FDataTableListbox {
 public:
  FPreviousListboxExtension() : FDataTableListbox(0, 0, 0) {}
  int SizeToRows(const FRect& available) override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  FPreviousExperienceListbox* GetOwnerList() const;
  void MatchRowHeight();
};

class FPreviousDialogExtension : public FExtensionDialog {
 public:
  static constexpr UINT kTemplateId = 1079;
  static constexpr int kListId = 1137;

  FPreviousDialogExtension(FTableDialog* owner, int placeholderId);
  void SubclassListbox(int id) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class FPreviousExperienceDialog : public FTableDialog {
 public:
  static constexpr UINT kTemplateId = 1078;
  static constexpr int kListId = 10109, kTypeColumnId = 1129, kTypeGroupId = 1131, kPlaceholderId = 1132;
  static constexpr int kHorizontalBar = 10251, kVerticalBar = 10252;
  static constexpr int kNewId = 10295, kEditId = 151, kDeleteId = 9002, kCloseId = 2;

  // The program hands in its logbook.
  explicit FPreviousExperienceDialog(CWnd* parent = nullptr, FLogbook* logbook = nullptr);
  ~FPreviousExperienceDialog() override;

  BOOL OnInitDialog() override;
  void SubclassListbox(int id) override;
  void PlaceExtension(const FRect& listArea) override;
  void PlaceScrollBar() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnVScroll(UINT code, UINT position, CWnd* bar) override;
  void OnHScroll(UINT code, UINT position, CWnd* bar) override;

  void OnNew();
  void OnEdit();
  void OnDelete();
  void OnListSelChange();
  void UpdateButtons();
  void UpdateScrollBar();
  // The rows again from the logbook, the top row and the selected row kept.
  void Refill();

  FPreviousExperienceListbox* GetGroupList() const;
  FPreviousDialogExtension* GetPreviousExtension() const { return previousExtension_.get(); }
  LONG GetSelectedGroup() const { return selectedGroup_; }

 private:
  void MovePlaceholder(const FRect& rect);

  FLogbook* logbook_;
  std::unique_ptr<FPreviousDialogExtension> previousExtension_;
  LONG selectedGroup_ = 0;
  int heightBelowList_ = 0;
  int pageOffset_ = 0;
};
