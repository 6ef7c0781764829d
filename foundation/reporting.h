#pragma once
// The application's error reporters for the library's own classes: nothing is reported
// before the application object exists (static objects, early start-up).
#include "platform/core/cstring.h"

class FBuffer;
class FFile;
class FStringList;

void ReportLogic(const CString& site, const CString& detail);
void ReportMemory(const CString& site, const CString& detail);
void ReportSystem(const CString& site, const CString& detail);
void ReportDefinition(const CString& site, const CString& detail);
// Corrupt data read from the file (none: null): the report names the file and closes it.
void ReportCorrupt(const CString& site, const CString& detail, FFile* file);
// Corrupt data read from the buffer: the report names the buffer's file and closes it.
void ReportCorruptIn(const FBuffer* buffer, const CString& site, const CString& detail);
// A buffer for error details.
CString DescribeBuffer(const FBuffer* buffer);

// The words on log lines of about width characters, each line after two blanks: a line is
// written as soon as its length and one more reach the width.
void LogWords(const FStringList& words, int width);
