#pragma once
// Writing and reading the small XML subset the system uses. Values are escaped as they are
// written, so that other XML readers accept the files (the pilot's data is never lost): content gets &amp; &lt; &gt;,
// attribute values &amp; &lt; &quot;. Reading decodes the five predefined entities and numeric
// references (as UTF-8); any other '&' stays as it stands.
#include "platform/core/cstring.h"

class FStringList;

// kind: 0 content, 1 attribute value.
CString StrXmlEscape(const CString& text, int kind);
CString StrXmlDecode(const CString& text);

// name="value"; empty for an empty value.
CString StrXmlAttribute(const CString& name, const CString& value);
// name="n" with the integer as the picture "9999999990" writes it.
CString StrXmlIntAttribute(const CString& name, LONG value);

// Tags: "<name", each non-empty attribute text after one blank (never doubled), one blank
// when there were any, then ">" or "/>".
CString StrXmlStartTag(const CString& name, const FStringList& attributes);
CString StrXmlEmptyTag(const CString& name, const FStringList& attributes);
CString StrXmlEndTag(const CString& name);
// Start tag, the text escaped as content, end tag.
CString StrXmlElement(const CString& name, const CString& content, const FStringList& attributes);
// The same around content that is already markup (nested elements), which is not escaped
// again.
CString StrXmlMarkupElement(const CString& name, const CString& markup, const FStringList& attributes);

// "<!-- text -->"; an empty text gives "<!-- -->".
CString StrXmlComment(const CString& text);
// "* text"; an empty text gives "*" (comment lines of the OpenAir and WinPilot files).
CString StrStarComment(const CString& text);
