// The column filter list against the filter the view already has: which entry it marks, and how a
// choice rewrites only its own column's conditions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cx/grid/cxGridFilterPopup.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

// These tests drive the pop-up object directly, without dropping it down: the criteria are built
// in code, the list is filled, and the result is read from the marked index, the flattened
// conditions or the rows left in the view.
class CxGridFilterPopupChoiceTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    Column(u"NOSUCH")->SetVisible(false);
    ShowLaidOut(360, 240);
  }
  TcxDataFilterCriteria* Filter() { return view_->DataController()->Filter(); }
  // Binds the view's pop-up to CITY and lists its values anew on each call, so the entries and the
  // marked index belong to the criteria as they are at that moment. Call it again after changing
  // the filter.
  TcxGridFilterPopup* CityList() {
    TcxGridFilterPopup* popup = view_->Controller()->FilterPopup();
    popup->SetFilterButton(Column(u"CITY"), RECT{80, 0, 96, 18}, RECT{0, 0, 100, 18});
    popup->FillValues();
    return popup;
  }
  // Refills the list as well, so the index fits the current filter; it is negative when the text
  // is not listed.
  int Entry(const char16_t* AText) { return CityList()->Texts()->IndexOf(AText); }
  // The conditions of the criteria, depth first, as "FIELD op value".
  std::vector<std::string> Conditions() {
    std::vector<std::string> out;
    // Held in a std::function so that the lambda can call itself for nested groups.
    std::function<void(TcxFilterCriteriaItemList*)> walk = [&](TcxFilterCriteriaItemList* AList) {
      for (int i = 0; i < AList->Count(); ++i) {
        TcxCustomFilterCriteriaItem* item = AList->Items(i);
        // A group adds no string of its own, only its members do: a root with one condition and an
        // "or" pair gives three strings.
        if (item->IsItemList()) {
          walk(static_cast<TcxFilterCriteriaItemList*>(item));
          continue;
        }
        auto* condition = static_cast<TcxFilterCriteriaItem*>(item);
        // The cast relies on every condition here being linked to a column of this DB view.
        auto* column = static_cast<TcxGridDBColumn*>(condition->ItemLink());
        out.push_back(StringToUtf8(column->DataBinding()->FieldName()) + " " +
                      std::to_string(static_cast<int>(condition->OperatorKind())) + " " +
                      StringToUtf8(condition->DisplayValue()));
      }
    };
    walk(Filter()->Root());
    return out;
  }
};

TEST_F(CxGridFilterPopupChoiceTest, TheMarkedEntryNamesTheColumnsConditionOrCustom) {
  struct Case {
    const char* what;
    std::function<void()> build;
    const char16_t* marked;  // nullptr: nothing marked
  };
  TcxGridDBColumn* city = Column(u"CITY");
  // A lone equality in the root marks its value, or "(All)" when that value is not listed; a group
  // or another operator marks "(Custom...)", even if the group's values are all listed.
  const std::vector<Case> cases = {
      {"a condition on another column only",
       [&] { Filter()->AddItem(Filter()->Root(), Column(u"SURNAME"), foEqual, Variant(S("Kim")), S("Kim")); },
       nullptr},
      {"an equal condition in the root",
       [&] { Filter()->AddItem(Filter()->Root(), city, foEqual, Variant(S("Tver")), S("Tver")); }, u"Tver"},
      {"an equal condition whose value is not listed",
       [&] { Filter()->AddItem(Filter()->Root(), city, foEqual, Variant(S("Paris")), S("Paris")); }, u"(All)"},
      {"an equal condition inside a group",
       [&] {
         TcxFilterCriteriaItemList* pair = Filter()->Root()->AddItemList(fgkOr);
         pair->AddItem(city, foEqual, Variant(S("Oslo")), S("Oslo"));
         pair->AddItem(city, foEqual, Variant(S("Omsk")), S("Omsk"));
       },
       u"(Custom...)"},
      {"another operator",
       [&] { Filter()->AddItem(Filter()->Root(), city, foGreater, Variant(S("M")), S("M")); }, u"(Custom...)"},
  };
  for (const Case& c : cases) {
    // The cases share the view's one filter, so a condition left from the case before would change
    // the mark.
    Filter()->Clear();
    c.build();
    const int expected = c.marked ? Entry(c.marked) : -1;
    if (c.marked) {
      // Without this check a missing entry's negative index could pass for "nothing marked".
      ASSERT_GE(expected, 0) << c.what;
    }
    EXPECT_EQ(CityList()->CurrentEntryIndex(), expected) << c.what;
  }
}

TEST_F(CxGridFilterPopupChoiceTest, AChoiceReplacesOnlyItsOwnColumnsConditionsAndActivatesTheFilter) {
  TcxGridDBColumn* city = Column(u"CITY");
  Filter()->BeginUpdate();
  Filter()->AddItem(Filter()->Root(), Column(u"SURNAME"), foNotEqual, Variant(S("Kim")), S("Kim"));
  TcxFilterCriteriaItemList* pair = Filter()->Root()->AddItemList(fgkOr);
  pair->AddItem(city, foEqual, Variant(S("Oslo")), S("Oslo"));
  pair->AddItem(city, foEqual, Variant(S("Omsk")), S("Omsk"));
  // Starts inactive, so that the choice itself must switch the filter on.
  Filter()->SetActive(false);
  Filter()->EndUpdate();
  Pump();

  CityList()->ApplyChoice(Entry(u"Oslo"));
  Pump();
  EXPECT_TRUE(Filter()->Active());
  const std::string eq = std::to_string(static_cast<int>(foEqual));
  const std::string ne = std::to_string(static_cast<int>(foNotEqual));
  EXPECT_EQ(Conditions(), (std::vector<std::string>{"SURNAME " + ne + " Kim", "CITY " + eq + " Oslo"}))
      << "the group of the column's old conditions is gone with them";
  // Kim is in Oslo too, so that row's absence shows that the SURNAME condition still applies
  // beside the new CITY one.
  EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Orlova", "Abramov"}));

  CityList()->ApplyChoice(Entry(u"(All)"));
  Pump();
  EXPECT_EQ(Conditions(), (std::vector<std::string>{"SURNAME " + ne + " Kim"}));
  // Belov from Tver and Zotov from Omsk return once CITY has no condition; only Kim stays out.
  EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Orlova", "Belov", "Abramov", "Zotov"}));

  // "(All)" on a column without conditions changes nothing but still switches the filter on.
  Filter()->SetActive(false);
  CityList()->ApplyChoice(Entry(u"(All)"));
  Pump();
  EXPECT_TRUE(Filter()->Active());
  EXPECT_EQ(Conditions(), (std::vector<std::string>{"SURNAME " + ne + " Kim"}));
}
