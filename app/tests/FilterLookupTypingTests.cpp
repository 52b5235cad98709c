// The filter window's four lookups typed into on a demo database: a whole name typed letter by
// letter narrows each box's list to the names that begin with it, Enter takes the name's key, and
// the filter applied with it names the choice.
#include <algorithm>
#include <string>
#include <vector>

#include "app/FilterForm.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/CxLookupProbe.h"
#include "dx/editors/dxCheckEdit.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/Graphic.h"
#include "platform/win/Input.h"

namespace {

using namespace CxLookupProbe;

struct TLookupCase {
  const char* table;
  const char* key;
  const char* name;
  TcxExtLookupComboBox* TFilterForm::*combo;
  TdxCheckEdit* TFilterForm::*section;
  TdxCheckEdit* TFilterForm::*row;
};

const TLookupCase kLookupCases[] = {
    {"M_KAT", "M_KATID", "NAME", &TFilterForm::cxExtLookupComboBox1, &TFilterForm::dxCheckEdit2,
     &TFilterForm::dxCheckEdit8},
    {"M_COLLAGE", "M_COLLAGEID", "NAME", &TFilterForm::cxExtLookupComboBox2, &TFilterForm::dxCheckEdit3,
     &TFilterForm::dxCheckEdit9},
    {"M_ASSESS", "M_ASSESSID", "M_ASSESSNAME", &TFilterForm::cxExtLookupComboBox3, &TFilterForm::dxCheckEdit3,
     &TFilterForm::dxCheckEdit11},
    {"M_KATEDU", "M_KATEDUID", "M_KATEDUNAME", &TFilterForm::cxExtLookupComboBox4, &TFilterForm::dxCheckEdit3,
     &TFilterForm::dxCheckEdit12},
};

class FilterLookupTypingTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartShowingList(40);
    FilterForm = NewForm<TFilterForm>(nullptr);
  }
  void TearDown() override {
    delete FilterForm;
    FilterForm = nullptr;
    AppTest::TearDown();
  }
  static void TypeLetters(const String& AText) {
    for (char16_t c : AText) {
      SimulateText(String(1, c));
      Pump();
    }
  }
  // The last name of a lookup's table.
  std::string LastName(const TLookupCase& c) {
    return Scalar((std::string("select ") + c.name + " from " + c.table + " order by " + c.key + " desc").c_str());
  }
  std::string KeyOf(const TLookupCase& c, const std::string& AName) {
    return Scalar(
        (std::string("select ") + c.key + " from " + c.table + " where " + c.name + " = '" + AName + "'").c_str());
  }
  // The lookup's section checked and the lookup focused on the shown window.
  TcxExtLookupComboBox* FocusLookup(TFilterForm* AForm, const TLookupCase& c) {
    RunUntilIdle();
    (AForm->*c.section)->SetState(cbsChecked);
    RunUntilIdle();
    TcxExtLookupComboBox* combo = AForm->*c.combo;
    AsControl(combo)->SetFocus();
    RunUntilIdle();
    return combo;
  }
};

TEST_F(FilterLookupTypingTest, AWholeNameTypedIntoEachLookupNarrowsItsListAndReachesTheFilter) {
  for (const TLookupCase& c : kLookupCases) {
    SCOPED_TRACE(c.table);
    // The last name of the table: typing it whole leaves the names that begin with it.
    const std::string name = LastName(c);
    const std::string key = KeyOf(c, name);
    std::vector<std::string> listed;
    WhenModal<TFilterForm>([&](TFilterForm* f) {
      TcxExtLookupComboBox* combo = FocusLookup(f, c);
      TypeLetters(Utf8ToString(name));
      RunUntilIdle();
      EXPECT_TRUE(LookupDroppedDown(combo)) << "typing opens the list";
      for (const String& listedName : ListedNames(combo)) listed.push_back(Text(listedName));
      SimulateKeyPress(VK_RETURN);
      RunUntilIdle();
      EXPECT_FALSE(LookupDroppedDown(combo));
      EXPECT_EQ(Text(VarToStr(LookupKey(combo))), key);
      EXPECT_EQ(Text(LookupText(combo)), name);
      (f->*c.row)->SetState(cbsChecked);
      f->AApplyFilter->Execute();
    });
    MainForm->ASetFilter->Execute();
    RunUntilIdle();
    ASSERT_FALSE(listed.empty());
    for (const std::string& shown : listed) EXPECT_EQ(shown.substr(0, name.size()), name) << "the list narrowed";
    EXPECT_NE(Text(FilterForm->FilterDescription).find("\"" + name + "\""), std::string::npos)
        << Text(FilterForm->FilterDescription);
    MainForm->ARemoveFilter->Execute();
    RunUntilIdle();
  }
}

// A lookup's list is not grouped: its drop-down has no box inviting the user, in English, to drag a
// column header into it.
TEST_F(FilterLookupTypingTest, EachLookupsListOpensWithoutAGroupByBox) {
  for (const TLookupCase& c : kLookupCases) {
    SCOPED_TRACE(c.table);
    int boxHeight = -1;
    WhenModal<TFilterForm>([&](TFilterForm* f) {
      TcxExtLookupComboBox* combo = FocusLookup(f, c);
      SimulateKeyPress(VK_F4);
      RunUntilIdle();
      EXPECT_TRUE(LookupDroppedDown(combo));
      EXPECT_FALSE(ListedNames(combo).empty());
      boxHeight = GroupByBoxHeight(combo);
      SimulateKeyPress(VK_ESCAPE);
      RunUntilIdle();
      f->SetModalResult(mrCancel);
    });
    MainForm->ASetFilter->Execute();
    RunUntilIdle();
    EXPECT_EQ(boxHeight, 0);
  }
}

// Each lookup's open list is laid out on the whole drop-down: its rows and scroll bar reach the
// drop-down's right edge, with no blank room beside them.
TEST_F(FilterLookupTypingTest, EachLookupsOpenListFillsItsDropDown) {
  for (const TLookupCase& c : kLookupCases) {
    SCOPED_TRACE(c.table);
    int listWidth = 0, rowsWidth = 0, rowsHeight = 0, listHeight = 0;
    WhenModal<TFilterForm>([&](TFilterForm* f) {
      TcxExtLookupComboBox* combo = FocusLookup(f, c);
      SimulateKeyPress(VK_F4);
      RunUntilIdle();
      EXPECT_TRUE(LookupDroppedDown(combo));
      listWidth = ListControl(combo)->ClientWidth();
      listHeight = ListControl(combo)->ClientHeight();
      rowsWidth = ListRowsArea(combo)->Width();
      rowsHeight = ListRowsArea(combo)->Height();
      SimulateKeyPress(VK_ESCAPE);
      RunUntilIdle();
      f->SetModalResult(mrCancel);
    });
    MainForm->ASetFilter->Execute();
    RunUntilIdle();
    EXPECT_GT(listWidth, 0);
    EXPECT_EQ(rowsWidth, listWidth);
    EXPECT_EQ(rowsHeight, listHeight);
  }
}

// The category list, sized to its content, opens as wide as its widest name needs (a scroll bar and
// borders besides), not as wide as the field's 250 characters would be.
TEST_F(FilterLookupTypingTest, TheCategoryListOpensAsWideAsItsWidestName) {
  const TLookupCase& c = kLookupCases[0];
  int listWidth = 0, widest = 0;
  WhenModal<TFilterForm>([&](TFilterForm* f) {
    TcxExtLookupComboBox* combo = FocusLookup(f, c);
    SimulateKeyPress(VK_F4);
    RunUntilIdle();
    EXPECT_TRUE(LookupDroppedDown(combo));
    listWidth = ListControl(combo)->Width();
    TBitmap bitmap;
    bitmap.Canvas()->Font()->Assign(ListControl(combo)->Font());
    for (const String& name : ListedNames(combo)) widest = std::max(widest, bitmap.Canvas()->TextWidth(name));
    SimulateKeyPress(VK_ESCAPE);
    RunUntilIdle();
    f->SetModalResult(mrCancel);
  });
  MainForm->ASetFilter->Execute();
  RunUntilIdle();
  ASSERT_GT(widest, 0);
  EXPECT_GE(listWidth, widest);
  EXPECT_LE(listWidth, widest + 60);
}

// Backspace over what two typed letters completed takes the completion and the second letter: each
// list stays narrowed to the names that begin with the first letter, the box shows the first of
// them completed, and Enter takes that name.
TEST_F(FilterLookupTypingTest, BackspaceOverACompletionKeepsEachListNarrowedAndEnterTakesTheShownName) {
  for (const TLookupCase& c : kLookupCases) {
    SCOPED_TRACE(c.table);
    const String firstTwo = Utf8ToString(LastName(c)).substr(0, 2);
    std::vector<std::string> listed;
    std::string shown, chosen, chosenKey;
    WhenModal<TFilterForm>([&](TFilterForm* f) {
      TcxExtLookupComboBox* combo = FocusLookup(f, c);
      TypeLetters(firstTwo);
      SimulateKeyPress(VK_BACK);
      RunUntilIdle();
      EXPECT_TRUE(LookupDroppedDown(combo));
      for (const String& listedName : ListedNames(combo)) listed.push_back(Text(listedName));
      shown = Text(LookupText(combo));
      SimulateKeyPress(VK_RETURN);
      RunUntilIdle();
      chosen = Text(LookupText(combo));
      chosenKey = Text(VarToStr(LookupKey(combo)));
      f->ACancelFilter->Execute();
    });
    MainForm->ASetFilter->Execute();
    RunUntilIdle();
    ASSERT_FALSE(listed.empty());
    const std::string first = Text(firstTwo.substr(0, 1));
    for (const std::string& name : listed) EXPECT_EQ(name.substr(0, first.size()), first) << "the list narrowed";
    const int rows = std::stoi(Scalar((std::string("select count(*) from ") + c.table).c_str()));
    EXPECT_LT(static_cast<int>(listed.size()), rows) << "not every row";
    EXPECT_EQ(shown, listed.front());
    EXPECT_EQ(chosen, listed.front());
    EXPECT_EQ(chosenKey, KeyOf(c, listed.front()));
  }
}

COLORREF ScreenPixelOf(TWinControl* AControl, int X, int Y) {
  const POINT p = AControl->ClientToScreen(POINT{X, Y});
  HDC dc = GetDC(nullptr);
  const COLORREF color = GetPixel(dc, p.x, p.y);
  ReleaseDC(nullptr, dc);
  return color;
}

// A value chosen from a lookup's open list ticks its row's apply box, so the next click on the box
// takes the tick off instead of turning the condition into its negation.
TEST_F(FilterLookupTypingTest, AValueChosenFromEachListTicksItsApplyBox) {
  for (const TLookupCase& c : kLookupCases) {
    SCOPED_TRACE(c.table);
    TdxCheckBoxState afterChoice = cbsGrayed;
    WhenModal<TFilterForm>([&](TFilterForm* f) {
      TcxExtLookupComboBox* combo = FocusLookup(f, c);
      SimulateKeyPress(VK_F4);
      RunUntilIdle();
      EXPECT_TRUE(LookupDroppedDown(combo));
      SimulateKeyPress(VK_DOWN);
      SimulateKeyPress(VK_RETURN);
      RunUntilIdle();
      EXPECT_FALSE(VarIsNull(LookupKey(combo)));
      afterChoice = (f->*c.row)->State();
      f->ACancelFilter->Execute();
    });
    MainForm->ASetFilter->Execute();
    RunUntilIdle();
    EXPECT_EQ(afterChoice, cbsChecked);
  }
}

// The lookups are ultra-flat: their border is highlighted while they have the focus and takes the
// shadow colour again once Tab has taken the focus from their text on to the next control.
TEST_F(FilterLookupTypingTest, ALookupTheFocusLeavesLosesItsHighlightedBorder) {
  WhenModal<TFilterForm>([&](TFilterForm* f) {
    for (const TLookupCase& c : kLookupCases) {
      SCOPED_TRACE(c.table);
      TWinControl* combo = AsControl(FocusLookup(f, c));
      EXPECT_EQ(ScreenPixelOf(combo, 1, 10), ColorToRGB(clHighlight)) << "focused";
      SimulateKeyPress(VK_TAB);
      RunUntilIdle();
      EXPECT_EQ(ScreenPixelOf(combo, 1, 10), ColorToRGB(clBtnShadow)) << "after Tab";
    }
    KeepCheckedScreen();
    f->ACancelFilter->Execute();
  });
  MainForm->ASetFilter->Execute();
  RunUntilIdle();
}

}  // namespace
