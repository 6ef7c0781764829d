#pragma once
// Writing and reading the small XML subset the system uses. Values are escaped as they are
// written, so that other XML readers accept the files (D5a): content gets &amp; &lt; &gt;,
// attribute values &amp; &lt; &quot;. Reading decodes the five predefined entities and numeric
// references (as UTF-8); any other '&' stays as it stands.
#include "platform/core/cstring.h"

class FStringList;

// kind: 0 content, 1 attribute value.
CString StrXmlEscape(const CString& text, int kind);
CString StrXmlDecode(const CString& text);

// name="value"; empty for an empty value.
CString StrXmlAttribute(const CString& name, const CString& value);
// "<name", each non-empty attribute text after one blank, one blank when there were any, "/>".
CString StrXmlEmptyTag(const CString& name, const FStringList& attributes);
