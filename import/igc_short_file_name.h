#pragma once
// The short IGC file name of a downloaded flight: the year's last digit, the month and the day
// as base-36 digits, the maker's letter, the serial and the flight's digit, lower case, ".igc".
#include "platform/core/cstring.h"

class FDate;

CString IgcShortFileName(const FDate& date, char maker, const CString& serial, int flightNumber);
