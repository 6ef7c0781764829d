#pragma once
// The program's own window messages, in the application range from 0x8000.
#include "platform/core/types.h"

constexpr UINT WM_QUERY_WINDOW_KIND = 0x8000;
constexpr UINT WM_QUERY_WINDOW_SUBJECT = 0x8001;
constexpr UINT WM_QUERY_CHILD_KIND = 0x8002;
constexpr UINT WM_QUERY_VIEW_ID = WM_QUERY_CHILD_KIND;  // what a view (or activity window) answers
constexpr UINT WM_SET_PREFERRED_CHILD = 0x8003;
constexpr UINT WM_GET_PREFERRED_CHILD = 0x8004;
constexpr UINT WM_QUERY_FRAME_KIND = 0x8007;
constexpr UINT WM_PUSH_MODAL_DIALOG = 0x800D;
constexpr UINT WM_POP_MODAL_DIALOG = 0x800E;
constexpr UINT WM_APPLY_ALIGNMENT = 0x8012;  // wParam, lParam 0: by the alignment; else two item ids
constexpr UINT WM_LAYOUT_CHANGED = 0x8013;  // posted to the parent by a section whose layout changed: its id
constexpr UINT WM_SHOW_FIRST_PAGE = 0x801A;  // posted by a tab owner to itself at initialisation
constexpr UINT WM_CHILD_CHANGED = 0x801C;     // passed up to the parents
constexpr UINT WM_RUN_DOCUMENT_ACTIONS = 0x801D;
constexpr UINT WM_PROGRESS_STEP = 0x801E;  // lParam: steps, at least 1
constexpr UINT WM_PROGRESS_SET = 0x801F;
constexpr UINT WM_INSPECT_FEATURE = 0x8023;
constexpr UINT WM_INSPECT_OBJECT = 0x8024;
constexpr UINT WM_MAP_EXTENT_CHANGED = 0x8030;
constexpr UINT WM_MAP_REDRAW = 0x8031;
constexpr UINT WM_MAPTHREAD_START = 0x8033;
constexpr UINT WM_MAPTHREAD_DONE = 0x8034;
constexpr UINT WM_POST_UPDATE_HINT = 0x8035;
constexpr UINT WM_VIEW_UPDATE_ALL = 0x8036;
constexpr UINT WM_VIEW_UPDATE_OTHERS = 0x8037;
constexpr UINT WM_GET_INSTRUMENT_FONTS = 0x8038;
constexpr UINT WM_GET_PARENT_TABLE = 0x803B;
constexpr UINT WM_GET_CURRENT_FLIGHT = 0x803C;
constexpr UINT WM_CAPTURED_KEY = 0x803F;  // a key press redirected to the record list box
constexpr UINT WM_ACTIVATE_PREFERRED_CHILD = 0x8042;
constexpr UINT WM_RECORDER_RESTORED = 0x8043;
constexpr UINT WM_RECORDER_REFRESH_PAGE = 0x8044;
constexpr UINT WM_PROGRESS_BEGIN = 0x8045;  // wParam: caption's string id; lParam: steps
constexpr UINT WM_PROGRESS_END = 0x8046;
constexpr UINT WM_GET_TAB_OWNER = 0x8048;  // to a tab page's parent, passed up by tab controls
constexpr UINT WM_GET_DIALOG_OF_KIND = 0x8050;  // to the main frame: its window of the kind in wParam
constexpr UINT WM_GET_MAP_WINDOW = 0x8055;
constexpr UINT WM_GET_PAGE_OWNER = 0x8056;  // to a page's parent: the owner
constexpr UINT WM_GET_PAGE_AREA = 0x8057;   // to a tab owner: wParam an FRect* for the page area
constexpr UINT WM_BUTTON_CLICKED = 0x8059;  // wParam: the button's id
constexpr UINT WM_MAP_MOVE_TO_POINT = 0x805B;
constexpr UINT WM_SLIDER_RELEASED = 0x8060;   // to the parent: the slider's id, its position
constexpr UINT WM_SLIDER_MOVED = 0x8061;      // to the group and the parent: id, position
constexpr UINT WM_SLIDER_SELECTION = 0x8062;  // to the group and the parent: low, high
