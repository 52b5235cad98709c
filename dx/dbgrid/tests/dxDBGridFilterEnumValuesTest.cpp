// A grid that does not hold every record as a node asks the application for a column's filter
// values: they are listed in the order given, duplicates kept, blanks as the two blank entries.
#include <gtest/gtest.h>

#include "StaffGridTestSupport.h"
#include "dx/dbgrid/dxDBGridFilterDropDown.h"

namespace {

class DxDBGridFilterEnumValuesTest : public StaffGridTest {
 protected:
  void SetUp() override {
    OpenStaff(kStaffTwoDepartments);
    grid = NewBoundGrid(staff, {u"ID", u"DEPT"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->Filter()->SetActive(true);
    });
    ASSERT_TRUE(grid->IsDataSetWindowMode());
  }
  std::string Entries() {
    TdxDBGridFilterPopupListBox* list = grid->FilterDropDown();
    std::string s;
    for (int i = 0; i < list->Items()->Count(); ++i) s += (i ? "|" : "") + StringToUtf8(list->Items()->Strings(i));
    return s;
  }
};

TEST_F(DxDBGridFilterEnumValuesTest, ValuesComeFromTheHandlerInItsOrder) {
  std::vector<Variant> given = {Variant(String(u"b")), Variant(String(u"a")), Null(), Variant(String(u"b"))};
  size_t next = 0;
  grid->OnEnumFilterValues = [&](TObject*, TdxDBTreeListColumn* Column, Variant& Value, String& Text,
                                 bool& Repeat) {
    EXPECT_EQ(Column, grid->Columns(1));
    EXPECT_TRUE(VarIsNull(Value));
    EXPECT_TRUE(Text.empty());
    Value = given[next];
    Text = VarIsNull(Value) ? String() : VarToStr(Value);
    Repeat = ++next < given.size();
  };
  grid->ShowFilterDropDown(1);
  Pump();
  ASSERT_TRUE(grid->FilterDropDownVisible());
  EXPECT_EQ(next, given.size());
  EXPECT_EQ(Entries(), "(All)|(Custom...)|(Blanks)|(NonBlanks)|b|a|b");
  grid->CloseFilterDropDown(false);
}

TEST_F(DxDBGridFilterEnumValuesTest, WithoutAHandlerOnlyTheFixedEntriesAreListed) {
  grid->ShowFilterDropDown(1);
  Pump();
  EXPECT_EQ(Entries(), "(All)|(Custom...)");
  grid->CloseFilterDropDown(false);
}

}  // namespace
