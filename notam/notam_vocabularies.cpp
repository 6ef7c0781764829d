/*
 * Builds the four fixed NOTAM lists from constant tables of an id and a text. Each class fills
 * itself in its constructor through the AddRows overload that fits its base, and the Get functions
 * hand out one const copy, made on the first call. Definition rows hold a code and a text parted
 * by a comma; item rows are names alone. Rows are looked up by id as well as by text, so an id
 * must stay unique within its table.
 */
#include "notam/notam_vocabularies.h"

namespace {

struct Row {
  LONG id;
  const char* text;
};

// FindIdByField answers 0 for an unknown code, so 0 cannot serve as a row's id.
constexpr Row kCategories[] = {
    {3, "F,Facilities"},
    {4, "M,Movement and Landing Area"},
    {5, "L,Lighting Facilities"},
    {6, "C,Communication and Radar Facilities"},
    {7, "N,Terminal and En-Route Navigation Facilities"},
    {8, "A,Airspace Organization"},
    {9, "P,Procedures"},
    {10, "R,Restrictions"},
    {11, "S,Services"},
    {12, "W,Warnings"},
    {13, "O,Other"},
};

constexpr Row kCriteria[] = {
    {3, "AD,Available for daylight operation"},
    {4, "AG,Ground checked only"},
    {5, "AH,Hours of service"},
    {6, "AK,Resumed normal operation"},
    {7, "AL,Operative"},
    {8, "AM,Military operations only"},
    {9, "AN,Night operation only"},
    {10, "AO,Operational"},
    {11, "AP,Prior Permission Required"},
    {12, "AR,Available on request"},
    {13, "AS,Unserviceable"},
    {14, "AW,Completely withdrawn"},
    {15, "CA,Activated"},
    {16, "CC,Completed"},
    {17, "CD,Deactivated"},
    {18, "CE,Erected"},
    {19, "CF,Operating frequencies changed"},
    {20, "CG,Downgraded"},
    {21, "CH,Changed"},
    {22, "CI,Identification or call sign changed"},
    {23, "CL,Re-aligned"},
    {24, "CM,Displaced"},
    {25, "CR,Temporarily replaced"},
    {26, "CS,Installed"},
    {27, "CT,On test"},
    {28, "HW,Work in progess"},
    {29, "HX,Concentration of birds"},
    {30, "LB,Reserved for aircraft therein"},
    {31, "LC,Closed"},
    {32, "LH,Unserviceable for heavier aircraft"},
    {33, "LI,Closed to IFR operations"},
    {34, "LN,Closed to night operations"},
    {35, "LP,Prohibited to specified ..."},
    {36, "LR,Aircraft restricted to runways etc"},
    {37, "LT,Limited to specified ..."},
    {38, "LV,Closed to VFR operations"},
    {39, "LW,Specified ... will take place"},
    {40, "TT,Trigger"},
    {41, "XX,Plain language"},
};

// These ids equal the constants kAga to kOth of notam_types, so both have to change together.
constexpr Row kTypes[] = {{3, "AGA"}, {4, "COM"}, {5, "RAC"}, {6, "NAVW"}, {7, "OTH"}};

constexpr Row kReasons[] = {
    {3, "outside task area"},
    {4, "outside date range"},
    {5, "outside time range"},
    {6, "base above filter ceiling"},
    {7, "filtered on Q-line category"},
    {8, "filtered on Q-line selection criteria"},
    {9, "explicitly hidden by user"},
};

// N is deduced from the array, so a row added to a table needs no count changed; passing *this
// picks the overload by base class.
template <std::size_t N>
void AddRows(FDefinitionSet& set, const Row (&rows)[N]) {
  for (const Row& row : rows) set.AddFromList(row.id, row.text);
}

template <std::size_t N>
void AddRows(FItemList& list, const Row (&rows)[N]) {
  for (const Row& row : rows) list.AddItem(row.id, row.text, FALSE);
}

}  // namespace

FNotamQCategories::FNotamQCategories() : FDefinitionSet(0, CString()) { AddRows(*this, kCategories); }

FNotamQCriteria::FNotamQCriteria() : FDefinitionSet(0, CString()) { AddRows(*this, kCriteria); }

FNotamTypes::FNotamTypes() { AddRows(*this, kTypes); }

FNotamReasons::FNotamReasons() { AddRows(*this, kReasons); }

// The static is built on the first call, so it does not depend on the order in which other files'
// globals are made.
const FNotamQCategories& GetNotamQCategories() {
  static const FNotamQCategories categories;
  return categories;
}

const FNotamQCriteria& GetNotamQCriteria() {
  static const FNotamQCriteria criteria;
  return criteria;
}

const FNotamTypes& GetNotamTypes() {
  static const FNotamTypes types;
  return types;
}

const FNotamReasons& GetNotamReasons() {
  static const FNotamReasons reasons;
  return reasons;
}
