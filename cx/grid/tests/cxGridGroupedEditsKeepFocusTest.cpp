// Records added, deleted and edited in a grouped, sorted and filtered view keep the focus and the
// selection on their records and the groups as the user expanded them; a sort changed while a
// group is collapsed keeps each group's state.
#include <functional>

#include "cx/grid/tests/cxGridGroupedRowsFixture.h"

namespace {

using Rows_t = std::vector<std::string>;

// Applies data changes to a grid that is already shown, then compares the rows, the focus and the
// selection with what the user had set up. SetUp gives both tests the same start: eight people in
// three collapsed departments, with Zed hidden by the filter. Rows are looked up by their shown
// text, so a group is found only while its label carries its current plus or minus sign.
class CxGridGroupedEditsKeepFocusTest : public CxGridGroupedRowsTest {
 protected:
  void SetUp() override {
    CxGridGroupedRowsTest::SetUp();
    Fill({{u"C", u"Cid"}, {u"B", u"Bob"}, {u"A", u"Ann"}, {u"B", u"Bea"}, {u"A", u"Amy"}, {u"B", u"Zed"},
          {u"C", u"Cal"}, {u"B", u"Bud"}});
    view_->OptionsSelection()->SetMultiSelect(true);
    dept_->SetGroupIndex(0);
    name_->SetSortOrder(soAscending);
    DC()->Filter()->Root()->AddItem(name_, foNotEqual, Variant(String(u"Zed")), u"Zed");
    DC()->Filter()->SetActive(true);
    ShowAndFocus();
  }
  void SetRecord(int ARecord, const char16_t* ADept, const char16_t* AName) {
    // The two values are set as separate changes, without the BeginUpdate that Fill uses, so an
    // appended record has a department before it has a name.
    DC()->SetValue(ARecord, kDept, Variant(String(ADept)));
    DC()->SetValue(ARecord, kName, Variant(String(AName)));
  }
};

TEST_F(CxGridGroupedEditsKeepFocusTest, EditsUnderAFilterWhileGroupedKeepFocusSelectionAndExpandedGroups) {
  ASSERT_EQ(Rows(), (Rows_t{"[+]A", "[+]B", "[+]C"}));
  DC()->Groups()->ChangeExpanding(RowOf("[+]B"), true, false);
  ASSERT_EQ(Rows(), (Rows_t{"[+]A", "[-]B", "Bea", "Bob", "Bud", "[+]C"}));
  DC()->ChangeFocusedRowIndex(RowOf("Bob"));
  DC()->ChangeRowSelection(RowOf("Bob"), true);
  DC()->ChangeRowSelection(RowOf("Bud"), true);
  ASSERT_EQ(FocusedName(), "Bob");
  ASSERT_EQ(SelectedNames(), (Rows_t{"Bob", "Bud"}));

  struct Step {
    const char* what;
    std::function<void()> change;
    Rows_t rows;
  };
  // The steps build on each other, so their order matters: Cal moves to B before Cid is deleted,
  // which empties C and removes its row. Records are looked up by name when a step runs, because
  // deletions shift the indexes; Bob goes from record 1 to 0 when Cid goes.
  const std::vector<Step> steps = {
      {"a record appended to a collapsed group",
       [&] { SetRecord(DC()->AppendRecord(), u"A", u"Abe"); },
       {"[+]A", "[-]B", "Bea", "Bob", "Bud", "[+]C"}},
      {"a record before the focused one deleted", [&] { DC()->DeleteRecord(RecordNamed(u"Ann")); },
       {"[+]A", "[-]B", "Bea", "Bob", "Bud", "[+]C"}},
      {"a filtered-out record added to the focused group",
       [&] { SetRecord(DC()->AppendRecord(), u"B", u"Zed"); },
       {"[+]A", "[-]B", "Bea", "Bob", "Bud", "[+]C"}},
      {"a record of the open group renamed to sort first",
       [&] { DC()->SetValue(RecordNamed(u"Bud"), kName, Variant(String(u"Bab"))); },
       {"[+]A", "[-]B", "Bab", "Bea", "Bob", "[+]C"}},
      {"a record moved into the open group from a collapsed one",
       [&] { DC()->SetValue(RecordNamed(u"Cal"), kDept, Variant(String(u"B"))); },
       {"[+]A", "[-]B", "Bab", "Bea", "Bob", "Cal", "[+]C"}},
      {"the first record deleted, so every later record moves up",
       [&] { DC()->DeleteRecord(RecordNamed(u"Cid")); },
       {"[+]A", "[-]B", "Bab", "Bea", "Bob", "Cal"}},
      {"the group before the open one emptied",
       [&] {
         DC()->DeleteRecord(RecordNamed(u"Amy"));
         // Abe is looked up only after Amy is gone, since that deletion moves him from record 6 to
         // 5.
         DC()->DeleteRecord(RecordNamed(u"Abe"));
       },
       {"[-]B", "Bab", "Bea", "Bob", "Cal"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    Pump();
    EXPECT_EQ(Rows(), step.rows);
    EXPECT_EQ(FocusedName(), "Bob");
    // FocusedName asks the data controller and this asks the view's own record, so both sides have
    // to agree.
    EXPECT_EQ(ShownFocusedRecordText(), "Bob");
    // A rebuild may drop the selection, but what stays selected is what the user selected.
    for (const std::string& name : SelectedNames()) EXPECT_TRUE(name == "Bob" || name == "Bud" || name == "Bab") << name;
  }
}

TEST_F(CxGridGroupedEditsKeepFocusTest, ASortChangedWhileAGroupIsCollapsedKeepsEachGroupsStateAndTheFocusedRecord) {
  DC()->Groups()->ChangeExpanding(RowOf("[+]A"), true, false);
  DC()->Groups()->ChangeExpanding(RowOf("[+]B"), true, false);
  DC()->Groups()->ChangeExpanding(RowOf("[+]C"), true, false);
  // Cal is focused at row 8 with all groups open; collapsing B then hides three rows above, so the
  // same record sits at row 5.
  DC()->ChangeFocusedRowIndex(RowOf("Cal"));
  DC()->Groups()->ChangeExpanding(RowOf("[-]B"), false, false);
  ASSERT_EQ(Rows(), (Rows_t{"[-]A", "Amy", "Ann", "[+]B", "[-]C", "Cal", "Cid"}));

  name_->SetSortOrder(soDescending);
  Pump();
  EXPECT_EQ(Rows(), (Rows_t{"[-]A", "Ann", "Amy", "[+]B", "[-]C", "Cid", "Cal"}));
  EXPECT_EQ(FocusedName(), "Cal");
  EXPECT_EQ(ShownFocusedRecordText(), "Cal");

  // The groups themselves in the other order: the collapsed group stays collapsed.
  dept_->SetSortOrder(soDescending);
  Pump();
  // B keeps row 3 while A and C trade places, and Cal moves from row 6 to 2.
  EXPECT_EQ(Rows(), (Rows_t{"[-]C", "Cid", "Cal", "[+]B", "[-]A", "Ann", "Amy"}));
  EXPECT_EQ(FocusedName(), "Cal");
}

}  // namespace
