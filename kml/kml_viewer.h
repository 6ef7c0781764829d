#pragma once
// Opening an exported KML document in the globe viewer the desktop opens KML files with.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

// When the program registered for KML files is the globe viewer the exports look for (its path
// holds "Google", in any case), asks Q0121 about the subject's file at the path and on Yes
// starts the program with the file, when the program exists. FALSE, asking nothing, when there
// is no such program: the caller then tells where the file went.
BOOL OfferKmlViewer(const CString& subject, const CString& path);
