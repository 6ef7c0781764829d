#pragma once
// FWaypointBrowser: the dialog that lists a waypoint table's records in key order (template
// 1187 "Waypoints"), one screenful at a time under its own scroll bar, with type-ahead by name
// prefix or waypoint number. The pilot creates, edits and deletes waypoints there, or shows one
// on the map; in selection mode it only picks one.
#include "geo/waypoint.h"
#include "ui/record_listbox.h"
#include "ui/table_dialog.h"

class FWaypoints;

class FWaypointListbox : public FRecordListbox {
 public:
  FWaypointListbox();
  // A letter or digit joins the search (at most 8 characters): an all-digit search finds the
  // waypoint of that number, any other the first name that begins with it, case ignored. A
  // miss beeps.
  void TypeAhead(UINT key) override;
  FWaypoints* GetWaypoints() const;
};

class FWaypointBrowser : public FRecordTableDialog {
 public:
  enum { kModeBrowse = 1, kModeSelect = 2 };
  // Change flags: the task, the waypoint table.
  enum { kTaskChanged = 0x01, kTableChanged = 0x02 };

  // The table may be null: every operation is then a no-op.
  FWaypointBrowser(FWaypoints* table, CWnd* parent = nullptr);
  ~FWaypointBrowser() override = default;

  // The Browse command: 2 without a table, else 1. Ending with Map zooms the map to the
  // current record.
  int Run();
  // The waypoint of the record selected when the pilot pressed Close; an undefined one
  // otherwise, and without a table.
  FWaypoint SelectWaypoint();

  BOOL OnInitDialog() override;
  void OnCancel() override;
  void SubclassListbox(int id) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnClose() override;
  void UpdateButtons();

  LONG GetCurrentPosition() const { return current_; }
  int GetChangeFlags() const { return changes_; }
  FWaypointListbox* GetWaypointList() const;

  static constexpr UINT kTemplateId = 1187;
  static constexpr int kListId = 10109;
  static constexpr int kNewId = 10295, kEditId = 151, kDeleteId = 9002, kMapId = 153, kTaskId = 289;
  static constexpr int kCloseId = 9001;

 private:
  FWaypoint CurrentWaypoint() const;
  // The selected row's record position, 0 when none.
  LONG SelectedPosition() const;
  void ShowCaption();
  // The list takes the captured keys again after a nested dialog.
  void RegisterListAgain();
  void OnNew();
  void OnEdit();
  void OnDelete();
  // The current waypoint into the task being defined, through the open new-task dialog.
  void OnTask();
  // Tells the views what changed, ends the dialog and activates the main frame's preferred child.
  void Finish(int result);
  // The list at its top again, the caption recounted.
  void Reshow();

  FWaypoints* waypoints_;
  int mode_ = kModeBrowse;
  int changes_ = 0;
  LONG current_ = 0;
  CString caption_;
};
