/*
 * Fills the list of trace subjects from a fixed table while the object is being constructed. The
 * constructor hands the rows to AddItem in table order, so the list needs no further set-up call.
 */
#include "messages/trace_subjects.h"

namespace {

// The name points to a string literal, which lives for the whole run.
struct Subject {
  // The number is part of the row and does not follow from its position: 54 stands between 15 and
  // 16, and 6 between 44 and 45. The values reach 57.
  LONG id;
  const char* name;
};

// In this order; 10 and 29 are unused, and "TRACEVIDEO" stands twice.
constexpr Subject kSubjects[] = {
    {0, "TRACEAPPLICATION"},  {1, "TRACEBACKDROP"},    {2, "TRACEBITMAP"},      {3, "TRACECHART"},
    {4, "TRACECHILDFRAME"},   {5, "TRACECOLLECT"},     {7, "TRACEENTITY"},      {8, "TRACECOMPOUND"},
    {9, "TRACECONTROLS"},     {11, "TRACEDATETIME"},   {12, "TRACEDECGEOMETRY"}, {13, "TRACEDRAWING"},
    {14, "TRACEDRAWINGDEF"},  {15, "TRACEDEFINITION"}, {54, "TRACEWINDOW"},      {16, "TRACEDIALOG"},
    {17, "TRACEDIBITMAP"},    {18, "TRACEDICTIONARY"}, {19, "TRACEDLL"},         {20, "TRACEDOCUMENT"},
    {21, "TRACEEDIT"},        {22, "TRACEFIELDS"},     {23, "TRACEFILE"},        {24, "TRACEFILEIF"},
    {25, "TRACEGEOCOORD"},    {26, "TRACEGRAPHIC"},    {27, "TRACEIMAGE"},       {28, "TRACEINTERNET"},
    {30, "TRACEITEM"},        {31, "TRACEULARGE"},     {32, "TRACEPROFILE"},     {33, "TRACEMAINFRAME"},
    {34, "TRACEMAPCOORD"},    {35, "TRACEMAPFEATURE"}, {36, "TRACEMAPLAYER"},    {37, "TRACEMAPNODE"},
    {38, "TRACEMAPTILE"},     {39, "TRACEMAPWINDOW"},  {40, "TRACEMEASURE"},     {41, "TRACEMEMORY"},
    {42, "TRACEOPTIONS"},     {43, "TRACEPROJECTION"}, {44, "TRACERANGE"},       {6, "TRACECOLOUR"},
    {45, "TRACEREPORT"},      {46, "TRACETABLE"},      {47, "TRACETEXT"},        {48, "TRACESTRINGS"},
    {49, "TRACETILEMANAGER"}, {50, "TRACETRACE"},      {51, "TRACEVIDEO"},       {52, "TRACEVIEW"},
    {51, "TRACEVIDEO"},       {53, "TRACEVIRTUAL"},    {55, "TRACEWINDOWS"},     {56, "TRACEXDRAWING"},
    {57, "TRACEXML"},
};

}  // namespace

FTraceSubjects::FTraceSubjects() {
  // All 57 rows are passed on, including the second one for 51, so AddItem decides what a repeated
  // number does.
  for (const Subject& subject : kSubjects) AddItem(subject.id, subject.name, FALSE);
}
