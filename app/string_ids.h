#pragma once
// The string-table ids this folder loads, each named once.
#include "platform/core/types.h"

inline constexpr UINT kIdsMonthWord = 9123;  // "month"
inline constexpr UINT kIdsActiveLayerBox = 368;  // "\nActive Map Layer" (the box's control id too)
inline constexpr UINT kIdsPositionPane = 9210;   // "W180°59.999'  N90°59.999'" (the pane's id too)
inline constexpr UINT kIdsApplicationTitle = 57344;         // "Skorvelan"
inline constexpr UINT kIdsAlreadyRunning = 355;              // "W1000  Skorvelan is already running."
inline constexpr UINT kIdsInitialisationIncomplete = 9162;   // "E0002  Initialisation incomplete\n..."
inline constexpr UINT kIdsGdiPlusFailed = 9240;              // "E0003  Windows GDI+ initialisation failed\n..."
inline constexpr UINT kIdsDictionaryReport = 9413;           // "Dictionary Report"
inline constexpr UINT kIdsMainframeDisplayed = 10159;        // "I0030  Mainframe Displayed"
inline constexpr UINT kIdsColoursSet = 10160;                // "I0020  Application Colours Set"
inline constexpr UINT kIdsDocumentOpened = 10161;            // "I0060  Document Opened"
inline constexpr UINT kIdsDictionaryConstructed = 10162;     // "I0070  Dictionary Constructed"
inline constexpr UINT kIdsDocumentConstructed = 10164;       // "I0040  Document Constructed"
inline constexpr UINT kIdsDocumentInitialized = 10165;       // "I0050  Document Initialized"
inline constexpr UINT kIdsDocumentLoadCompleted = 10166;     // "I0095  Document Load Completed"
inline constexpr UINT kIdsApplicationInitialized = 10167;    // "I0100  Application Initialized"
inline constexpr UINT kIdsMainframeLoaded = 10168;           // "I0010  Mainframe Loaded"
inline constexpr UINT kIdsControlFileLoaded = 10171;         // "I0000  Control File Loaded"
inline constexpr UINT kIdsLogbookLoaded = 10190;             // "I0071  Logbook loaded - '%1'"
inline constexpr UINT kIdsDocumentLoadingData = 10191;       // "I0090  Document Loading Data"
inline constexpr UINT kIdsSaveImportedFlight = 274;          // "Q1219  Do you want to save the imported flight '%1' ..."
inline constexpr UINT kIdsFlightDocument = 257;              // the flight document's template, menu and string
inline constexpr UINT kCmdBarograph = 32879;                 // Window > Barograph
inline constexpr UINT kCmdPanel = 32880;                     // Window > Panel
inline constexpr UINT kIdsSelectFlightToOpen = 275;         // "Select Flight to Open"
inline constexpr UINT kIdsContinueWithNextFlight = 277;      // "Q1210  Do you want to continue to import with the next flight ..."
inline constexpr UINT kIdsImportingFlightFrom = 309;         // "I0110  Importing flight from file: '%1'"
inline constexpr UINT kIdsImportCompleted = 310;             // "I0111  Flight import completed ok"
inline constexpr UINT kIdsSelectFileToImport = 352;          // "Select File to Import"
inline constexpr UINT kIdsImportPending = 390;               // "Q1721  Do you want to import the %1 pending flights ..."
inline constexpr UINT kIdsOpeningFlight = 442;               // "L0120  Opening flight file: '%1'"
inline constexpr UINT kIdsFlightOpened = 443;                // "L0121  Flight opened OK"
inline constexpr UINT kIdsFlightOpenFailed = 444;            // "L0122  Flight open failed"
inline constexpr UINT kCmdFileOpen = 32866;                  // File > Open
inline constexpr UINT kCmdFileImport = 32865;                // File > Import
inline constexpr UINT kCmdFileClose = 32868;                 // File > Close
inline constexpr UINT kCmdFileSaveAs = 32870;                // File > Save As
inline constexpr UINT kCmdChartBrowseTiles = 40021;          // Chart > Browse Tiles...
