#pragma once
// One coordinate of an OpenAir point, read from its number word and its sense word ("52:10:30"
// and "N"): the number's forms without colons and its minutes of 60 are turned into the
// general coordinate reader's blank-separated fields, which that reader then reads.
#include "geo/geo_coordinate.h"

// A latitude (else a longitude) as FGeoCoordinate reads it; its error when it is none.
FGeoCoordinate ReadOpenAirCoordinate(const CString& number, const CString& sense, bool latitude);

// The number as the general reader is given it, for the message of a coordinate it refused.
CString OpenAirCoordinateText(const CString& number);
