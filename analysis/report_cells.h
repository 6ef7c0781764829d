#pragma once
// The cells of the analysis reports' tables: a line is its cells joined by single blanks, a
// heading cell its word centred in the width of the column's picture with '-' fill.
#include <vector>

#include "platform/core/types.h"

class CString;

// Pictures the analysis tables share.
inline constexpr char kFixPicture[] = "000000";
inline constexpr char kCountPicture[] = "22220";
inline constexpr char kRadiusPicture[] = "222220";
inline constexpr char kPointPicture[] = "000000,000000";
class FGridPoint;

CString TableLine(const std::vector<CString>& cells);
CString HeadingCell(const CString& word, const char* picture);
CString HeadingCell(UINT wordId, const char* picture);
CString NumberCell(double value, const char* picture);
// A value never worked out: the picture's width of '?'; an absent one: of blanks.
CString MissingCell(const char* picture);
CString BlankCell(const char* picture);
// Four upper-case hexadecimal digits centred in eight places.
CString FlagCell(WORD flags);
// "x,y" each with the picture "000000"; blanks of that width for an undefined point.
CString PointCell(const FGridPoint& point);
