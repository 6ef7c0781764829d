/*
 * The default bodies let a class without an operation inherit one that does nothing, and Describe
 * works for a class that overrides only GetDisplayName, since it calls that virtual method.
 */
#include "foundation/object.h"

#include "messages/str_build.h"
#include "messages/trace_format.h"

CString FObject::GetDisplayName() const { return CString(); }
void FObject::Report(FStringList*) {}
int FObject::GetHeadingWidth() const { return 0; }
void FObject::TraceHeading(INT_PTR) {}
void FObject::Trace(int, INT_PTR) {}
void FObject::Draw(CDC*, const RECT&, int) {}
void FObject::DrawColoured(CDC*, const RECT&, const CString&, int) {}
int FObject::GetBufferLength(FBuffer*, const FFieldList*) { return 0; }
int FObject::AssignTo(FBuffer*, const FFieldList*) { return 0; }
int FObject::ExtractFrom(FBuffer*, const FFieldList*) { return 0; }
CString FObject::Describe() const { return StrJoin(StrFromPointer(this), GetDisplayName()); }
// Only the detail passes through; the plain root has no state to trace.
CString FObject::Dump(const CString& detail) { return detail; }
CString FObject::GetLabel(int) const { return CString(); }
void FObject::SetOwner(FObject*) {}
