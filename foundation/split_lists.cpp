/*
 * Fills lists by cutting a text at a separator, copying each part out of a view of the text.
 */
#include "foundation/split_lists.h"

#include <string_view>

#include "messages/str_edit.h"

FEditboxList::FEditboxList(const CString& text) {
  const std::string_view rest = text.view();
  for (std::size_t at = 0; at < rest.size();) {
    std::size_t end = rest.find("\r\n", at);
    if (end == std::string_view::npos) end = rest.size();
    const CString line = StrTrimmed(CString(rest.substr(at, end - at)));
    if (!line.IsEmpty()) AddTail(line);
    // After the last line this lies beyond the size, which ends the loop; a closing CR LF lands
    // exactly on it.
    at = end + 2;
  }
}

FTabbedList::FTabbedList(const CString& text) {
  const std::string_view rest = text.view();
  for (std::size_t at = 0; at < rest.size();) {
    std::size_t end = rest.find('\t', at);
    if (end == std::string_view::npos) end = rest.size();
    AddTail(CString(rest.substr(at, end - at)));
    at = end + 1;
  }
}
