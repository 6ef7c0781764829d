#pragma once
// The backdrop's presentation for one drawing: the "Backdrop" value of the printing styles
// when the context prints and "PRINT,LayerProfiles,0,fixed" is set, else of the map styles.
// Its first entry is the colour scheme the backdrop draws in (empty for an empty value).
#include "platform/core/cstring.h"

class ROroContext;

CString GetBackdropStyleValue(const ROroContext* context);
CString GetBackdropScheme(const ROroContext* context);
