#pragma once
// Describers: one-line texts of objects for error details and traces, the object's parts
// joined by single blanks inside angle brackets ("<[x0000012C] [300] 'Start'>"), "<null>"
// for a missing object.
#include "platform/core/cstring.h"

class FObject;
class FItem;
class FPointerList;
class FStringList;
class FDefinitionSet;

// The null word in angle brackets.
CString StrDescribeNull();

CString StrDescribeObject(const FObject* object);
CString StrDescribeItem(const FItem* item);
CString StrDescribeItemFields(const FItem& item);
CString StrDescribePointerList(const FPointerList* list);
CString StrDescribePointerListFields(const FPointerList& list);

// The count and the first entries quoted, as many as fit 80 characters, then "...":
// "<[3] ('alpha','beta','gamma')>"; "''" for no list.
CString StrDescribeStringList(const FStringList& list);
CString StrDescribeStringListOrNull(const FStringList* list);
// "<" id in hexadecimal and decimal, name, number of definitions ">"; «(null)» for none.
CString StrDescribeDefinitionSetFields(const FDefinitionSet& set);
CString StrDescribeDefinitionSet(const FDefinitionSet* set);
