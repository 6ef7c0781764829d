/*
 * Escapes and decodes XML text and builds tags, elements and comments from it. Escaping happens at
 * one place on each path: in StrXmlAttribute for values and in StrXmlElement for content, while
 * StrXmlMarkupElement and the tag writers take their input as finished markup. Start and empty
 * tags share OpenTag and differ only in their ending. WriteXmlComments puts a list of texts into a
 * text file, setting neighbouring rule lines apart.
 */
#include "foundation/xml_text.h"

#include <cstdint>

#include "foundation/digit_picture.h"
#include "foundation/string_list.h"
#include "foundation/text_file.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"

namespace {

// The first byte tells the length, each later one carries six bits: 233 (0xE9) becomes C3 A9, as
// 0xE9 >> 6 is 3 and the low six bits are 0x29. Four bytes are enough because NumericReference
// stops at 0x10FFFF.
void AppendUtf8(CString& text, std::uint32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The character of a numeric reference's digits ("#233", "#xE9"); 0 when they are not one.
std::uint32_t NumericReference(const CString& body) {
  if (body.GetLength() < 2 || body[0] != '#') return 0;
  const bool hex = body[1] == 'x' || body[1] == 'X';
  int i = hex ? 2 : 1;
  if (i >= body.GetLength()) return 0;
  std::uint32_t code = 0;
  for (; i < body.GetLength(); ++i) {
    const char c = body[i];
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return 0;
    code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    // Tested after each digit, so the next step can't overflow: 0x10FFFF * 16 + 15 still fits 32
    // bits.
    if (code > 0x10FFFF) return 0;
  }
  return code;
}

}  // namespace

// One pass over the source, so the '&' of an inserted reference isn't escaped again. Calling it
// twice would turn "&amp;" into "&amp;amp;".
CString StrXmlEscape(const CString& text, int kind) {
  CString escaped;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    if (c == '&')
      escaped += "&amp;";
    else if (c == '<')
      escaped += "&lt;";
    else if (c == '>' && kind == 0)
      escaped += "&gt;";
    else if (c == '"' && kind == 1)
      escaped += "&quot;";
    else
      escaped += c;
  }
  return escaped;
}

CString StrXmlDecode(const CString& text) {
  if (text.Find('&') < 0) return text;
  static const struct {
    const char* name;
    char c;
  } kEntities[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  // No reference is longer than "#1114111": the ';' is looked for no further, so a long run
  // of '&' decodes in linear time.
  constexpr int kLongestReference = 8;
  CString decoded;
  // The result is never longer than the text, since a reference takes more characters than the
  // bytes it stands for.
  decoded.Preallocate(text.GetLength());
  const int length = text.GetLength();
  for (int i = 0; i < length; ++i) {
    int end = -1;
    if (text[i] == '&') {
      // Reaches eight characters of reference plus the ';', so "&#1114111;" is found and
      // "&#01114111;" is not.
      for (int j = i + 1; j < length && j <= i + 1 + kLongestReference; ++j) {
        if (text[j] == ';') {
          end = j;
          break;
        }
      }
    }
    if (end < 0) {
      decoded += text[i];
      continue;
    }
    const CString body = text.Mid(i + 1, end - i - 1);
    bool known = false;
    for (const auto& entity : kEntities) {
      if (body == entity.name) {
        decoded += entity.c;
        known = true;
      }
    }
    if (!known) {
      if (const std::uint32_t code = NumericReference(body)) {
        AppendUtf8(decoded, code);
        known = true;
      }
    }
    // A known reference is skipped up to its ';'. Otherwise only the '&' is copied and the scan
    // goes on right behind it, so in "&&amp;" the second '&' is still decoded.
    if (known)
      i = end;
    else
      decoded += '&';
  }
  return decoded;
}

CString StrXmlAttribute(const CString& name, const CString& value) {
  if (value.IsEmpty()) return CString();
  return name + "=\"" + StrXmlEscape(value, 1) + "\"";
}

// Unlike an empty text, zero is written: n="0".
CString StrXmlIntAttribute(const CString& name, LONG value) {
  return name + "=\"" + FormatByPicture(static_cast<double>(value), kIntegerPicture) + "\"";
}

namespace {

CString OpenTag(const CString& name, const FStringList& attributes) {
  CString tag = "<" + name;
  bool any = false;
  for (POSITION pos = attributes.GetHeadPosition(); pos;) {
    const CString& attribute = attributes.GetNext(pos);
    if (attribute.IsEmpty()) continue;
    StrAppendWord(tag, attribute);
    any = true;
  }
  // Gives "<table a="1" />" but "<table/>" when no attribute text was added.
  if (any && tag[tag.GetLength() - 1] != ' ') tag += ' ';
  return tag;
}

}  // namespace

CString StrXmlStartTag(const CString& name, const FStringList& attributes) { return OpenTag(name, attributes) + ">"; }

CString StrXmlEmptyTag(const CString& name, const FStringList& attributes) { return OpenTag(name, attributes) + "/>"; }

CString StrXmlEndTag(const CString& name) { return "</" + name + ">"; }

CString StrXmlElement(const CString& name, const CString& content, const FStringList& attributes) {
  // The only escaping of the content; nested elements must go straight to StrXmlMarkupElement.
  return StrXmlMarkupElement(name, StrXmlEscape(content, 0), attributes);
}

CString StrXmlMarkupElement(const CString& name, const CString& markup, const FStringList& attributes) {
  return StrXmlStartTag(name, attributes) + markup + StrXmlEndTag(name);
}

CString StrXmlComment(const CString& text) { return text.IsEmpty() ? CString("<!-- -->") : "<!-- " + text + " -->"; }

CString StrStarComment(const CString& text) { return text.IsEmpty() ? CString("*") : "* " + text; }

namespace {

// Outer blanks don't count, so " --- " is a rule for '-'; an empty or blank text is not.
bool IsRuleOnly(const CString& text, char rule) {
  const CString trimmed = StrTrimmed(text);
  const char set[2] = {rule, '\0'};
  return !trimmed.IsEmpty() && trimmed.SpanIncluding(set) == trimmed;
}

}  // namespace

BOOL FTextFile::WriteXmlComments(const FStringList* texts, char rule) {
  if (!texts || texts->IsEmpty()) return TRUE;
  if (!WriteBlankLine(TRUE)) return FALSE;
  bool previousRule = false;
  for (POSITION pos = texts->GetHeadPosition(); pos;) {
    const CString& text = texts->GetNext(pos);
    const bool isRule = IsRuleOnly(text, rule);
    // Only two rules in a row get a blank line between them; any other text in between, even an
    // empty one, resets previousRule. The first failed write ends the method with FALSE, leaving
    // the earlier lines written.
    if (isRule && previousRule && !WriteBlankLine(TRUE)) return FALSE;
    if (!WriteIndentedLine(StrXmlComment(text), 4)) return FALSE;
    previousRule = isRule;
  }
  return TRUE;
}
