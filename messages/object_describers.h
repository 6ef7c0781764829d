#pragma once
// Describers: one-line texts of objects for error details and traces, the object's parts
// joined by single blanks inside angle brackets ("<[x0000012C] [300] 'Start'>"), "<null>"
// for a missing object.
#include "platform/core/cstring.h"

class FCondition;
class FContainer;
class FFieldCursor;
class FIntegerList;
class FItemList;
class FMFCList;
class FMutex;
class FObject;
class FObjectMap;
class FItem;
class FPointerHash;
class FPointerList;
class FStringList;
class FDefinitionSet;

// The null word in angle brackets.
CString StrDescribeNull();

CString StrDescribeObject(const FObject* object);
CString StrDescribeItem(const FItem* item);
CString StrDescribeItemFields(const FItem& item);
// <[kind flags] 'name' 'text'>: the id as a word pair.
CString StrDescribeCondition(const FCondition* condition);
CString StrDescribeConditionFields(const FCondition& condition);
CString StrDescribePointerList(const FPointerList* list);
CString StrDescribePointerListFields(const FPointerList& list);

// The count and the first entries quoted, as many as fit 80 characters, then "...":
// "<[3] ('alpha','beta','gamma')>"; "''" for no list.
CString StrDescribeStringList(const FStringList& list);
CString StrDescribeStringListOrNull(const FStringList* list);
// "<" id in hexadecimal and decimal, name, number of definitions ">"; «(null)» for none.
CString StrDescribeDefinitionSetFields(const FDefinitionSet& set);
CString StrDescribeDefinitionSet(const FDefinitionSet* set);

// The list's texts joined as words in angle brackets; a joined text over 78 characters shows
// its first 37, "..." and its last 37. Describers of many parts are cut by it.
CString StrDescribeStringListJoined(const FStringList& list);
// StrTraceText of the text, not enclosed; "(null)" for none.
CString StrTraceTextOrNull(const CString* text);

CString StrDescribeMFCListFields(const FMFCList& list);         // "<[count]>"
CString StrDescribeMFCList(const FMFCList* list);
CString StrDescribePointerMapFields(const FPointerHash& hash);  // "<[entries]>"
CString StrDescribePointerMap(const FPointerHash* hash);
// The count and the values by the integer picture, the middle of a list over 7 left out:
// "<[10] 1 2 3 4 ... 7 8 9 10>"; "<empty>", and "(null)" for none.
CString StrDescribeIntegerListFields(const FIntegerList& list);
CString StrDescribeIntegerList(const FIntegerList* list);
CString StrDescribeObjectMap(const FObjectMap& map);            // name, entry count
// The items' describers as fit 80 characters, cut to 78 ending in "...", in parentheses;
// "(null)" and "(empty)".
CString StrDescribeItemList(const FItemList* list);
CString StrDescribeContainerFields(const FContainer& container);  // id, file name
CString StrDescribeContainer(const FContainer* container);
CString StrDescribeMutexFields(const FMutex& mutex);              // the item, the lock object; cut
CString StrDescribeMutex(const FMutex* mutex);
// The current field's number, kind code and name.
CString StrDescribeFieldCursor(const FFieldCursor& cursor);
