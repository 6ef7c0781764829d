/*
 * Leaves the text form of a time, undefined ones included, to FTime itself.
 */
#include "messages/str_time.h"

#include "foundation/time_of_day.h"

CString StrFromTime(const FTime& time) { return time.Format24Hour(); }
