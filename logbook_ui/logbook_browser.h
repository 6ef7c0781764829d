#pragma once
// The logbook browser (Logbook > Browse): the entries, without the type summaries, one row each
// with the running totals above and below the rows. The left list holds serial, date and the
// flight-file mark; the extension beside it the other columns, paged sideways. The pilot adds,
// edits, deletes, annotates and summarises entries there, and opens an entry's flight.
#include <memory>

#include "ui/extension_dialog.h"
#include "ui/record_listbox.h"
#include "ui/table_dialog.h"

class FLogbook;
class FLogbookCursor;

class FLogbookListbox : public FRecordListbox {
 public:
  FLogbookListbox();
  // The first entry: type summaries are not listed.
  LONG GetFirst() const override;
  // The rows from the top record, the totals of the records before it above the list and of the
  // records through the last row below it.
  BOOL Fill(int level) override;
  // Digits pick a year by their last two: the view moves to its first entry. Anything else, or a
  // year without entries, beeps and is dropped.
  void TypeAhead(UINT key) override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  FLogbook* GetLogbook() const;
};

class FLogbookBrowseExtension : public FExtensionDialog {
 public:
  static constexpr UINT kTemplateId = 1189;
  static constexpr int kTopTimeId = 1249, kTopDistanceId = 1250, kBottomTimeId = 1251, kBottomDistanceId = 1252;
  static constexpr int kGliderColumn = 379;

  // The glider column is sized to the logbook's glider types and numbers.
  FLogbookBrowseExtension(FTableDialog* owner, int placeholderId, FLogbook* logbook = nullptr);
  BOOL OnInitDialog() override;
  // The bottom totals follow the list's bottom edge.
  void OnLayoutDone() override;
  void ShowTopTotals(const FLogbookCursor& cursor);
  void ShowBottomTotals(const FLogbookCursor& cursor);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowTotals(const FLogbookCursor& cursor, int timeId, int distanceId);
  // Wide enough for the longest glider type and number, each in its share of the column.
  void FitGliderColumn();

  FLogbook* logbook_;
};

class FLogbookBrowser : public FRecordTableDialog {
 public:
  static constexpr UINT kTemplateId = 1188;
  static constexpr int kListId = 10109, kPlaceholderId = 240, kBelowListId = 1251;
  static constexpr int kNewId = 10295, kEditId = 151, kDeleteId = 9002, kOpenId = 10230, kNotesId = 152,
                       kSummaryId = 344, kCloseId = 9001;

  // The program hands in its logbook.
  explicit FLogbookBrowser(CWnd* parent = nullptr, FLogbook* logbook = nullptr);
  ~FLogbookBrowser() override;

  // The command: 2 without a logbook; else the browser, and after Open the selected entry's flight
  // opened in the document; 1.
  int BrowseAndOpen();

  BOOL OnInitDialog() override;
  void SubclassListbox(int id) override;
  void PlaceExtension(const FRect& listArea) override;
  void PlaceScrollBar() override;
  void UpdateButtons();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  void OnNew();
  void OnEdit();
  void OnDelete();
  void OnOpen();
  void OnNotes();
  void OnSummary();

  FLogbookListbox* GetLogbookList() const;
  FLogbookBrowseExtension* GetBrowseExtension() const { return browseExtension_.get(); }
  LONG GetSelection() const { return selection_; }

 private:
  void ShowTitle();
  void MovePlaceholder(const FRect& rect);
  // Forgets, and gives back, the list's hold on the application's captured keys.
  void ForgetList();
  void RegisterListAgain();
  void Redraw();

  FLogbook* logbook_;
  std::unique_ptr<FLogbookBrowseExtension> browseExtension_;
  LONG selection_ = 0;
};
