#include "replay/barograph_frame.h"

IMPLEMENT_DYNCREATE(CBgWnd)
IMPLEMENT_DYNCREATE(CBgView)
