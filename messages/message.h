#pragma once
// FMessage: a coded text of the string table ("E0501  Logic error detected at: '%1'") with its
// placeholders filled, and the id it came from, which is also the help id of its box.
// Showing a message writes it to the log first, then opens the box.
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FStringList;

class FMessage {
 public:
  // Log styles of the show operations.
  enum Style {
    kNotLogged = 3,  // information only: no log line
    kTimed = 4,      // "////  hh:mm:ss text"
    kError = 5,      // "/--/  hh:mm:ss text", the error reports
    kPlain = 6,      // "----  text"
  };

  FMessage() = default;
  FMessage(CString text, UINT id) : Text(std::move(text)), Id(id) {}

  // The text as it stands in the table; no missing-text line.
  static FMessage FromId(UINT id);
  static FMessage WithArgument(UINT id, const CString& text, int capitalise = 0);
  static FMessage WithTwoArguments(UINT id, const CString& text1, const CString& text2);
  static FMessage WithThreeArguments(UINT id, const CString& text1, const CString& text2, const CString& text3);
  static FMessage WithNumber(UINT id, int number);
  static FMessage WithDwordAndText(UINT id, DWORD number, const CString& text);
  static FMessage WithTextAndNumber(UINT id, const CString& text, int number);
  static FMessage WithNumberAndText(UINT id, int number, const CString& text);
  // "%1" onwards from the values in order; placeholders past the last value vanish with the
  // blank in front of them.
  static FMessage WithArgumentList(UINT id, const std::vector<CString>& values, int trimRight);
  static FMessage WithArgumentList(UINT id, const FStringList* values, int trimRight);

  const CString& GetText() const { return Text; }
  UINT GetId() const { return Id; }

  // Log lines, then a box with the exclamation icon and OK.
  void ShowWarning(int style = kTimed) const;
  // blankLines empty lines and the log line, then a box with the information icon.
  void ShowInformation(int style = kTimed, int blankLines = 1) const;
  // True for Yes. With log set, the question and its answer go to the log after the box.
  int AskYesNo(int log = 1) const;
  // True for OK; logged as AskYesNo with "!!!!".
  int AskOkCancel(int log = 1) const;

  // The log line of the text in a style (kTimed for any unknown style).
  CString LogLine(int style) const;

  CString Text;
  UINT Id = 0;
};

// Fills "%1".."%n" of a template with the values (beyond the framework's "%1" to "%9" of
// AfxFormatString), in one pass: a value is copied as it is, so
// a "%2" inside a value stays "%2". At each '%' the longest prefix of its digits that names a
// value is used ("%12" is the twelfth value when there are twelve, else the first and "2").
// A placeholder that names no value stays as written, unless removeUnfilled is set and it
// stands behind a blank: then it goes, blank and all.
CString FillMessagePlaceholders(const CString& text, const std::vector<CString>& values, bool removeUnfilled = false);
