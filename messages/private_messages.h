#pragma once
// The program's own window messages, in the application range from 0x8000.
#include "platform/core/types.h"

constexpr UINT WM_QUERY_WINDOW_KIND = 0x8000;
constexpr UINT WM_QUERY_WINDOW_SUBJECT = 0x8001;
constexpr UINT WM_QUERY_CHILD_KIND = 0x8002;
constexpr UINT WM_QUERY_VIEW_ID = WM_QUERY_CHILD_KIND;  // what a view (or activity window) answers
constexpr UINT WM_QUERY_PROCESS = WM_QUERY_CHILD_KIND;  // the activity's or view's id
constexpr UINT WM_SET_PREFERRED_CHILD = 0x8003;
constexpr UINT WM_GET_PREFERRED_CHILD = 0x8004;
constexpr UINT WM_QUERY_TOGGLE_BUTTON = 0x8005;  // lParam a toggle's id: 1 when it is down
constexpr UINT WM_QUERY_FRAME_KIND = 0x8007;
constexpr UINT WM_SET_FRAME_SETTINGS = 0x8008;  // to a docking frame by its view: lParam an FFrameSettings*
constexpr UINT WM_REFRESH_FRAME_KIND = 0x8009;  // wParam a frame kind: its form views refresh
constexpr UINT WM_FRAME_DOCKED = WM_REFRESH_FRAME_KIND;  // wParam the sender's kind, lParam its alignment mode
constexpr UINT WM_FRAME_MINIMISED = 0x800A;  // wParam the sender's kind
constexpr UINT WM_PUSH_MODAL_DIALOG = 0x800D;
constexpr UINT WM_POP_MODAL_DIALOG = 0x800E;
constexpr UINT WM_APPLY_ALIGNMENT = 0x8012;  // wParam, lParam 0: by the alignment; else two item ids
constexpr UINT WM_REALIGN = WM_APPLY_ALIGNMENT;  // a docked frame re-applies its alignment
constexpr UINT WM_LAYOUT_CHANGED = 0x8013;  // posted to the parent by a section whose layout changed: its id
constexpr UINT WM_FRAME_ON_TOP = 0x8010;  // wParam the kind of a frame put on top with activation
constexpr UINT WM_TOP_CHILD_ACTIVATED = 0x8014;  // to the MDI client's direct children: wParam the sender's id
constexpr UINT WM_KEEP_EDGE_DISTANCE = 0x8015;  // to the MDI client's direct children after a layout
constexpr UINT WM_FIT_MAP_FRAME = 0x8016;       // the same: the map child frame refits
constexpr UINT WM_REDOCK_TOP_CHILD = 0x8017;  // the same: wParam the id of a top child that docked
constexpr UINT WM_FRAME_LAYOUT_CHANGED = 0x8019;  // sent to every window below the main frame
constexpr UINT WM_SHOW_FIRST_PAGE = 0x801A;  // posted by a tab owner to itself at initialisation
constexpr UINT WM_CHILD_CHANGED = 0x801C;     // passed up to the parents
constexpr UINT WM_RUN_DOCUMENT_ACTIONS = 0x801D;
constexpr UINT WM_PROGRESS_STEP = 0x801E;  // lParam: steps, at least 1
constexpr UINT WM_PROGRESS_SET = 0x801F;
constexpr UINT WM_INSPECT_FEATURE = 0x8023;
constexpr UINT WM_INSPECT_OBJECT = 0x8024;
constexpr UINT WM_LAYER_MESSAGE = 0x8025;  // to a map window: lParam for the layer whose id is wParam
// Tool notices from a map layer to the active tool's window: wParam the layer id, lParam the feature.
constexpr UINT WM_MAP_FEATURE_MOVED = 0x8028;
constexpr UINT WM_MAP_FEATURE_STRETCHED = 0x8029;
constexpr UINT WM_MAP_FEATURE_PICKED = 0x802A;
constexpr UINT WM_LIST_DOUBLE_CLICK = 0x802C;  // the thermal list box tells its dialog of a double click
constexpr UINT WM_MAP_EXTENT_CHANGED = 0x8030;
constexpr UINT WM_MAP_REDRAW = 0x8031;
constexpr UINT WM_MAP_DBLCLK = 0x8032;  // from an interactive map window to its parent
constexpr UINT WM_MAPTHREAD_START = 0x8033;
constexpr UINT WM_MAPTHREAD_DONE = 0x8034;
constexpr UINT WM_POST_UPDATE_HINT = 0x8035;  // wParam the hint, lParam its object
constexpr UINT WM_VIEW_UPDATE_ALL = 0x8036;
constexpr UINT WM_VIEW_UPDATE_OTHERS = 0x8037;
constexpr UINT WM_GET_INSTRUMENT_FONTS = 0x8038;
constexpr UINT WM_GET_CURRENT_RESULT = 0x8039;  // a thermal dialog answers its current result
constexpr UINT WM_GET_PARENT_TABLE = 0x803B;
constexpr UINT WM_GET_CURRENT_FLIGHT = 0x803C;
constexpr UINT WM_GET_OWNER_DIALOG = 0x803D;      // to an extension dialog: its owner dialog
constexpr UINT WM_GET_EXTENSION_DIALOG = 0x803E;  // to a record list box's parent: its extension dialog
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
constexpr UINT WM_SHOW_TRANSITS = 0x805A;  // to the transits view: wParam the flight's ticket, lParam the transit or 0
constexpr UINT WM_MAP_MOVE_TO_POINT = 0x805B;
constexpr UINT WM_SLIDER_RELEASED = 0x8060;   // to the parent: the slider's id, its position
constexpr UINT WM_SLIDER_MOVED = 0x8061;      // to the group and the parent: id, position
constexpr UINT WM_SLIDER_SELECTION = 0x8062;  // to the group and the parent: low, high
// From a map layer to the current tool's window: wParam the layer id, lParam its highlight list
// or its selection list (an FFeatureList the layer owns).
constexpr UINT WM_LAYER_HIGHLIGHTS = 0x8026;
constexpr UINT WM_LAYER_SELECTION = 0x8027;
