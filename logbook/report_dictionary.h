#pragma once
// The column heading and width sample of a logbook field, from the application's dictionary;
// empty texts without one (the sample comes from the program's own dictionary only).
#include "platform/core/cstring.h"

CString GetReportFieldHeading(int field);
CString GetReportFieldSample(int field);
