// A grouped, sorted, filtered grid with a footer summary written to a form and read back with its
// properties in other orders: the same groups, rows, texts and marks, and a current screen.
#include <algorithm>
#include <sstream>

#include "GridTreeText.h"
#include "StaffGridTestSupport.h"
#include "dx/dbgrid/dxGrFltr.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormResources.h"
#include "platform/rtl/Streams.h"

namespace {

const char* const kStaffFive = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER);
INSERT INTO STAFF VALUES (1, 'A', 10), (2, 'A', 30), (3, 'B', 5), (4, 'B', 7), (5, 'C', 8);
)";

// The lines of a form text cut into blocks: a property with its continuation lines, or a whole
// child object. Order lets a test put the properties of one object in another order.
struct TFormBlock {
  std::vector<std::string> Lines;
  bool IsObject = false;
};

int IndentOf(const std::string& Line) { return static_cast<int>(Line.find_first_not_of(' ')); }

// Reverses the order of the property blocks directly inside every object at Indent (child
// objects stay after the properties, as the format wants).
std::string ReversePropertiesAt(const std::string& Text, int Indent) {
  std::vector<std::string> lines;
  std::istringstream in(Text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string out;
  size_t i = 0;
  while (i < lines.size()) {
    // Only the properties of an object, not the items of a collection property.
    const bool opensObject =
        i > 0 && IndentOf(lines[i - 1]) == Indent - 2 && lines[i - 1].compare(Indent - 2, 7, "object ") == 0;
    if (IndentOf(lines[i]) != Indent || !opensObject) {
      out += lines[i++] + "\n";
      continue;
    }
    // A run of blocks at Indent, ended by the parent's "end".
    std::vector<TFormBlock> props, objects;
    while (i < lines.size() && IndentOf(lines[i]) >= Indent) {
      TFormBlock block;
      block.IsObject = lines[i].compare(Indent, 7, "object ") == 0;
      block.Lines.push_back(lines[i++]);
      while (i < lines.size() && IndentOf(lines[i]) > Indent) block.Lines.push_back(lines[i++]);
      if (block.IsObject && i < lines.size() && IndentOf(lines[i]) == Indent &&
          lines[i].substr(Indent) == "end")
        block.Lines.push_back(lines[i++]);
      (block.IsObject ? objects : props).push_back(block);
    }
    std::reverse(props.begin(), props.end());
    for (const auto* list : {&props, &objects})
      for (const TFormBlock& b : *list)
        for (const std::string& l : b.Lines) out += l + "\n";
  }
  return out;
}

class GroupedFormOrderTest : public StaffGridTest {
 protected:
  TdxDBGrid* NewGroupedGrid() {
    TForm* form = NewShownForm();
    auto* a = new TdxDBGrid(form);
    a->SetName(u"Grid1");
    a->SetParent(form);
    a->SetBounds(0, 0, 400, 300);
    a->CreateColumnEx(TdxDBGridColumn::StaticClass(), form)->SetFieldName(u"DEPT");
    a->CreateColumnEx(TdxDBGridColumn::StaticClass(), form)->SetFieldName(u"SAL");
    a->Columns(0)->SetName(u"Grid1Dept");
    a->Columns(1)->SetName(u"Grid1Sal");
    a->SetKeyField(u"ID");
    a->SetOptionsDB(a->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    a->Columns(0)->SetGroupIndex(0);
    a->Columns(0)->SetSorted(csDown);
    a->Columns(1)->SetSorted(csUp);
    a->Columns(1)->SetSummaryFooterType(cstSum);
    a->SetShowSummaryFooter(true);
    a->SetShowGroupPanel(true);
    a->Filter()->SetActive(true);
    a->Filter()->Criteria()->Root()->AddItem(u"Grid1Sal", fokGreater, 6, u"6");
    a->Filter()->Changed();
    auto* source = new TDataSource(form);
    source->SetName(u"PeopleSource");
    source->SetDataSet(staff);
    a->SetDataSource(source);
    Pump();
    return a;
  }
  static std::string FooterOf(TdxDBGrid* Grid) {
    String text;
    Grid->Columns(1)->GetSummaryFooterText(text);
    return StringToUtf8(text);
  }
};

TEST_F(GroupedFormOrderTest, PropertiesReadInAnotherOrderGiveTheSameGrid) {
  OpenStaff(kStaffFive);
  TdxDBGrid* a = NewGroupedGrid();
  ASSERT_EQ(GridTreeText(a), "C(5) B(4) A(1 2)");
  TMemoryStream binary;
  WriteComponent(&binary, a->Owner());
  binary.SetPosition(0);
  std::string text = StringToUtf8(ObjectBinaryToText(&binary));
  // The reading form brings its own source of that name.
  const std::string source = "  object PeopleSource: TDataSource\n  end\n";
  ASSERT_NE(text.find(source), std::string::npos);
  text.erase(text.find(source), source.size());

  struct Order {
    const char* name;
    std::vector<int> reversedIndents;
  };
  for (const Order& order : {Order{"as written", {}}, Order{"grid reversed", {4}},
                             Order{"columns reversed", {6}}, Order{"both reversed", {4, 6}}}) {
    SCOPED_TRACE(order.name);
    std::string permuted = text;
    for (int indent : order.reversedIndents) permuted = ReversePropertiesAt(permuted, indent);
    TdxDBGrid* b = ReadGridForm(staff, Utf8ToString(permuted));
    ASSERT_NE(b, nullptr);
    Pump();
    EXPECT_EQ(GridTreeText(b), GridTreeText(a));
    EXPECT_EQ(b->GroupCount(), 1);
    EXPECT_EQ(b->Columns(0)->Sorted(), csDown);
    EXPECT_EQ(b->Columns(1)->Sorted(), csUp);
    EXPECT_FALSE(b->Columns(0)->Visible());
    EXPECT_TRUE(b->NodeFilterActive());
    EXPECT_EQ(StringToUtf8(b->GetFilterText()), StringToUtf8(a->GetFilterText()));
    EXPECT_EQ(FooterOf(b), FooterOf(a));
    EXPECT_EQ(b->OptionsDB(), a->OptionsDB());
    EXPECT_EQ(b->Options(), a->Options());
    EXPECT_EQ(b->OptionsEx(), a->OptionsEx());
    EXPECT_EQ(b->GetGroupPanelHeight(), a->GetGroupPanelHeight());
    EXPECT_TRUE(ScreenIsCurrent(b));
    b->Filter()->Clear();
    Pump();
    EXPECT_EQ(GridTreeText(b), "C(5) B(3 4) A(1 2)");
    auto* readForm = static_cast<TCustomForm*>(b->Owner());
    forms_.erase(std::remove(forms_.begin(), forms_.end(), readForm), forms_.end());
    delete readForm;
    Pump();
  }
}

}  // namespace
