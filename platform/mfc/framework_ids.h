#pragma once
// The framework's command ids, window ids and messages.
#include "platform/core/types.h"

constexpr UINT ID_FILE_NEW = 0xE100;           // 57600
constexpr UINT ID_FILE_OPEN = 0xE101;          // 57601
constexpr UINT ID_FILE_MRU_FIRST = 0xE110;     // 57616, the first recent file
constexpr UINT ID_FILE_MRU_LAST = 0xE11F;      // 57631
constexpr UINT ID_APP_EXIT = 0xE141;           // 57665
constexpr UINT ID_HELP_INDEX = 0xE142;         // 57666
constexpr UINT ID_HELP = 0xE146;               // 57670
constexpr UINT ID_VIEW_TOOLBAR = 0xE800;       // 59392
constexpr UINT ID_VIEW_STATUS_BAR = 0xE801;    // 59393

constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;  // the view of a frame, the MDI client of an MDI frame

// wParam: a string id, or 0 with lParam the text itself. The frame shows it in the status
// bar's message pane.
constexpr UINT WM_SETMESSAGESTRING = 0x0362;
// Sent to a frame's descendants at idle: bars update their items.
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
constexpr UINT WM_INITIALUPDATE = 0x0364;
constexpr UINT WM_COMMANDHELP = 0x0365;

// Frame styles: the document's title is added to the frame's caption.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
