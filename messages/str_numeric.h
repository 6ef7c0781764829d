#pragma once
// Whether a text is a plain decimal number: an optional sign, digits, at most one point
// ("12", "-12.5", ".5", "5." and "." are; "", "-", "1.2.3", "1e5" and " 5" are not). With
// commaAsPoint a ',' counts as the point ("+1,5").
#include "platform/core/cstring.h"

bool StrIsNumeric(const CString& text, bool commaAsPoint);
