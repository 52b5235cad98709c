/*
 * Keeps one process-wide table of classes by upper-case name and another of class groups. A single
 * mutex guards both, and each public function takes it, directly or through the function it calls.
 * Registering a class also enters its ancestors, so a later lookup by name finds those too. Group
 * membership is stored only for the classes named in the group calls; others get theirs by
 * climbing their ancestors.
 */
#include "platform/classes/ClassRegistry.h"

#include <map>
#include <mutex>

#include "platform/classes/Persistent.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/String.h"

namespace {

struct Registry {
  std::mutex mutex;
  std::map<String, TClass> byName;  // keyed by the upper-case name
  std::map<TClass, TClass> groupRoots;  // a grouped class and the root of its group
};

// The caller must hold the mutex, which is not recursive. The nearest grouped ancestor wins over
// one higher up.
TClass GroupRootLocked(const Registry& r, TClass AClass) {
  for (TClass c = AClass; c; c = c->ClassParent()) {
    auto it = r.groupRoots.find(c);
    if (it != r.groupRoots.end()) return it->second;
  }
  return nullptr;
}

Registry& TheRegistry() {
  // Built on the first call, so a registration made during static initialisation finds it ready.
  static Registry registry;
  return registry;
}

}  // namespace

void RegisterClass(TClass AClass) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  for (TClass c = AClass; c; c = c->ClassParent()) {
    auto [it, added] = r.byName.emplace(UpperCase(c->ClassName()), c);
    // Meeting the same class again is no conflict: descendants share ancestors.
    if (!added && it->second != c)
      throw EFilerError("A class named " + StringToUtf8(c->ClassName()) + " already exists");
    if (c == TPersistent::StaticClass()) break;
  }
}

void RegisterClasses(std::initializer_list<TClass> Classes) {
  for (TClass c : Classes) RegisterClass(c);
}

void UnRegisterClass(TClass AClass) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.byName.find(UpperCase(AClass->ClassName()));
  // A name held by a different class is left alone, and the ancestors of AClass stay registered.
  if (it != r.byName.end() && it->second == AClass) r.byName.erase(it);
}

TClass GetClass(const String& ClassName) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.byName.find(UpperCase(ClassName));
  return it == r.byName.end() ? nullptr : it->second;
}

TClass FindClass(const String& ClassName) {
  TClass c = GetClass(ClassName);
  if (!c) throw EClassNotFound("Class " + StringToUtf8(ClassName) + " not found");
  return c;
}

std::vector<TClass> RegisteredClasses() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  std::vector<TClass> classes;
  classes.reserve(r.byName.size());
  for (const auto& entry : r.byName) classes.push_back(entry.second);
  return classes;
}

void StartClassGroup(TClass AClass) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.groupRoots.emplace(AClass, AClass);
}

void GroupDescendentsWith(TClass AClass, TClass AClassGroup) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  TClass root = GroupRootLocked(r, AClassGroup);
  if (!root) throw EFilerError("Class " + StringToUtf8(AClassGroup->ClassName()) + " is in no class group");
  // Stores the root, not AClassGroup: if B joined the group of A, a class grouped with B is mapped
  // straight to A.
  r.groupRoots[AClass] = root;
}

TClass ClassGroupOf(TClass AClass) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  return GroupRootLocked(r, AClass);
}
