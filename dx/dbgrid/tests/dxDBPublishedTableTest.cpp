// Every name the published-names tables give the tree list, grid and column classes is published on
// the class and each registered descendant, and a fresh instance shows the table's default.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridColumnKinds.h"
#include "dx/dbgrid/dxDBGridFilter.h"
#include "dx/dbgrid/dxDBGridSummaryGroups.h"
#include "dx/dbgrid/dxDBTL.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.h"

namespace {

// One row of a table file. Line is its place in the file, counted from 1 with comments and blank
// lines included, so that a failure message leads straight to it.
struct TPublishedRow {
  std::string Class, Name, Default, Note;
  int Line = 0;
};

// A file that can't be opened is noted as a failure and gives an empty list, and the test then
// stops on that. A row with fewer than three cells is also reported, but it is skipped so the
// other rows are still read.
std::vector<TPublishedRow> ReadTable(const std::string& File) {
  std::ifstream in(std::string(TRENVIK_TEST_DATA_DIR) + "/../../../../conformance/published/" + File);
  EXPECT_TRUE(in.good()) << File;
  std::vector<TPublishedRow> rows;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream split(line);
    for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
    EXPECT_GE(cells.size(), 3u) << File << ":" << number;
    if (cells.size() < 3) continue;
    // The note is optional, and getline yields no last cell after a trailing tab. Filling up to
    // four cells makes a missing note an empty string, so the row can be built without further
    // checks; cells past the fourth are dropped.
    cells.resize(4);
    rows.push_back({cells[0], cells[1], cells[2], cells[3], number});
  }
  return rows;
}

// A fresh object of the class, owned by Keep; collection items come from a fresh grid.
TObject* FreshInstance(TClass Class, std::vector<std::unique_ptr<TComponent>>& Keep) {
  if (Class->InheritsFrom(TComponent::StaticClass())) {
    Keep.emplace_back(CreateComponent(Class, nullptr));
    return Keep.back().get();
  }
  // A band, filter or summary object is handed out from inside a grid, so the grid goes into Keep
  // and the returned pointer is good for as long as Keep lives. A class that is none of the four
  // gives null, which the callers have to check for.
  auto* grid = new TdxDBGrid(nullptr);
  Keep.emplace_back(grid);
  if (Class == TdxTreeListBand::StaticClass()) return grid->Bands()->Items(0);
  if (Class == TdxDBGridFilter::StaticClass()) return grid->Filter();
  auto* group = static_cast<TdxDBGridSummaryGroup*>(grid->SummaryGroups()->Add());
  if (Class == TdxDBGridSummaryGroup::StaticClass()) return group;
  if (Class == TdxDBGridSummaryItem::StaticClass()) return group->SummaryItems()->Add();
  return nullptr;
}

// The registered class of that name, or one of the collection items and sub-objects that forms
// reach only through their owners.
TClass ClassNamed(const std::string& Name) {
  // The registry is asked first; the four classes below are compared by name only when it has no
  // such class.
  if (TClass registered = GetClass(Utf8ToString(Name))) return registered;
  for (TClass owned : {TdxTreeListBand::StaticClass(), TdxDBGridSummaryItem::StaticClass(),
                       TdxDBGridSummaryGroup::StaticClass(), TdxDBGridFilter::StaticClass()})
    if (owned->ClassName() == Utf8ToString(Name)) return owned;
  return nullptr;
}

// Makes sets comparable whatever their order and spacing: "[a, b]" and "[b,a]" both give the
// elements a and b, and "[]" gives none. Unlike the comparison of enumerations, this one heeds
// upper and lower case.
std::set<String> SetElements(String Text) {
  std::set<String> elements;
  Text.erase(std::remove_if(Text.begin(), Text.end(), [](char16_t c) { return c == u'[' || c == u']' || c == u' '; }),
             Text.end());
  size_t start = 0;
  while (start < Text.size()) {
    size_t comma = Text.find(u',', start);
    if (comma == String::npos) comma = Text.size();
    elements.insert(Text.substr(start, comma - start));
    start = comma + 1;
  }
  return elements;
}

// Empty when the instance shows the default; else what it shows.
std::string DefaultMismatch(TObject* Instance, const TPropInfo& Prop, const std::string& Default) {
  const String expected = Utf8ToString(Default);
  switch (Prop.Kind) {
    case tkInteger: {
      const Int64 value = Prop.GetOrd(Instance);
      Integer wanted = 0;
      // A name the property itself knows is tried first, then hexadecimal after a "$", then
      // decimal: "$1F" becomes 31. Text that is no number, or one too large for int, makes
      // std::stoi throw, and the test turns that into a mismatch.
      if (!(Prop.IdentToIntProc && Prop.IdentToIntProc(expected, wanted)))
        wanted = Default[0] == '$' ? std::stoi(Default.substr(1), nullptr, 16) : std::stoi(Default);
      return value == wanted ? "" : std::to_string(value);
    }
    case tkChar: {
      const Int64 value = Prop.GetOrd(Instance);
      // The table writes a character as "#" and its code, so '*' is "#42".
      return "#" + std::to_string(value) == Default ? "" : "#" + std::to_string(value);
    }
    case tkEnumeration: {
      const String shown = GetEnumProp(Instance, Prop.Name);
      return SameText(shown, expected) ? "" : StringToUtf8(shown);
    }
    case tkSet: {
      const String shown = GetSetProp(Instance, Prop.Name);
      return SetElements(shown) == SetElements(expected) ? "" : StringToUtf8(shown);
    }
    case tkString: {
      const String shown = Prop.GetStr(Instance);
      // Strings stand in single quotes in the table, which lets an empty string be written as ''
      // and told apart from a "-" for no default.
      return u"'" + shown + u"'" == expected ? "" : "'" + StringToUtf8(shown) + "'";
    }
    case tkVariant: {
      const String shown = VarToStr(Prop.GetVariant(Instance));
      return u"'" + shown + u"'" == expected ? "" : "'" + StringToUtf8(shown) + "'";
    }
    case tkFloat:
      return Prop.GetFloat(Instance) == std::stod(Default) ? "" : std::to_string(Prop.GetFloat(Instance));
    default:
      // A kind not handled above counts as a mismatch, so a default given for it in the table
      // can't pass unchecked.
      return "a default for a property of kind " + std::to_string(static_cast<int>(Prop.Kind));
  }
}

class DxDBPublishedTableTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DxDBPublishedTableTest, EveryNameIsPublishedOnItsClassAndDescendantsWithTheDefault) {
  const std::vector<TPublishedRow> rows = ReadTable(GetParam());
  // Without this, a table with no rows would pass with nothing tested.
  ASSERT_FALSE(rows.empty());
  const std::vector<TClass> registered = RegisteredClasses();
  for (const TPublishedRow& row : rows) {
    SCOPED_TRACE(std::string(GetParam()) + ":" + std::to_string(row.Line) + " " + row.Class + "." + row.Name);
    // The note is matched by its beginning, so a reason may follow the words "left out". The row
    // is skipped before its class is looked up, so that class need not exist.
    if (row.Note.rfind("left out", 0) == 0) continue;
    TClass cls = ClassNamed(row.Class);
    if (!cls) {
      ADD_FAILURE() << "no such class";
      continue;
    }
    // Publication and the "not stored" note are checked on the class and its registered
    // descendants. The default further down is checked on the class itself alone.
    std::vector<TClass> classes{cls};
    for (TClass other : registered)
      if (other != cls && other->InheritsFrom(cls)) classes.push_back(other);
    for (TClass each : classes) {
      const TPropInfo* prop = GetPropInfo(each, Utf8ToString(row.Name));
      if (!prop) {
        ADD_FAILURE() << StringToUtf8(each->ClassName()) << " does not publish it";
        continue;
      }
      if (row.Note.rfind("not stored", 0) == 0) {
        std::vector<std::unique_ptr<TComponent>> keep;
        if (TObject* fresh = FreshInstance(each, keep)) {
          EXPECT_FALSE(prop->IsStored(fresh));
        }
      }
    }
    if (row.Default == "-") continue;
    std::vector<std::unique_ptr<TComponent>> keep;
    TObject* fresh = FreshInstance(cls, keep);
    const TPropInfo* prop = GetPropInfo(cls, Utf8ToString(row.Name));
    // A missing property has already been reported in the loop above, so it is passed over here
    // without a second failure.
    if (!fresh || !prop) continue;
    std::string mismatch;
    try {
      mismatch = DefaultMismatch(fresh, *prop, row.Default);
    } catch (const std::exception& e) {
      mismatch = std::string("unreadable default: ") + e.what();
    }
    EXPECT_EQ(mismatch, "") << "the table says " << row.Default;
    // A fresh object must leave nothing of this property in a form file: either it is not stored
    // or its value is the declared default. Rows with a note and properties without a declared
    // default are exempt.
    if (row.Note.empty() && prop->HasDefault) {
      EXPECT_FALSE(prop->IsStored(fresh) && !prop->IsDefaultValue(fresh)) << "a fresh instance would write it";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, DxDBPublishedTableTest, ::testing::Values("dx-grid.tsv", "dx-treelist.tsv"));

}  // namespace
