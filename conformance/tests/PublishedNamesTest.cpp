// The published-names table walked: every row's class is registered, its name published on it and on
// every registered descendant, its default the one a new component has (compared as the form
// writer writes the value), and a value of a simple kind other than the default, set on the
// component (shown, for a control), written to a form file and read back, comes back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>

#include "PublishedTable.h"
#include "conformance/ClassSweep.h"
#include "conformance/ComponentSweep.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ReadBackCheck.h"

namespace {

std::vector<String> PathSegments(const String& path) {
  std::vector<String> segments;
  size_t start = 0;
  for (size_t dot = path.find(u'.'); dot != String::npos; dot = path.find(u'.', start)) {
    segments.push_back(path.substr(start, dot - start));
    start = dot + 1;
  }
  segments.push_back(path.substr(start));
  return segments;
}

// The property the path names on the class, through the declared classes of its sub-objects.
const TPropInfo* PublishedOn(TClass cls, const String& path) {
  const TPropInfo* prop = nullptr;
  for (const String& segment : PathSegments(path)) {
    if (!cls) return nullptr;
    prop = GetPropList(cls).Find(segment);
    if (!prop) return nullptr;
    cls = prop->Kind == tkClass ? prop->PropClass : nullptr;
  }
  return prop;
}

// The object holding the path's last property on the instance, nullptr when one on the way is nil.
TPersistent* HolderOn(TPersistent* instance, const String& path) {
  const std::vector<String> segments = PathSegments(path);
  for (size_t i = 0; instance && i + 1 < segments.size(); ++i) {
    const TPropInfo* prop = GetPropInfo(instance, segments[i]);
    instance = prop && prop->Kind == tkClass ? dynamic_cast<TPersistent*>(prop->GetObject(instance)) : nullptr;
  }
  return instance;
}

std::string WithoutSpaces(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

// The table's default and the writer's text name the same value: the same text, or the same number
// however written (a colour as $00FF0000 or 16711680, a float as 0.5 or 5E-1).
bool SameValueText(const std::string& table, const std::string& written) {
  const std::string a = WithoutSpaces(table), b = WithoutSpaces(written);
  if (a == b) return true;
  auto number = [](const std::string& s, double& value) {
    if (s.empty()) return false;
    char* end = nullptr;
    value = s[0] == '$' ? static_cast<double>(std::strtoll(s.c_str() + 1, &end, 16)) : std::strtod(s.c_str(), &end);
    return end && *end == '\0';
  };
  double x, y;
  return number(a, x) && number(b, y) && x == y;
}

struct TWalkCounts {
  std::set<std::string> classes;
  size_t names = 0, defaults = 0, readBack = 0, refused = 0, leftOut = 0, notMade = 0;
};

class TPublishedWalk {
 public:
  TPublishedWalk() : registered_(RegisteredClasses()) {}

  void Check(const TPublishedRow& row) {
    if (row.LeftOut()) {
      ++counts.leftOut;
      return;
    }
    row_ = &row;
    TClass cls = GetClass(Utf8ToString(row.Class));
    if (!cls) return Fail("the class is not registered");
    counts.classes.insert(row.Class);
    const String name = Utf8ToString(row.Name);
    const TPropInfo* prop = PublishedOn(cls, name);
    if (!prop) return Fail("not published on " + row.Class);
    for (TClass descendant : registered_)
      if (descendant != cls && descendant->InheritsFrom(cls) && !PublishedOn(descendant, name))
        Fail("not published on its descendant " + StringToUtf8(descendant->ClassName()));
    ++counts.names;
    if (!cls->InheritsFrom(TComponent::StaticClass())) {
      ++counts.notMade;
      return;
    }
    if (row.Default != "-") CheckDefault(cls, name);
    if (IsSimpleKind(prop->Kind) && !row.NotStored()) CheckReadBack(cls, name);
  }

  TWalkCounts counts;
  std::vector<std::string> failures;

 private:
  void Fail(const std::string& what) {
    failures.push_back(row_->File + ":" + std::to_string(row_->Line) + ": " + row_->Class + " " + row_->Name + ": " + what);
  }

  // A new component of the class as a form has it before anything is set: a control without a
  // parent, another component as the form reader makes it with its parent component.
  TComponent* Fresh(TClass cls) {
    if (freshClass_ == cls) return fresh_;
    freshControl_.reset();
    fresh_ = nullptr;
    freshClass_ = cls;
    try {
      if (cls->InheritsFrom(TControl::StaticClass())) {
        freshControl_.reset(CreateComponent(cls, controls_.Form()));
        fresh_ = freshControl_.get();
      } else {
        fresh_ = components_.Make(cls);
      }
    } catch (const std::exception& e) {
      fresh_ = nullptr;
      freshError_ = e.what();
    }
    return fresh_;
  }

  void CheckDefault(TClass cls, const String& name) {
    TComponent* fresh = Fresh(cls);
    if (!fresh) return Fail("a new one cannot be made: " + freshError_);
    TPersistent* holder = HolderOn(fresh, name);
    const TPropInfo* prop = holder ? GetPropInfo(holder, PathSegments(name).back()) : nullptr;
    if (!prop) return Fail("a new one has no object holding it");
    const std::string written = StringToUtf8(TReadBackCheck::WrittenText(holder, *prop));
    ++counts.defaults;
    if (!SameValueText(row_->Default, written)) Fail("a new one has " + written + ", the table " + row_->Default);
  }

  void CheckReadBack(TClass cls, const String& name) {
    // The component made for the default goes first: the sweeps' forms make their own.
    freshControl_.reset();
    fresh_ = nullptr;
    freshClass_ = nullptr;
    try {
      if (cls->InheritsFrom(TControl::StaticClass()))
        ReadBackControl(cls, name);
      else
        ReadBackComponent(cls, name);
    } catch (const std::exception& e) {
      Fail(std::string("not read back: ") + e.what());
    }
  }

  void ReadBackControl(TClass cls, const String& name) {
    TControl* control = controls_.Make(cls);
    for (const TSweptProperty& p : SweptProperties(control)) {
      if (p.Path != name) continue;
      const TSweepValue value = SampleValue(control, p);
      if (!p.Set(control, value)) {
        ++counts.refused;
        return;
      }
      controls_.Settle();
      // What the control made of the value (a tab order past its siblings is the last).
      const TSweepValue shown = p.Get(control);
      TControl* copy = controls_.ReadBack();
      controls_.Settle();
      Compare(p, shown, p.Get(copy));
      return;
    }
  }

  void ReadBackComponent(TClass cls, const String& name) {
    TComponent* component = components_.Make(cls);
    for (const TPathProperty& path : PathProperties(component)) {
      if (path.Path != name) continue;
      const TSweptProperty p = path.OnHolder();
      TObject* holder = path.Holder(component);
      if (!holder) return;
      const TSweepValue value = SampleValue(holder, p);
      if (!p.Set(holder, value)) {
        ++counts.refused;
        return;
      }
      const TSweepValue taken = p.Get(holder);
      std::string written;
      TObject* copy = path.Holder(components_.ReadBack(written));
      if (!copy) return Fail("the read component has no object holding it");
      Compare(p, taken, p.Get(copy));
      return;
    }
  }

  void Compare(const TSweptProperty& p, const TSweepValue& set, const TSweepValue& read) {
    ++counts.readBack;
    if (!(read == set)) Fail("set to " + p.Text(set) + ", read back " + p.Text(read));
  }

  const std::vector<TClass> registered_;
  const TPublishedRow* row_ = nullptr;
  TSweepForm controls_;
  TComponentSweepForm components_;
  TClass freshClass_ = nullptr;
  TComponent* fresh_ = nullptr;
  std::unique_ptr<TComponent> freshControl_;
  std::string freshError_;
};

TEST(PublishedNamesTest, EveryRowOfTheTableHolds) {
  const TPublishedTable table = ReadPublishedTable(PublishedTableFolder());
  ASSERT_FALSE(table.Rows.empty()) << "no rows in " << PublishedTableFolder();
  TPublishedWalk walk;
  for (const TPublishedRow& row : table.Rows) walk.Check(row);
  const TWalkCounts& n = walk.counts;
  std::printf("  published names: %zu rows in %zu files, %zu classes, %zu names checked (%zu defaults, %zu read back, "
              "%zu values refused, %zu on objects not made alone), %zu left out\n",
              table.Rows.size(), table.Files.size(), n.classes.size(), n.names, n.defaults, n.readBack, n.refused,
              n.notMade, n.leftOut);
  std::vector<std::string> failures = table.Errors;
  failures.insert(failures.end(), walk.failures.begin(), walk.failures.end());
  std::string report;
  for (const std::string& failure : failures) report += "\n  " + failure;
  EXPECT_TRUE(failures.empty()) << failures.size() << " rows fail:" << report;
}

}  // namespace
