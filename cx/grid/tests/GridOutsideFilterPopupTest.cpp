// The column filter list as a user opens it from the header's filter button: its entries, its size
// beside the header, the entry it marks for the column's condition, and what a choice, Esc or a
// release outside the entries does to the view's filter.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "cx/grid/cxGridFilterPopup.h"
#include "cx/grid/tests/cxGridShownTable.h"

namespace {

// Opens the column filter list by pressing the header's filter button with simulated input. The
// list runs a loop of its own while it shows, so whatever a test does or reads there goes into
// script steps, which store their findings in the test's local variables. When the loop has ended,
// OpenList returns and the test checks those variables, the filter's conditions and the number of
// rows. The entries are numbered from 0, "(All)" and "(Custom...)" coming first, and the expected
// indexes build on that order.
class GridOutsideFilterPopupTest : public CxShownTableTest {
 protected:
  // Can be null when no list has been made, so script steps check it before use and tests assert
  // it before asking for its visibility.
  TcxGridFilterPopup* Popup() { return Controller()->FilterPopupIfMade(); }
  TcxDataFilterCriteria* Filter() { return view_->DataController()->Filter(); }

  // Presses column AColumn's filter button as a user does; the list's own loop runs AScript.
  void OpenList(int AColumn, std::vector<std::pair<int, std::function<void()>>> AScript) {
    TcxGridSite* site = view_->Site();
    const RECT header = Header(AColumn)->Bounds;
    // The pointer goes over the header before its filter button is looked up and measured.
    MoveTo(site, (header.left + header.right) / 2, (header.top + header.bottom) / 2);
    // A failure here leaves just this helper; the calling test goes on with the starting values of
    // its variables.
    ASSERT_NE(Header(AColumn)->FilterButton(), nullptr);
    const RECT r = Header(AColumn)->FilterButton()->Bounds;
    const POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // Arrives from the neighbouring pixel, so that the move to the button's centre is a real
    // change of position.
    MoveTo(site, p.x - 1, p.y);
    MoveTo(site, p.x, p.y);
    // Must be handed over before the press, because the steps run in the loop that the press leads
    // to. They may capture the caller's locals by reference, as the script is ended before this
    // function returns.
    ScriptModalLoop(std::move(AScript));
    SimulateMouseDown(TSimButton::Left, At(site, p.x, p.y));
    SimulateMouseUp(TSimButton::Left, At(site, p.x, p.y));
    for (int i = 0; i < 20; ++i) SimulateMouseMove(At(site, p.x, p.y));
    Pump();
    EndScript();
    Pump();
  }

  // Opens the list, notes the marked entry and the texts, and closes it with Esc.
  int MarkedEntry(int AColumn, std::vector<String>* ATexts = nullptr) {
    // Stays -2 if the list never showed, which keeps that apart from -1, a shown list with no
    // entry marked.
    int marked = -2;
    OpenList(AColumn, {{40, [&] {
                          if (!Popup() || !Popup()->Visible()) return;
                          marked = Popup()->ListBox()->ItemIndex();
                          if (ATexts) {
                            // Lets a test pass the same vector for several openings without
                            // collecting old texts.
                            ATexts->clear();
                            TStrings* items = Popup()->ListBox()->Items();
                            for (int i = 0; i < items->Count(); ++i) ATexts->push_back(items->Strings(i));
                          }
                          // Closes the list without a choice, so looking at it leaves the filter
                          // as it was.
                          SimulateKeyPress(VK_ESCAPE);
                        }}});
    return marked;
  }

  // Opens the list and chooses entry AIndex with the arrow keys and Enter.
  void ChooseWithKeys(int AColumn, int AIndex) {
    // AIndex counts from "(All)" at 0, so the first value has index 2, or 4 when the two blank
    // entries are listed.
    OpenList(AColumn, {{40, [&] {
                          if (!Popup() || !Popup()->Visible()) return;
                          // The list may open on a marked entry, so the steps down are counted
                          // from the top: for index 5, Home and then five times Down.
                          SimulateKeyPress(VK_HOME);
                          for (int i = 0; i < AIndex; ++i) SimulateKeyPress(VK_DOWN);
                          SimulateKeyPress(VK_RETURN);
                        }}});
  }

  // Counts the entries directly under the root; a group counts as one, however many conditions it
  // holds.
  int ConditionCount() { return Filter()->Root()->Count(); }
  TcxFilterCriteriaItem* Condition(int AIndex) {
    // Gives null for a group, so tests that use the result first make sure of what the root holds.
    return dynamic_cast<TcxFilterCriteriaItem*>(Filter()->Root()->Items(AIndex));
  }
};

TEST_F(GridOutsideFilterPopupTest, ManyValuesShowFifteenRowsWithScrollBarRightAlignedToHeader) {
  TTextRows rows;
  // The rows run from V39 down to V00, so finding V00 and V01 at the head of the list shows that
  // the values are sorted and not taken in record order.
  for (int i = 39; i >= 0; --i)
    rows.push_back({String(u"V") + String(1, char16_t(u'0' + i / 10)) + String(1, char16_t(u'0' + i % 10))});
  ShowTable(2, rows);
  int count = 0, clientHeight = -1, itemHeight = 0, listWidth = 0;
  RECT popupOnScreen{};
  std::vector<String> texts;
  // The sizes are noted while the list is open, since Esc closes it at the end of the step.
  OpenList(0, {{40, [&] {
                  if (!Popup() || !Popup()->Visible()) return;
                  TcxCustomInnerListBox* list = Popup()->ListBox();
                  count = list->Items()->Count();
                  for (int i = 0; i < 4; ++i) texts.push_back(list->Items()->Strings(i));
                  clientHeight = list->ClientHeight();
                  itemHeight = list->ItemHeight();
                  listWidth = list->Width();
                  GetWindowRect(Popup()->Handle(), &popupOnScreen);
                  SimulateKeyPress(VK_ESCAPE);
                }}});
  // The 40 different values plus "(All)" and "(Custom...)".
  ASSERT_EQ(count, 42);
  EXPECT_EQ(texts, (std::vector<String>{u"(All)", u"(Custom...)", u"V00", u"V01"}));
  // No more than 15 of the 42 entries are visible at once when no other limit is set.
  EXPECT_EQ(clientHeight, 15 * itemHeight);
  const RECT header = Header(0)->Bounds;
  // The popup's rectangle is in screen coordinates, so the header's corner is converted before the
  // two are compared.
  const POINT headerRight = At(view_->Site(), header.right, header.top);
  EXPECT_EQ(popupOnScreen.right, headerRight.x);
  EXPECT_GE(popupOnScreen.right - popupOnScreen.left, header.right - header.left);
  EXPECT_GT(listWidth, 0);
  EXPECT_TRUE(Filter()->IsEmpty());
  EXPECT_FALSE(Popup()->Visible());
}

TEST_F(GridOutsideFilterPopupTest, DropDownWidthTakesTheScrollBarOnlyWhenEntriesOverflow) {
  struct Case {
    int values;
    int maxCount;
    bool scrollBar;
  } cases[] = {{3, 15, false}, {40, 15, true}, {40, 0, false}, {6, 5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values);
    SCOPED_TRACE(c.maxCount);
    TTextRows rows;
    // The two letters keep the texts distinct beyond 26 values: 27 gives 27 / 26 = 1 and 27 % 26 =
    // 1, so "WBb".
    for (int i = 0; i < c.values; ++i)
      rows.push_back(
          {String(u"W") + String(1, char16_t(u'A' + i / 26)) + String(1, char16_t(u'a' + i % 26))});
    ShowTable(1, rows, 400, 700, [&] {
      view_->Filtering()->SetDropDownWidth(150);
      view_->Filtering()->SetMaxDropDownCount(c.maxCount);
    });
    int listClientWidth = -1, listWidth = -1, clientHeight = -1, itemHeight = 0;
    OpenList(0, {{40, [&] {
                    if (!Popup() || !Popup()->Visible()) return;
                    listClientWidth = Popup()->ListBox()->ClientWidth();
                    listWidth = Popup()->ListBox()->Width();
                    clientHeight = Popup()->ListBox()->ClientHeight();
                    itemHeight = Popup()->ListBox()->ItemHeight();
                    SimulateKeyPress(VK_ESCAPE);
                  }}});
    // For 6 values and a limit of 5, 8 > 5 gives 5 rows; for 40 values and a limit of 0, the first
    // test fails and all 42 are expected.
    const int shown = c.maxCount && c.values + 2 > c.maxCount ? c.maxCount : c.values + 2;
    EXPECT_EQ(clientHeight, shown * itemHeight);
    // The set width is meant for the entries. The scroll bar is added outside it, so the client
    // width stays 150 either way.
    EXPECT_EQ(listWidth, 150 + (c.scrollBar ? GetSystemMetrics(SM_CXVSCROLL) : 0));
    EXPECT_EQ(listClientWidth, 150);
    // The next pass shows a table of its own, so this form is removed first.
    delete form_;
    Forget(form_);
    Pump();
  }
}

TEST_F(GridOutsideFilterPopupTest, ReopenedListMarksTheChosenValueAndThenBlanks) {
  ShowTable(2, {{u"b", u"x"}, {u"a", u"y"}, {u"c", u"z"}, {u"a", u"z"}});
  // A null among the values brings the blank entries.
  view_->DataController()->SetValue(1, 0, Null());
  Pump();
  std::vector<String> texts;
  // Without a condition on the column nothing is marked, not even "(All)".
  EXPECT_EQ(MarkedEntry(0, &texts), -1);
  // The null replaced one of the two "a" values, so "a" is still listed from the last record, and
  // the blank entries stand before the values.
  EXPECT_EQ(texts,
            (std::vector<String>{u"(All)", u"(Custom...)", u"(Blanks)", u"(NonBlanks)", u"a", u"b", u"c"}));

  ChooseWithKeys(0, 5);  // "b"
  // A choice replaces the column's earlier condition; the count stays 1 through all three choices.
  ASSERT_EQ(ConditionCount(), 1);
  EXPECT_EQ(Condition(0)->OperatorKind(), foEqual);
  EXPECT_EQ(Condition(0)->Value().AsString(), u"b");
  EXPECT_TRUE(Filter()->Active());
  EXPECT_EQ(view_->DataController()->GetRowCount(), 1);
  // The list still offers every value although one row is left, so "b" keeps index 5.
  EXPECT_EQ(MarkedEntry(0), 5);

  ChooseWithKeys(0, 2);  // "(Blanks)"
  ASSERT_EQ(ConditionCount(), 1);
  EXPECT_EQ(Condition(0)->OperatorKind(), foEqual);
  // "(Blanks)" is stored as equality with null, not with an empty text, and matches the one record
  // set to null above.
  EXPECT_TRUE(VarIsNull(Condition(0)->Value()));
  EXPECT_EQ(view_->DataController()->GetRowCount(), 1);
  EXPECT_EQ(MarkedEntry(0), 2);

  ChooseWithKeys(0, 3);  // "(NonBlanks)"
  ASSERT_EQ(ConditionCount(), 1);
  EXPECT_EQ(Condition(0)->OperatorKind(), foNotEqual);
  // Of the four records, the one holding null drops out.
  EXPECT_EQ(view_->DataController()->GetRowCount(), 3);
  EXPECT_EQ(MarkedEntry(0), 3);
}

TEST_F(GridOutsideFilterPopupTest, MarkedEntryFollowsTheColumnsCondition) {
  ShowTable(2, {{u"a", u"x"}, {u"b", u"y"}});
  TObject* column = view_->Columns(0);
  struct Case {
    const char* name;
    std::function<void()> make;
    // The entries here are "(All)" 0, "(Custom...)" 1, "a" 2 and "b" 3. The mark is -1 with no
    // condition on this column, the value's entry for an equality with a listed value, 0 for an
    // equality with an unlisted one, and 1 for a condition the list has no entry for.
    int marked;
  } cases[] = {
      {"none", [] {}, -1},
      {"other column only",
       [&] { Filter()->AddItem(nullptr, view_->Columns(1), foEqual, Variant(String(u"x")), u"x"); }, -1},
      {"equal to a listed value",
       [&] { Filter()->AddItem(nullptr, column, foEqual, Variant(String(u"b")), u"b"); }, 3},
      {"equal to a value not in the data",
       [&] { Filter()->AddItem(nullptr, column, foEqual, Variant(String(u"q")), u"q"); }, 0},
      {"less than", [&] { Filter()->AddItem(nullptr, column, foLess, Variant(String(u"b")), u"b"); }, 1},
      {"equal inside a group",
       [&] {
         // The same equality placed directly under the root would mark "a"; inside a group it
         // counts as custom.
         TcxFilterCriteriaItemList* list = Filter()->Root()->AddItemList(fgkOr);
         Filter()->AddItem(list, column, foEqual, Variant(String(u"a")), u"a");
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing and building in one update starts every case from an empty filter and makes the
    // change take effect once.
    Filter()->BeginUpdate();
    Filter()->Clear();
    c.make();
    Filter()->EndUpdate();
    Pump();
    EXPECT_EQ(MarkedEntry(0), c.marked);
  }
}

TEST_F(GridOutsideFilterPopupTest, AllRemovesOnlyTheColumnsConditionsAndActivatesTheFilter) {
  ShowTable(2, {{u"a", u"x"}, {u"b", u"y"}, {u"a", u"y"}});
  // On a column without conditions: nothing but the switch.
  Filter()->SetActive(false);
  // Choosing "(All)" adds no condition, yet it switches the filter on.
  ChooseWithKeys(0, 0);
  EXPECT_TRUE(Filter()->IsEmpty());
  EXPECT_TRUE(Filter()->Active());

  // The choice above left the filter active, so these conditions apply without another SetActive.
  Filter()->BeginUpdate();
  Filter()->AddItem(nullptr, view_->Columns(0), foEqual, Variant(String(u"a")), u"a");
  Filter()->AddItem(nullptr, view_->Columns(1), foEqual, Variant(String(u"y")), u"y");
  Filter()->EndUpdate();
  Pump();
  // Just the last record has both "a" and "y".
  EXPECT_EQ(view_->DataController()->GetRowCount(), 1);
  ChooseWithKeys(0, 0);
  ASSERT_EQ(ConditionCount(), 1);
  // What remains is the other column's condition, and "y" alone matches two records.
  EXPECT_EQ(Condition(0)->ItemLink(), view_->Columns(1));
  EXPECT_EQ(view_->DataController()->GetRowCount(), 2);
}

TEST_F(GridOutsideFilterPopupTest, ReleaseOutsideTheEntriesOrEscClosesWithoutChangingTheFilter) {
  ShowTable(1, OneColumn({u"a", u"b", u"c"}));
  Filter()->AddItem(nullptr, view_->Columns(0), foEqual, Variant(String(u"b")), u"b");
  Filter()->SetActive(true);
  Pump();
  const String before = Filter()->FilterText();
  bool wasShown = false;
  OpenList(0, {{40, [&] {
                  if (!Popup() || !Popup()->Visible()) return;
                  wasShown = true;
                  TcxCustomInnerListBox* list = Popup()->ListBox();
                  // Entry 2 is "a", while the filter asks for "b", so taking the entry by mistake
                  // would change the filter text.
                  const RECT item = list->ItemRect(2);
                  // Pressed on "(All)"... then carried below the list and released there.
                  SimulateMouseMove(At(list, 5, (item.top + item.bottom) / 2));
                  SimulateMouseDown(TSimButton::Left, At(list, 5, (item.top + item.bottom) / 2));
                  SimulateMouseMove(At(list, 5, list->Height() + 30));
                  // The release comes 30 pixels below the list, and it has to close the list
                  // without choosing the pressed entry.
                  SimulateMouseUp(TSimButton::Left, At(list, 5, list->Height() + 30));
                }}});
  // Without this, a list that never opened would pass the checks below.
  EXPECT_TRUE(wasShown);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_FALSE(Popup()->Visible());
  EXPECT_EQ(Filter()->FilterText(), before);
  EXPECT_EQ(view_->DataController()->GetRowCount(), 1);

  // Opening it once more shows that the condition on "b" is still the one marked.
  EXPECT_EQ(MarkedEntry(0), 3);
  EXPECT_EQ(Filter()->FilterText(), before);
}

TEST_F(GridOutsideFilterPopupTest, FilterDisplayTextHandlerNamesTheEntriesAndValuesHandlerAddsOne) {
  ShowTable(1, OneColumn({u"a", u"b"}));
  // The handler receives the text already made and wraps it; for a null value it leaves the text
  // alone.
  view_->Columns(0)->OnGetFilterDisplayText = [](TcxCustomGridTableItem*, const Variant& AValue,
                                                 String& AText) {
    if (!VarIsNull(AValue)) AText = String(u"<") + AText + String(u">");
  };
  view_->Columns(0)->OnGetFilterValues = [](TcxCustomGridTableItem*, TcxDataFilterValueList* AList) {
    AList->Add(fviValue, Variant(String(u"zz")), u"zz", true);
  };
  std::vector<String> texts;
  MarkedEntry(0, &texts);
  // The value added by the second handler passes through the text handler too, so it appears as
  // "<zz>", after the column's own values.
  EXPECT_EQ(texts, (std::vector<String>{u"(All)", u"(Custom...)", u"<a>", u"<b>", u"<zz>"}));
}

TEST_F(GridOutsideFilterPopupTest, ClickElsewhereClosesWithoutTakingTheHighlightedEntry) {
  ShowTable(2, OneColumn({u"a", u"b", u"c"}));
  int highlighted = -2;
  bool closedByClick = false;
  // Two steps, so that the list has handled the pointer's move before the second one reads the
  // highlight and clicks.
  OpenList(0, {{40,
                [&] {
                  if (!Popup() || !Popup()->Visible()) return;
                  TcxCustomInnerListBox* list = Popup()->ListBox();
                  // Entry 3 is "b", after the two fixed entries and "a".
                  const RECT item = list->ItemRect(3);
                  // The pointer highlights "b"...
                  SimulateMouseMove(At(list, 5, (item.top + item.bottom) / 2));
                }},
               {80, [&] {
                  if (!Popup() || !Popup()->Visible()) return;
                  // Noted before the click: the check means something only if an entry was
                  // highlighted and could have been taken.
                  highlighted = Popup()->ListBox()->ItemIndex();
                  // ...then the user clicks on the form, far from the list.
                  const POINT elsewhere = At(form_, form_->ClientWidth() - 5, form_->ClientHeight() - 5);
                  SimulateMouseMove(elsewhere);
                  SimulateClick(TSimButton::Left, elsewhere);
                  closedByClick = true;
                }}});
  EXPECT_EQ(highlighted, 3);
  EXPECT_TRUE(closedByClick);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_FALSE(Popup()->Visible());
  // The click on the form ends the list like Esc does, and the highlighted "b" does not become a
  // condition.
  EXPECT_TRUE(Filter()->IsEmpty());
  EXPECT_EQ(view_->DataController()->GetRowCount(), 3);
}

TEST_F(GridOutsideFilterPopupTest, ValueEntriesShowTheColumnsDisplayTexts) {
  ShowTable(1, OneColumn({u"a", u"b"}));
  // Changes the shown text alone; the records keep "a" and "b".
  view_->Columns(0)->OnGetDisplayText = [](TcxCustomGridTableItem*, int, String& AText) {
    AText = String(u"shown ") + AText;
  };
  std::vector<String> texts;
  MarkedEntry(0, &texts);
  EXPECT_EQ(texts, (std::vector<String>{u"(All)", u"(Custom...)", u"shown a", u"shown b"}));
  ChooseWithKeys(0, 3);
  ASSERT_EQ(ConditionCount(), 1);
  // The condition holds the record's value and not the text "shown b", which is why a row still
  // matches.
  EXPECT_EQ(Condition(0)->Value().AsString(), u"b");
  EXPECT_EQ(view_->DataController()->GetRowCount(), 1);
}

TEST_F(GridOutsideFilterPopupTest, ListOffersValuesOfRecordsOtherColumnsFilterOut) {
  ShowTable(2, {{u"a", u"x"}, {u"b", u"y"}, {u"c", u"y"}});
  Filter()->AddItem(nullptr, view_->Columns(1), foEqual, Variant(String(u"y")), u"y");
  Filter()->SetActive(true);
  Pump();
  // Makes sure the record with "a" really is filtered out before the list is expected to offer it.
  ASSERT_EQ(view_->DataController()->GetRowCount(), 2);
  std::vector<String> texts;
  MarkedEntry(0, &texts);
  EXPECT_EQ(texts, (std::vector<String>{u"(All)", u"(Custom...)", u"a", u"b", u"c"}));
}

TEST_F(GridOutsideFilterPopupTest, OwnerFormHiddenWhileTheListShowsClosesIt) {
  ShowTable(1, OneColumn({u"a", u"b"}));
  bool hidden = false;
  // The step sends no Esc and no click, so hiding the form is all that can end the list here.
  OpenList(0, {{40, [&] {
                  if (!Popup() || !Popup()->Visible()) return;
                  form_->Hide();
                  hidden = true;
                }}});
  ASSERT_TRUE(hidden);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_FALSE(Popup()->Visible());
  EXPECT_TRUE(Filter()->IsEmpty());
  // Shown again, the list opens as before.
  form_->Show();
  Pump();
  std::vector<String> texts;
  // -1 and not -2 proves that the list did open again, with nothing marked.
  EXPECT_EQ(MarkedEntry(0, &texts), -1);
  // The two fixed entries plus "a" and "b".
  EXPECT_EQ(texts.size(), 4u);
}

}  // namespace
