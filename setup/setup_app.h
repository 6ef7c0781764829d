#pragma once
// FSetupApp: the setup program's application object. The whole installation runs inside its
// start-up: the library, the main window behind the pages and the map document, then a fixed
// sequence of steps, each of which may show a modal page and returns true to go on. The run
// ends with the completion or the cancellation message, and start-up returns FALSE, so the
// process ends with the installation.
#include <memory>

#include "app/oro_application.h"
#include "foundation/definition_list.h"
#include "foundation/item_list.h"
#include "foundation/string_list.h"

class FChart;
class FChartManager;
class FProfileMap;
class FSetupDoc;
class FSetupMain;
class FSystemColours;

// The program files, copied from the medium into the installation folder in this order; the
// EW uploader goes beside the program, where the program looks for it.
inline constexpr const char* kProgramFiles[] = {"skorvelan", "control.bin", "skorvelan.html", "readme.txt", "libvldown.so",
                                                "EW Windows Uploader.exe"};

// The setup types "setup.txt" may name.
class FSetupTypes : public FItemList {
 public:
  static constexpr LONG kNone = 0;
  static constexpr LONG kInstall = 3;
  static constexpr LONG kPlugIn = 4;
  FSetupTypes();
};

class FSetupApp : public ROroApplication {
 public:
  FSetupApp();
  ~FSetupApp() override;

  // Runs the whole setup; FALSE in every case.
  BOOL InitInstance() override;
  // The main window and GDI+ end with the run.
  int ExitInstance() override;

  // The steps, in the order InitInstance runs them; each true to go on.
  // Reads "setup.txt" beside the program; true when it names a known setup type.
  virtual BOOL ReadSetupText();
  // The welcome page; true when it ends with Next.
  virtual BOOL ShowWelcome();
  // With the prerequisite "WINXP": an older system asks W2111 whether to go on.
  virtual BOOL CheckWindowsVersion();
  // The folder page, then the folder and its "Charts" and "Fltdata" made; W2203 when Setup runs
  // as root, W2204 when other users can write to the folder or one above it.
  virtual BOOL ChooseInstallFolder();
  void WarnOfOtherWriters() const;
  virtual BOOL SelectComponents();
  virtual BOOL InstallSoftware();
  // The installed "profile.ini" merged with the shipped one becomes the installed profile;
  // false (E0701) when the installed one exists but cannot be read, so nothing is written.
  BOOL MergeApplicationProfile();
  // The logbook-name page, then the medium's empty logbook and sample flights copied into the
  // installation's flight folder; failures only set the data-errors flag. The name given.
  CString CreateLogbook();
  // The installation folder, kept in the per-user store for a later plug-in setup
  // ("Software\Skorvelan Software\Skorvelan\Setup", "InstallFolder"); false when the store
  // cannot be written.
  BOOL RememberInstallFolder() const;
  // The folder an earlier installation remembered; empty when none did.
  static CString GetRememberedInstallFolder();
  // The charts ticked on the component page, in its order, then the "Default" chart's data;
  // failures only set the flags. TRUE.
  virtual BOOL InstallCharts();
  // The chart's folders, definition keys, reference data and map tiles in the installation;
  // an unknown chart (E0450) is skipped.
  void InstallChart(FChartManager* source, FChartManager* destination, const CString& name);
  // The reference-data page, the NOTAM files and the backdrop layer; false when any of them
  // failed (the rest is still done).
  virtual BOOL CopyChartData(FChart* source, FChart* installed);
  // The tile page for a chart whose "Tiles" holds the backdrop layer; true when it made them.
  virtual BOOL MakeMapTiles(FChart* installed);
  // The keys of the chart's section the installed definitions lack, in the medium's order; a
  // value naming a place outside the installation is left out, and gives false.
  static BOOL CopyChartSection(FChartManager* source, FChartManager* destination, const CString& name);
  // The "Default" chart's folders, empty waypoint file and task store, and its "Waypoints".
  void InstallDefaultChart(FChartManager* source, FChartManager* destination);
  virtual void SetImportPaths();
  virtual BOOL InstallPlugin();
  // I2200 with the notes of the flags (completed) or W2201, then the user's colours back; 0.
  int Finish(BOOL completed);

  // Field of the first "setup.txt" line whose key (field 0) is the key, exact case; empty
  // when there is none.
  CString GetSetupField(const CString& key, int field) const;
  // "SOFTWARE" field 1, with field 2 after a blank when asked.
  CString GetSoftwareName(BOOL withVersion) const;
  LONG GetSetupType() const { return setupType_; }
  const FDefinitionList& GetSetupText() const { return setupText_; }

  CString GetSetupFolder() const { return setupFolder_; }
  CString GetInstallFolder() const { return installFolder_; }
  void SetInstallFolder(const CString& folder) { installFolder_ = folder; }
  CString GetMediumDataFolder() const;
  CString GetInstallDataFolder() const;

  FStringList& GetChosenComponents() { return chosenComponents_; }
  BOOL IsSoftwareChosen() const { return softwareChosen_; }
  void SetDataErrors() { dataErrors_ = TRUE; }
  void SetTilesIncomplete() { tilesIncomplete_ = TRUE; }
  FSystemColours* GetColours() const { return colours_.get(); }
  FProfileMap* GetInstalledProfile() const { return installedProfile_.get(); }
  FSetupDoc* GetSetupDoc() const { return document_.get(); }
  FSetupMain* GetSetupMain() const;

  // The text of the completion message's %1: "install of <product>", with the notes.
  CString GetCompletionText() const;

 protected:
  // The system's answer to the prerequisite "WINXP" (tests give an older system).
  virtual BOOL IsWindowsXPOrLater() const;

 private:
  void StartGraphics();
  // The setup's own settings (such as the tile page's backdrop style) are kept for its run only:
  // the profile beside it is the shipped one, which the installed profile is merged from.
  void KeepSettingsInMemory();
  BOOL CreateMainWindow();
  // Steps 8 to 14 of the start-up: the sequence and its end.
  void RunSteps();

  FDefinitionList setupText_{0};
  LONG setupType_ = FSetupTypes::kNone;
  FStringList chosenComponents_;
  BOOL dataErrors_ = FALSE;
  BOOL tilesIncomplete_ = FALSE;
  CString setupFolder_;
  CString installFolder_;
  BOOL softwareChosen_ = FALSE;
  std::unique_ptr<FSystemColours> colours_;
  std::unique_ptr<FProfileMap> installedProfile_;
  std::unique_ptr<FSetupDoc> document_;
};

// The application object as the setup's; none when it is another.
FSetupApp* GetSetupApp();
