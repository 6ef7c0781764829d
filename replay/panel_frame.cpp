#include "replay/panel_frame.h"

IMPLEMENT_DYNCREATE(CCPWnd)
IMPLEMENT_DYNCREATE(CCPView)
