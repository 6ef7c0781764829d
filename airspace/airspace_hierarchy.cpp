// The hierarchy of zone groups: a group for each group name of the controlled zones, a name that
// begins another one a group with sub-groups for the rest of the longer names. Names are looked
// up through sorted and hashed sets, so the hierarchy of thousands of zones is built in about the
// time of reading their names.
#include <algorithm>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_entity.h"
#include "airspace/airspace_group.h"
#include "foundation/reporting.h"
#include "messages/str_edit.h"
#include "messages/str_prefix.h"
#include "messages/str_search.h"

namespace {

constexpr char kGroupTrim[] = " _-/()[]";

BOOL IsGroupedType(const FAirspaceEntity& entity) {
  const DWORD type = entity.GetEffectiveType();
  return entity.IsControlled() || type == airspace_types::kMctr || type == airspace_types::kMcta;
}

// The rest of a child name after its group's name, as a sub-group's name.
CString SubgroupName(const CString& child, const CString& parent) {
  CString rest = StrMidFrom(child, parent.GetLength());
  StrTrimChars(rest, kGroupTrim);
  if (StrStartsWithChar(rest, '(') && StrEndsWithChar(rest, ')')) rest = StrWithoutParentheses(rest);
  return rest;
}

bool BeginsWith(const CString& text, const CString& prefix) { return StrStartsWith(text, prefix, true, CString()); }

// The names that begin a longer one of the list, in the list's order.
std::unordered_set<std::string> FindParents(const std::vector<CString>& names) {
  std::vector<std::string> sorted;
  sorted.reserve(names.size());
  for (const CString& name : names) sorted.push_back(name.str());
  std::sort(sorted.begin(), sorted.end());
  std::unordered_set<std::string> parents;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    // The longer names that begin with this one follow it in byte order.
    const std::string& name = sorted[i];
    for (std::size_t j = i + 1; j < sorted.size() && sorted[j].compare(0, name.size(), name) == 0; ++j) {
      if (sorted[j].size() > name.size() && BeginsWith(CString(sorted[j]), CString(name))) {
        parents.insert(name);
        break;
      }
    }
  }
  return parents;
}

}  // namespace

void FAirspace::BuildHierarchy() {
  hierarchy_.RemoveAll();
  std::vector<CString> names;
  std::unordered_set<std::string> seen;
  // A zone's group name is made from its title's words again each time: it is asked once and
  // kept for the references made below.
  std::unordered_map<const FAirspaceEntity*, CString> groupNames;
  ForEachTopLevel([&](FAirspaceEntity& entity) {
    if (!IsGroupedType(entity)) return;
    const CString& name = groupNames.try_emplace(&entity, entity.GetGroupName(FALSE)).first->second;
    if (!name.IsEmpty() && seen.insert(name.str()).second) names.push_back(name);
  });
  const std::unordered_set<std::string> parents = FindParents(names);
  // A name that is no parent but begins with one is a child, listed under each parent it begins
  // with, in the names' order.
  std::vector<CString> children;
  std::unordered_set<std::string> childSet;
  std::unordered_map<std::string, std::vector<CString>> childrenOf;
  for (const CString& name : names) {
    if (parents.count(name.str())) continue;
    bool child = false;
    for (int length = 1; length < name.GetLength(); ++length) {
      const std::string prefix = name.str().substr(0, static_cast<std::size_t>(length));
      if (!parents.count(prefix) || !BeginsWith(name, CString(prefix))) continue;
      child = true;
      childrenOf[prefix].push_back(name);
    }
    if (child && childSet.insert(name.str()).second) children.push_back(name);
  }
  for (const CString& name : names) {
    if (childSet.count(name.str())) continue;
    auto* group = new (std::nothrow) FAirspaceGroup(name);
    if (!group) {
      ReportMemory("Air:BldHrchy:E001", name);
      return;
    }
    hierarchy_.Add(group);
    const auto found = childrenOf.find(name.str());
    if (found == childrenOf.end()) continue;
    for (const CString& childName : found->second) {
      auto* subgroup = new (std::nothrow) FAirspaceGroup(SubgroupName(childName, name), group);
      if (!subgroup) {
        ReportMemory("Air:BldHrchy:E001", childName);
        return;
      }
      group->AddChild(subgroup);
    }
  }
  // A group that is also another group's sub-group stands only as the sub-group: the owners
  // still standing count for each sub-group name.
  auto subgroupNames = [](FDrawingEntity* group) {
    std::unordered_set<std::string> own;
    const FEntityOblist& subgroups = group->GetChildList();
    for (POSITION pos = subgroups.GetHeadPosition(); pos;)
      own.insert(FEntityList::EntityAt(subgroups.GetNext(pos))->GetName().str());
    return own;
  };
  std::unordered_map<std::string, int> owners;
  for (POSITION pos = hierarchy_.GetHeadPosition(); pos;)
    for (const std::string& sub : subgroupNames(FEntityList::EntityAt(hierarchy_.GetNext(pos)))) ++owners[sub];
  for (POSITION pos = hierarchy_.GetHeadPosition(); pos;) {
    FDrawingEntity* group = FEntityList::EntityAt(hierarchy_.GetNext(pos));
    const std::unordered_set<std::string> own = subgroupNames(group);
    const auto counted = owners.find(group->GetName().str());
    const int others = counted == owners.end() ? 0 : counted->second - static_cast<int>(own.count(group->GetName().str()));
    if (others <= 0) continue;
    for (const std::string& sub : own) --owners[sub];
    hierarchy_.RemoveEntity(group, FALSE);
  }
  // The first group, in order, that is the name or has a sub-group of it; the groups by their
  // own names with their places.
  std::unordered_map<std::string, FAirspaceGroup*> byName;
  std::unordered_map<std::string, std::pair<std::size_t, FAirspaceGroup*>> topGroups;
  for (POSITION pos = hierarchy_.GetHeadPosition(); pos;) {
    auto* group = static_cast<FAirspaceGroup*>(FEntityList::EntityAt(hierarchy_.GetNext(pos)));
    topGroups.try_emplace(group->GetName().str(), topGroups.size(), group);
    byName.try_emplace(group->GetName().str(), group);
    const FEntityOblist& subgroups = group->GetChildList();
    for (POSITION at = subgroups.GetHeadPosition(); at;) {
      if (auto* subgroup = dynamic_cast<FAirspaceGroup*>(FEntityList::EntityAt(subgroups.GetNext(at))))
        byName.try_emplace(subgroup->GetName().str(), subgroup);
    }
  }
  BOOL failed = FALSE;
  ForEachTopLevel([&](FAirspaceEntity& entity) {
    if (failed || !(IsGroupedType(entity) || entity.HasType(airspace_types::kAtz))) return;
    const auto kept = groupNames.find(&entity);
    const CString name = kept != groupNames.end() ? kept->second : entity.GetGroupName(FALSE);
    if (name.IsEmpty()) return;
    if (const auto found = byName.find(name.str()); found != byName.end()) {
      found->second->AddReference(&entity);
      return;
    }
    if (!childSet.count(name.str())) return;
    // The groups whose names begin this one, in the hierarchy's order.
    std::vector<std::pair<std::size_t, FAirspaceGroup*>> owners;
    for (int length = 1; length <= name.GetLength(); ++length) {
      const auto found = topGroups.find(name.str().substr(0, static_cast<std::size_t>(length)));
      if (found != topGroups.end() && BeginsWith(name, found->second.second->GetName())) owners.push_back(found->second);
    }
    std::sort(owners.begin(), owners.end());
    for (const auto& owner : owners) {
      FAirspaceGroup* group = owner.second;
      if (FAirspaceGroup* subgroup = group->FindGroup(SubgroupName(name, group->GetName()))) {
        subgroup->AddReference(&entity);
        return;
      }
    }
    ReportLogic("Air:BldHrchy:E001", name);
    failed = TRUE;
  });
}
