/*
 * Escapes text for XML output, builds attributes and empty-element tags, and turns references back
 * into characters. The writers work from the inside out: StrXmlAttribute escapes its value through
 * StrXmlEscape, and StrXmlEmptyTag joins attribute texts that must already be escaped.
 * StrXmlDecode goes the other way, trying the named entities first, then NumericReference, whose
 * code point AppendUtf8 writes out as bytes.
 */
#include "storage/xml_text.h"

#include <cstdint>

#include "foundation/string_list.h"

namespace {

// 0xE9, for example, is below 0x800 and becomes 0xC0 | 3 = C3 and 0x80 | 0x29 = A9.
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
    // Testing after every digit keeps the next multiplication within 32 bits, however many digits
    // follow.
    if (code > 0x10FFFF) return 0;
  }
  return code;
}

}  // namespace

CString StrXmlEscape(const CString& text, int kind) {
  CString escaped;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    // Each source character is looked at once, so the '&' of a reference just written is not
    // escaped again.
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
  CString decoded;
  for (int i = 0; i < text.GetLength(); ++i) {
    const int end = text[i] == '&' ? text.Find(';', i + 1) : -1;
    if (end < 0) {
      decoded += text[i];
      continue;
    }
    // For "&amp;" at 0, end is 4 and the body is the 3 characters from 1, "amp".
    const CString body = text.Mid(i + 1, end - i - 1);
    bool known = false;
    for (const auto& entity : kEntities) {
      if (body == entity.name) {
        decoded += entity.c;
        known = true;
      }
    }
    if (!known) {
      // Zero doubles as "not a reference", which is why "&#0;" stays as text.
      if (const std::uint32_t code = NumericReference(body)) {
        AppendUtf8(decoded, code);
        known = true;
      }
    }
    // A known reference is skipped up to its ';'. Otherwise only the '&' is copied and the scan
    // goes on right behind it, so in "& &lt;" the first '&' fails with the body " &lt" and the
    // second still becomes '<'.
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

CString StrXmlEmptyTag(const CString& name, const FStringList& attributes) {
  CString tag = "<" + name;
  bool any = false;
  for (POSITION pos = attributes.GetHeadPosition(); pos;) {
    const CString& attribute = attributes.GetNext(pos);
    if (attribute.IsEmpty()) continue;
    tag += " " + attribute;
    any = true;
  }
  if (any) tag += " ";
  return tag + "/>";
}
