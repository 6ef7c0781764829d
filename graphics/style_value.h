#pragma once
// FStyleValue: the written form of a map layer's style and filter values, nested
// comma-separated lists, and the reading of a style value's parts (colours, line, style code).
// Every reader and writer goes through here, so a value saved unchanged stays byte for byte
// what every layer and sample reads.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FStringList;

class FStyleValue {
 public:
  // Parts of a style value by position.
  static constexpr int kColourPart = 0;
  static constexpr int kLinePart = 1;
  static constexpr int kStylePart = 2;

  // The entries of a value: brackets nest, an entry in brackets loses its outer pair.
  static FStringList SplitValue(const CString& value);
  // The entries joined by commas, an entry of several parts in brackets, one part bare.
  static CString JoinValue(const FStringList& parts);
  // SplitValue then JoinValue: "(track)" is "track".
  static CString WrittenForm(const CString& value);
  // Part n of a value; empty when missing.
  static CString GetPart(const CString& value, int n);
  // The value with part n replaced (the list grows to n when needed), in the written form.
  static CString SetPart(const CString& value, int n, const CString& text);

  // Element k of the colour part as RGB; -1 when it is not a colour.
  static COLORREF GetColour(const CString& value, int k);
  // Element k of the line part as an integer; 0 when missing.
  static int GetLineValue(const CString& value, int k);
  // The style part read as a decimal and cut to its integer part; 0 when missing.
  static int GetStyleCode(const CString& value);
  // The text of a style code as a style combo holds it: the same reading.
  static int ReadCode(const CString& text);
};
