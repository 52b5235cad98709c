// The lists a control publishes for a form file to hold: its collections and string lists, and
// those of its sub-objects (not of components, which are written apart).
#pragma once

#include <vector>

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/StringList.h"
#include "platform/classes/TypInfo.h"

// A list a control publishes (a collection or a string list), as a path from the control.
struct TPublishedList {
  String Path;
  const TPropInfo* Object = nullptr;  // the control's sub-object holding the list; nullptr on the control
  const TPropInfo* Info = nullptr;

  TPersistent* Find(TObject* control) const {
    TObject* holder = Object ? Object->GetObject(control) : control;
    return holder ? dynamic_cast<TPersistent*>(Info->GetObject(holder)) : nullptr;
  }
};

inline int ListCount(TPersistent* list) {
  if (auto* items = dynamic_cast<TCollection*>(list)) return items->Count();
  if (auto* lines = dynamic_cast<TStrings*>(list)) return lines->Count();
  return -1;
}

inline bool IsList(TObject* object) {
  return dynamic_cast<TCollection*>(object) || dynamic_cast<TStrings*>(object);
}

// The written lists of the control and of its sub-objects (not components, which are written apart).
inline std::vector<TPublishedList> PublishedLists(TObject* control) {
  std::vector<TPublishedList> lists;
  for (const auto& prop : GetPropList(control->ClassType()).Properties()) {
    if (prop->Kind != tkClass || !prop->StoredFlag) continue;
    TObject* value = prop->GetObject(control);
    if (!value || dynamic_cast<TComponent*>(value)) continue;
    if (IsList(value)) {
      lists.push_back({prop->Name, nullptr, prop.get()});
      continue;
    }
    for (const auto& inner : GetPropList(value->ClassType()).Properties())
      if (inner->Kind == tkClass && inner->StoredFlag && IsList(inner->GetObject(value)))
        lists.push_back({prop->Name + u"." + inner->Name, prop.get(), inner.get()});
  }
  return lists;
}
