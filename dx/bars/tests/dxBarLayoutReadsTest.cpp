// What a stored layout costs to read is bounded by what it holds, not by the counts it claims.
#include <map>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarLayoutStore.h"
#include "dx/bars/tests/dxBarTestSupport.h"
#include "platform/rtl/NumberText.h"

namespace {

// A layout held in memory that counts the values read from it.
class TCountingLayoutStore : public TBarLayoutStore {
 public:
  // Counts lookups, found or not; the test uses it as the cost of a load.
  int reads = 0;
  std::map<String, std::map<String, String>> sections;

  // The empty section is the root: Child("", "Bar0") gives "Bar0", and Child("Bar0", "ItemLink1")
  // gives "Bar0.ItemLink1".
  String Child(const String& Section, const String& Name) const override {
    return Section.empty() ? Name : Section + u"." + Name;
  }
  // Numbers come from the section names present, so a claimed count has no influence here, and the
  // scan adds nothing to reads. The map sorts names as text, so Bar10 is returned before Bar2.
  std::vector<int> ChildNumbers(const String& Section, const String& Prefix) override {
    std::vector<int> numbers;
    const String prefix = Child(Section, Prefix);
    for (const auto& [name, values] : sections)
      if (name.starts_with(prefix))
        if (int n = LayoutChildNumber(name, prefix); n >= 0) numbers.push_back(n);
    return numbers;
  }
  // A section counts as a bar only if it has a "Row" value; asking costs one read.
  bool HoldsBar(const String& Section) override { return Value(Section, u"Row") != nullptr; }
  // Values are all kept as text here, so there is no stored type to check.
  void CheckBarValue(const String&, const String&, TValueType) override {}
  String ReadString(const String& Section, const String& Name, const String& Default) override {
    const String* value = Value(Section, Name);
    return value ? *value : Default;
  }
  int ReadInteger(const String& Section, const String& Name, int Default) override {
    const String* value = Value(Section, Name);
    return value ? StrToIntDef(*value, Default) : Default;
  }
  bool ReadBool(const String& Section, const String& Name, bool Default) override {
    return ReadInteger(Section, Name, Default ? 1 : 0) != 0;
  }
  void WriteString(const String& Section, const String& Name, const String& Value) override {
    sections[Section][Name] = Value;
  }
  void WriteInteger(const String& Section, const String& Name, int Value) override {
    WriteString(Section, Name, IntToStr(Value));
  }
  void WriteBool(const String& Section, const String& Name, bool Value) override {
    WriteInteger(Section, Name, Value ? 1 : 0);
  }
  int ReadFlags(const String& Section, const String& Name) override { return ReadInteger(Section, Name, 0); }
  void WriteFlags(const String& Section, const String& Name, int Value) override {
    WriteInteger(Section, Name, Value);
  }

 private:
  // Every typed read ends here, which makes this the one place that counts. The pointer refers
  // into the map and is null when the section or the value is absent.
  const String* Value(const String& Section, const String& Name) {
    ++reads;
    auto section = sections.find(Section);
    if (section == sections.end()) return nullptr;
    auto value = section->second.find(Name);
    return value == section->second.end() ? nullptr : &value->second;
  }
};

class DxBarLayoutReadsTest : public DxBarTest {};

TEST_F(DxBarLayoutReadsTest, ABarCountOfBillionsReadsOnlyTheBarSectionsThere) {
  manager->Bars()->Add()->SetCaption(u"Tools");
  TCountingLayoutStore store;
  SaveBarLayout(manager, store);
  TCountingLayoutStore twoBars;
  // Only the sections are copied, so twoBars starts with its own count of zero.
  twoBars.sections = store.sections;
  twoBars.WriteString(u"", u"BarCount", u"2000000000");
  // The copy supplies every value of a real bar, "Row" included; only the caption is then changed
  // to tell the two apart.
  twoBars.sections[u"Bar1"] = store.sections[u"Bar0"];
  twoBars.WriteString(u"Bar1", u"Caption", u"Extra");
  LoadBarLayout(manager, store);
  const int oneBar = store.reads;

  LoadBarLayout(manager, twoBars);
  ASSERT_EQ(manager->Bars()->Count(), 2);
  EXPECT_EQ(manager->Bars()->Items(1)->Caption(), u"Extra");
  // The second bar costs what the first did; numbers up to the count are never tried.
  EXPECT_LE(twoBars.reads, 3 * oneBar);
}

}  // namespace
