// The column filter pop-up over a DB table view on SQLite: its entries, the entry of the column's
// condition, choices applied to the view's filter, its size, and which filter dialog a filter needs.
#include "cx/grid/cxGridFilterPopup.h"

#include "cx/grid/cxFilterDialog.h"

#include "cx/data/cxVariants.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableIndicatorViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "cx/grid/tests/cxGridHeaderFilterButtonTestUtil.h"
#include "platform/classes/FormResources.h"
#include "platform/display/Display.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/display/testing/DesktopPixels.h"
#include "platform/display/testing/VirtualDesktop.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Input.h"

// Checks a column's filter list at two levels. The fixture here builds its own pop-up on a DB
// table view, hands it a column and two rectangles, fills it and applies choices by index, mostly
// without a window; the later tests press a real header button and work the list that the view's
// controller owns. Both end at the view's filter criteria, and the tests read the result back as
// the surnames of the rows left. A dropped-down list runs a modal loop, so what happens while it
// is open is scripted beforehand and values are recorded for checking after it closes.
class CxGridFilterPopupTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    form_->Show();
    Pump();
    popup_ = new TcxGridFilterPopup(view_);
  }
  void TearDown() override {
    // Goes before the base fixture's teardown, while the view the pop-up was built on is still
    // there.
    delete popup_;
    CxGridDBTableViewTest::TearDown();
  }
  // The pop-up's entries for a column, as its list shows them.
  std::vector<std::string> Entries(const char16_t* AFieldName) {
    // Refills on every call, so a test that changes the data between two calls sees the new
    // entries.
    Open(AFieldName);
    std::vector<std::string> texts;
    for (int i = 0; i < popup_->Texts()->Count(); ++i) texts.push_back(StringToUtf8(popup_->Texts()->Strings(i)));
    return texts;
  }
  // Brings the pop-up to the state a choice needs: closed, tied to a column, then filled.
  // FillValues takes no column, so it has to follow SetFilterButton. A test calls this again after
  // a choice to see what the list marks for the changed filter.
  void Open(const char16_t* AFieldName) {
    popup_->ClosePopup();
    // What the header's filter button hands over, without showing the window.
    column_ = Column(AFieldName);
    // The first rectangle is the button, the second the whole header cell, 100 pixels wide;
    // FitSize later works from the header's width.
    popup_->SetFilterButton(column_, RECT{80, 0, 96, 18}, RECT{0, 0, 100, 18});
    popup_->FillValues();
  }
  // Sets the CITY of the row with ID 2 to null. Belov is the one person in Tver, so this both adds
  // a blank and takes Tver out of the distinct values. A failed ASSERT_TRUE leaves this helper
  // only; the calling test runs on.
  void BelovWithoutCity() {
    ASSERT_TRUE(people_->Locate(u"ID", Variant(2), {}));
    people_->Edit();
    people_->FieldByName(u"CITY")->Clear();
    people_->Post();
  }
  // Choices are made by position, and positions shift with the data: Oslo is entry 3 in the plain
  // CITY list but 5 once the two blank entries stand before the values. Looking the text up keeps
  // the tests independent of that.
  int IndexOf(const char16_t* AText) { return popup_->Texts()->IndexOf(AText); }

  TcxGridFilterPopup* popup_ = nullptr;
  TcxGridDBColumn* column_ = nullptr;
};

TEST_F(CxGridFilterPopupTest, TheEntriesAreTheSpecialOnesThenTheSortedDistinctValues) {
  // Five people give three cities, since Orlova, Abramov and Kim share Oslo.
  EXPECT_EQ(Entries(u"CITY"), (std::vector<std::string>{"(All)", "(Custom...)", "Omsk", "Oslo", "Tver"}))
      << "no nulls, no blank entries";
  BelovWithoutCity();
  EXPECT_EQ(Entries(u"CITY"),
            (std::vector<std::string>{"(All)", "(Custom...)", "(Blanks)", "(NonBlanks)", "Omsk", "Oslo"}));
}

TEST_F(CxGridFilterPopupTest, AChoiceRewritesTheColumnsConditionsAndIsMarkedWhenReopened) {
  Open(u"CITY");
  EXPECT_EQ(popup_->CurrentEntryIndex(), -1) << "no condition on the column";
  // Applying a choice also switches the filter on; nothing in the test calls SetActive.
  popup_->ApplyChoice(IndexOf(u"Oslo"));
  EXPECT_TRUE(view_->DataController()->Filter()->Active());
  EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Orlova", "Abramov", "Kim"}));
  Open(u"CITY");
  EXPECT_EQ(popup_->CurrentEntryIndex(), IndexOf(u"Oslo"));

  // Had Tver been added beside Oslo under the AND root, no row could meet both and the view would
  // be empty. One condition and one row, Belov, show that the earlier one went.
  popup_->ApplyChoice(IndexOf(u"Tver"));
  EXPECT_EQ(view_->DataController()->Filter()->Root()->Count(), 1) << "the old condition was replaced";
  EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Belov"}));

  Open(u"CITY");
  int custom = 0;
  // Receives the (Custom...) choice in place of a dialog, so the test can count the calls and see
  // which column is passed. The filter itself is left alone: the rows are still Tver's afterwards.
  popup_->OnCustomFilter = [&](TcxCustomGridTableItem* AItem) {
    EXPECT_EQ(AItem, column_);
    ++custom;
  };
  popup_->ApplyChoice(IndexOf(u"(Custom...)"));
  EXPECT_EQ(custom, 1);
  // An index of -1 is what CurrentEntryIndex gives when nothing is marked, so applying it has to
  // be harmless.
  popup_->ApplyChoice(-1);
  EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Belov"})) << "no entry, no change";

  popup_->ApplyChoice(IndexOf(u"(All)"));
  EXPECT_EQ(view_->DataController()->Filter()->Root()->Count(), 0);
  EXPECT_EQ(RowTexts(u"SURNAME").size(), 5u);
  // The column has no condition left to remove this time, so this covers the path where (All)
  // changes nothing in the criteria.
  popup_->ApplyChoice(IndexOf(u"(All)"));
  EXPECT_TRUE(view_->DataController()->Filter()->Active()) << "(All) without conditions still activates";
}

TEST_F(CxGridFilterPopupTest, BlanksAndNonBlanksAreNullConditionsShownAsBlank) {
  BelovWithoutCity();
  Open(u"CITY");
  popup_->ApplyChoice(IndexOf(u"(Blanks)"));
  EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Belov"}));
  // The blank choice is stored as an ordinary equality whose value is null. Its display text is
  // "blank", not the entry's caption "(Blanks)", so reopening has to find the entry by something
  // other than comparing those two texts.
  TcxFilterCriteriaItem* blank = column_->DataBinding()->FilterCriteriaItem();
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->OperatorKind(), foEqual);
  EXPECT_TRUE(VarIsNull(blank->Value()));
  EXPECT_EQ(blank->DisplayValue(), u"blank");
  Open(u"CITY");
  EXPECT_EQ(popup_->CurrentEntryIndex(), IndexOf(u"(Blanks)"));
  // Replaces the blank condition with its opposite: five people less Belov leaves four.
  popup_->ApplyChoice(IndexOf(u"(NonBlanks)"));
  EXPECT_EQ(RowTexts(u"SURNAME").size(), 4u);
}

TEST_F(CxGridFilterPopupTest, TheListShowsAtMostFifteenRowsAndIsAsWideAsTheHeader) {
  // Together with the two special entries this gives well over twenty entries, enough to overflow
  // both row limits tried below.
  for (int i = 0; i < 40; ++i) {
    people_->Append();
    people_->FieldByName(u"SURNAME")->SetAsString(u"P" + IntToStr(i));
    people_->Post();
  }
  TcxCustomInnerListBox* list = popup_->ListBox();
  // The fixed-metrics font makes each character 8 pixels wide and each row 16 high, so the sizes
  // below can be worked out by hand.
  list->Font()->SetName(kFixedTestFontName);
  list->Font()->SetHeight(-16);
  Open(u"SURNAME");
  popup_->FitSize();
  EXPECT_EQ(list->ItemHeight(), 16);
  EXPECT_EQ(popup_->ClientHeight(), 15 * 16);
  // Eleven characters of 8 pixels plus 4 make 92; the surnames are shorter. The scroll bar's width
  // comes on top because the entries do not fit in 15 rows.
  const int widest = 11 * 8 + 4;  // "(Custom...)" in the fixed-metrics cells, plus 4
  EXPECT_EQ(popup_->ClientWidth(), widest + GetSystemMetrics(SM_CXVSCROLL));

  // FitSize reads the view's options each time it runs, so the list need not be refilled. Twenty
  // rows give a height of 320, and the set width of 150 replaces the measured 92, with the scroll
  // bar still added to it.
  view_->Filtering()->SetMaxDropDownCount(20);
  view_->Filtering()->SetDropDownWidth(150);
  popup_->FitSize();
  EXPECT_EQ(popup_->ClientHeight(), 20 * 16);
  EXPECT_EQ(popup_->ClientWidth(), 150 + GetSystemMetrics(SM_CXVSCROLL));

  // A short list under a wide header takes the header's width.
  popup_->SetFilterButton(Column(u"CITY"), RECT{280, 0, 296, 18}, RECT{0, 0, 300, 18});
  popup_->FillValues();
  view_->Filtering()->SetMaxDropDownCount(15);
  // Zero means no set width, which brings back the width taken from the entries and the header.
  view_->Filtering()->SetDropDownWidth(0);
  popup_->FitSize();
  // Five entries make 80 pixels, under the limit of 15 rows, so no scroll bar is added to the
  // width. The widest text needs 92, less than the header's 300; the borders are subtracted
  // because the client width excludes them, which makes the whole window as wide as the header.
  EXPECT_EQ(popup_->ClientHeight(), popup_->Texts()->Count() * 16);
  EXPECT_EQ(popup_->ClientWidth(), 300 - popup_->GetHorzBordersWidth());
}

TEST_F(CxGridFilterPopupTest, TheListsScrollBarFollowsTheGridsLookAndFeel) {
  // Fetched once, before the grid changes, so the loop proves that this same object is updated at
  // once and not when the list is next opened.
  TcxLookAndFeel* bar = popup_->ListBox()->VScrollBar()->LookAndFeel();
  for (TcxLookAndFeelKind kind : {lfFlat, lfStandard, lfUltraFlat}) {
    grid_->LookAndFeel()->SetKind(kind);
    EXPECT_EQ(bar->Kind(), kind);
  }
}

TEST_F(CxGridFilterPopupTest, OnlySimpleFiltersGoToTheCustomDialog) {
  TcxDataFilterCriteria* filter = view_->DataController()->Filter();
  TcxGridDBColumn* city = Column(u"CITY");
  TcxGridDBColumn* surname = Column(u"SURNAME");
  // One filter to build and the answer expected for it: builder is true when the filter is beyond
  // the custom dialog. What the dialog can take here is an AND root holding, for a column, either
  // one condition or one group of two.
  struct TCase {
    const char* name;
    std::function<void()> build;
    bool builder;
  };
  const TCase cases[] = {
      {"no condition", [] {}, false},
      {"one condition per column",
       [&] {
         filter->Root()->AddItem(city, foEqual, Variant(String(u"Oslo")), u"Oslo");
         filter->Root()->AddItem(surname, foLike, Variant(String(u"K%")), u"K%");
       },
       false},
      {"an OR pair on one column",
       [&] {
         // A group is acceptable as long as both its conditions are on the same column and nothing
         // else in the root touches that column.
         TcxFilterCriteriaItemList* pair = filter->Root()->AddItemList(fgkOr);
         pair->AddItem(city, foEqual, Variant(String(u"Oslo")), u"Oslo");
         pair->AddItem(city, foEqual, Variant(String(u"Tver")), u"Tver");
       },
       false},
      {"a pair plus another root condition on the same column",
       [&] {
         TcxFilterCriteriaItemList* pair = filter->Root()->AddItemList(fgkOr);
         pair->AddItem(city, foEqual, Variant(String(u"Oslo")), u"Oslo");
         pair->AddItem(city, foEqual, Variant(String(u"Tver")), u"Tver");
         filter->Root()->AddItem(city, foNotEqual, Variant(String(u"Omsk")), u"Omsk");
       },
       true},
      {"an OR root",
       [&] {
         // A single condition is enough to fail here: the root's operator decides, whatever the
         // root holds.
         filter->Root()->SetBoolOperatorKind(fgkOr);
         filter->Root()->AddItem(city, foEqual, Variant(String(u"Oslo")), u"Oslo");
       },
       true},
      {"a pair over two columns",
       [&] {
         TcxFilterCriteriaItemList* pair = filter->Root()->AddItemList(fgkAnd);
         pair->AddItem(city, foEqual, Variant(String(u"Oslo")), u"Oslo");
         pair->AddItem(surname, foEqual, Variant(String(u"Kim")), u"Kim");
       },
       true},
      {"a between",
       [&] {
         // The two bounds travel in one array value. This is a lone condition under an AND root,
         // so the operator is what calls for the builder.
         Variant range;
         cxVarBetweenArrayCreate(Variant(1), Variant(3), range);
         filter->Root()->AddItem(Column(u"ID"), foBetween, range, u"1 and 3");
       },
       true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    filter->Clear();
    // The OR root case changes this operator on the shared filter. Left as OR, it would make the
    // cases after it expect true for the wrong reason.
    filter->Root()->SetBoolOperatorKind(fgkAnd);
    c.build();
    EXPECT_EQ(NeedsFilterBuilder(filter), c.builder);
  }
}

TEST_F(CxGridFilterPopupTest, ShownUnderTheHeaderAClickOnAValueFiltersTheRows) {
  popup_->ListBox()->Font()->SetName(kFixedTestFontName);
  popup_->ListBox()->Font()->SetHeight(-16);
  grid_->Show();
  bool shown = false;
  int entries = 0;
  // Has to be set up before Popup is called, since Popup does not return until the list has
  // closed. The state is copied into locals because closing empties the list.
  ScriptModalLoop({{50,
                    [&] {
                      shown = popup_->IsPopupShown();
                      entries = popup_->ListBox()->Items()->Count();
                      EXPECT_TRUE(KeepCheckedScreen());
                      const RECT oslo = popup_->ListBox()->ItemRect(popup_->Texts()->IndexOf(u"Oslo"));
                      SimulateClick(TSimButton::Left, At(popup_->ListBox(), oslo.left + 4, oslo.top + 4));
                    }}});
  // The loop looks at its queue only when something arrives.
  for (int i = 0; i < 20; ++i) SimulateMouseMove(At(form_, 300 + i, 250));
  // Blocks until the scripted click on Oslo closes the list, so the lines below see the list
  // closed and the filter applied.
  popup_->Popup(Column(u"CITY"), RECT{80, 0, 96, 18}, RECT{0, 0, 100, 18});
  EndScript();
  EXPECT_TRUE(shown);
  EXPECT_EQ(entries, 5);
  EXPECT_FALSE(popup_->IsPopupShown());
  EXPECT_EQ(popup_->ListBox()->Items()->Count(), 0) << "closing clears the list";
  EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Orlova", "Abramov", "Kim"}));
}

TEST_F(CxGridFilterPopupTest, AnEntryTheApplicationAddedIsFilteredByTheColumnsUserFilteringEvent) {
  TcxGridDBColumn* city = Column(u"CITY");
  // Both handlers are set before Open, which is where the list is filled. The added entry carries
  // a value, "north", apart from its shown text, "Up north".
  city->OnGetFilterValues = [](TcxCustomGridTableItem*, TcxDataFilterValueList* AList) {
    AList->Add(fviUser, Variant(String(u"north")), u"Up north", false);
  };
  std::vector<std::string> picked;
  city->OnUserFiltering = [&](TcxGridColumn* Sender, const Variant& AValue, const String& AText) {
    EXPECT_EQ(Sender, city);
    picked.push_back(StringToUtf8(VarToStr(AValue) + u"|" + AText));
    // The entry's value is not used as a condition: the handler decides what to filter by, here
    // every city but Omsk. That drops Zotov and leaves four rows. The handler does not activate
    // the filter; ApplyChoice has to.
    Sender->DataBinding()->AddToFilter(nullptr, foNotEqual, Variant(String(u"Omsk")), u"Omsk", true);
  };
  Open(u"CITY");
  popup_->ApplyChoice(IndexOf(u"Up north"));
  EXPECT_EQ(picked, std::vector<std::string>{"north|Up north"});
  EXPECT_EQ(RowTexts(u"SURNAME").size(), 4u) << "the event's own condition, the filter made active";
}

TEST_F(CxGridHeaderFilterButtonTest, PressingTheButtonDropsDownTheListAndAValueFiltersTheRows) {
  bool shown = false;
  std::vector<std::string> entries;
  RECT popupBounds{};
  POINT headerRightBelowButton{};
  // Worked out before the press, because the release inside the script has to land on the same
  // point.
  const POINT button = ButtonCenter(u"CITY");
  // The first step runs with the list down and the mouse button still held, the second after the
  // release. An ASSERT in a step leaves that step only, so the later ones still run.
  PressFilterButton(u"CITY", {{50,
                               [&] {
                                 TcxGridFilterPopup* popup = Popup();
                                 ASSERT_NE(popup, nullptr);
                                 shown = popup->IsPopupShown();
                                 for (int i = 0; i < popup->ListBox()->Items()->Count(); ++i)
                                   entries.push_back(StringToUtf8(popup->ListBox()->Items()->Strings(i)));
                                 GetWindowRect(popup->Handle(), &popupBounds);
                                 // GetWindowRect answers in screen coordinates, so the header's
                                 // right edge and the button's bottom are converted to match.
                                 headerRightBelowButton = view_->Site()->ClientToScreen(
                                     POINT{HeaderCell(u"CITY")->Bounds.right,
                                           HeaderCell(u"CITY")->FilterButton()->Bounds.bottom});
                                 EXPECT_EQ(HeaderCell(u"CITY")->FilterButton()->State(), gcsPressed);
                                 EXPECT_TRUE(KeepCheckedScreen("dropped down"));
                                 // The release over the button must leave the list open, since the
                                 // next step clicks an entry in it.
                                 SimulateMouseUp(TSimButton::Left, At(view_->Site(), button.x, button.y));
                               }},
                              {80, [&] {
                                 TcxCustomInnerListBox* list = Popup()->ListBox();
                                 const RECT oslo = list->ItemRect(list->Items()->IndexOf(u"Oslo"));
                                 SimulateClick(TSimButton::Left, At(list, oslo.left + 4, oslo.top + 4));
                               }}});
  EXPECT_TRUE(shown);
  EXPECT_EQ(entries, (std::vector<std::string>{"(All)", "(Custom...)", "Omsk", "Oslo", "Tver"}));
  EXPECT_EQ(popupBounds.right, headerRightBelowButton.x) << "right-aligned with the header";
  EXPECT_EQ(popupBounds.top, headerRightBelowButton.y) << "just below the button";
  ASSERT_FALSE(Popup()->IsPopupShown());
  EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Orlova", "Abramov", "Kim"}));
  EXPECT_TRUE(static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->FilterViewInfo()->Visible())
      << "the filter bar shows the new filter";
  EXPECT_EQ(HeaderCell(u"CITY")->FilterButton()->State(), gcsNone) << "the button is no longer pressed";
  // The same press on the header must not be taken as a press of the column, which would go on to
  // sort it.
  EXPECT_EQ(Controller()->PressedColumn(), nullptr) << "a filter button press does not sort";
  EXPECT_EQ(Column(u"CITY")->SortOrder(), soNone);
  EXPECT_TRUE(KeepCheckedScreen("filtered"));
}

TEST_F(CxGridHeaderFilterButtonTest, ReopenedTheListMarksTheChosenValueAndEscClosesItWithoutAChange) {
  // Puts the condition in through the column's binding, not through the list, so the mark has to
  // come from the filter and not from a remembered choice.
  Column(u"CITY")->DataBinding()->AddToFilter(nullptr, foEqual, Variant(String(u"Tver")), u"Tver", true);
  view_->DataController()->Filter()->SetActive(true);
  Pump();
  const POINT button = ButtonCenter(u"CITY");
  std::string marked;
  bool focused = false;
  PressFilterButton(u"CITY", {{50, [&] {
                                 TcxCustomInnerListBox* list = Popup()->ListBox();
                                 if (list->ItemIndex() >= 0) marked = StringToUtf8(list->Items()->Strings(list->ItemIndex()));
                                 focused = GetFocus() == list->Handle();
                                 SimulateMouseUp(TSimButton::Left, At(view_->Site(), button.x, button.y));
                               }},
                              {80, [] { SimulateKeyPress(VK_ESCAPE); }}});
  EXPECT_EQ(marked, "Tver");
  EXPECT_TRUE(focused) << "the list takes the keys";
  EXPECT_FALSE(Popup()->IsPopupShown());
  // Still the rows of the condition set at the start: Esc neither adds to the filter nor clears
  // it.
  EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Belov"}));
  EXPECT_EQ(HeaderCell(u"CITY")->FilterButton()->State(), gcsNone);
}

TEST_F(CxGridHeaderFilterButtonTest, CustomInTheDroppedDownListOpensTheColumnsCustomFilterDialog) {
  // The dialog reads its form from the resource folder's "forms".
  SetResourceDirectory(IncludeTrailingPathDelimiter(ResourceDirectory()) + u"forms");
  // Restores the directory however the test ends, a failed ASSERT included, so later tests do not
  // look for resources in "forms".
  TScopeExit resources([] { SetResourceDirectory(String()); });
  const POINT button = ButtonCenter(u"CITY");
  String column;
  bool listClosed = false;
  PressFilterButton(u"CITY", {{50, [&] { SimulateMouseUp(TSimButton::Left, At(view_->Site(), button.x, button.y)); }},
                              {80,
                               [&] {
                                 TcxCustomInnerListBox* list = Popup()->ListBox();
                                 const RECT custom = list->ItemRect(list->Items()->IndexOf(u"(Custom...)"));
                                 // The click closes the list and opens the dialog, which runs a
                                 // loop of its own. The mouse moves are queued behind the click so
                                 // that this second loop wakes and reaches the step at 150 ms.
                                 SimulateClick(TSimButton::Left, At(list, custom.left + 4, custom.top + 4));
                                 // The dialog's loop looks at its queue only when something arrives.
                                 for (int i = 0; i < 20; ++i) SimulateMouseMove(At(form_, 390, 290 - i));
                               }},
                              {150, [&] {
                                 auto* dialog = dynamic_cast<TcxFilterDialog*>(Screen->ActiveForm());
                                 ASSERT_NE(dialog, nullptr);
                                 column = dialog->lblColumnCaption->Caption();
                                 // Recorded while the dialog is still up; by the end of the test
                                 // the list would be closed in either order.
                                 listClosed = !Popup()->IsPopupShown();
                                 SimulateKeyPress(VK_ESCAPE);
                               }}});
  EXPECT_EQ(column, u"CITY ");
  EXPECT_TRUE(listClosed) << "the list closes before the dialog opens";
  EXPECT_TRUE(view_->DataController()->Filter()->Active()) << "made active before the dialog, even when cancelled";
  // The filter is active yet holds no condition, which is why all five rows remain.
  EXPECT_TRUE(view_->DataController()->Filter()->IsEmpty());
  EXPECT_EQ(RowTexts(u"SURNAME").size(), 5u);
}

TEST_F(CxGridHeaderFilterButtonTest, TheListDrawsInTheGridsFontAndClosingFreesItsWindow) {
  const POINT button = ButtonCenter(u"CITY");
  HWND shown = nullptr;
  int itemHeight = 0;
  // Starts as no colour, so a pixel that was never read cannot pass for text or background.
  TColor inOsloFirstCell = clNone, besideOslo = clNone;
  PressFilterButton(u"CITY", {{50, [&] {
                                 TcxCustomInnerListBox* list = Popup()->ListBox();
                                 shown = Popup()->Handle();
                                 itemHeight = list->ItemHeight();
                                 // A fixed-metrics glyph is a filled 8 x 16 box, inked in the middle.
                                 const RECT oslo = list->ItemRect(list->Items()->IndexOf(u"Oslo"));
                                 // Skips 2 pixels of indent and goes 4 into the first 8-pixel
                                 // cell, halfway down the 16-pixel row, which hits the middle of
                                 // the "O" box. The other sample, 2 pixels from the right edge,
                                 // lies past the four letters and shows the background.
                                 inOsloFirstCell = ScreenPixel(list, oslo.left + 2 + 4, oslo.top + 8);
                                 besideOslo = ScreenPixel(list, oslo.right - 2, oslo.top + 8);
                                 EXPECT_TRUE(KeepCheckedScreen("grid font"));
                                 SimulateMouseUp(TSimButton::Left, At(view_->Site(), button.x, button.y));
                               }},
                              {80, [] { SimulateKeyPress(VK_ESCAPE); }}});
  // The test sets no font on the list, so 16 can only have come from the grid.
  EXPECT_EQ(itemHeight, 16) << "measured in the grid's font";
  // The expected colours are system colours, turned into plain RGB to compare with a screen pixel.
  EXPECT_EQ(inOsloFirstCell, ColorToRGB(clWindowText));
  EXPECT_EQ(besideOslo, ColorToRGB(clWindow));
  ASSERT_NE(shown, nullptr);
  // The handle was saved while the list was open, because asking the closed pop-up for its handle
  // could not show that the old window is gone.
  EXPECT_FALSE(IsWindow(shown)) << "the closed list keeps no window";
  EXPECT_FALSE(Popup()->HandleAllocated());

  // The next press builds the window again and the list works as the first time.
  PressFilterButton(u"CITY", {{50, [&] {
                                 EXPECT_TRUE(Popup()->IsPopupShown());
                                 SimulateMouseUp(TSimButton::Left, At(view_->Site(), button.x, button.y));
                               }},
                              {80, [&] {
                                 TcxCustomInnerListBox* list = Popup()->ListBox();
                                 const RECT tver = list->ItemRect(list->Items()->IndexOf(u"Tver"));
                                 SimulateClick(TSimButton::Left, At(list, tver.left + 4, tver.top + 4));
                               }}});
  EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Belov"}));
  EXPECT_FALSE(Popup()->HandleAllocated());
}

TEST_F(CxGridHeaderFilterButtonTest, ArrowsMoveFromTheMarkedValueAndEnterAppliesTheEntry) {
  Column(u"CITY")->DataBinding()->AddToFilter(nullptr, foEqual, Variant(String(u"Tver")), u"Tver", true);
  view_->DataController()->Filter()->SetActive(true);
  Pump();
  const POINT button = ButtonCenter(u"CITY");
  // The list opens on Tver, entry 4, so one step up is entry 3, Oslo. Enter then takes it just as
  // a click would, and the single root condition shows that it replaced Tver's.
  PressFilterButton(u"CITY", {{50, [&] { SimulateMouseUp(TSimButton::Left, At(view_->Site(), button.x, button.y)); }},
                              {80, [] { SimulateKeyPress(VK_UP); }},
                              {100, [] { SimulateKeyPress(VK_RETURN); }}});
  EXPECT_FALSE(Popup()->IsPopupShown());
  EXPECT_FALSE(Popup()->HandleAllocated());
  EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Orlova", "Abramov", "Kim"}))
      << "Oslo, above Tver";
  EXPECT_EQ(view_->DataController()->Filter()->Root()->Count(), 1);
}

TEST_F(CxGridHeaderFilterButtonTest, AClickOutsideTheListClosesItWithoutAChange) {
  const POINT button = ButtonCenter(u"CITY");
  HWND shown = nullptr;
  // A point on the form near its bottom left corner, converted to screen coordinates before the
  // list is opened.
  const POINT outside = At(form_, 20, form_->ClientHeight() - 10);
  PressFilterButton(u"CITY", {{50, [&] {
                                 shown = Popup()->Handle();
                                 SimulateMouseUp(TSimButton::Left, At(view_->Site(), button.x, button.y));
                               }},
                              {80, [&] { SimulateClick(TSimButton::Left, outside); }}});
  EXPECT_FALSE(Popup()->IsPopupShown());
  EXPECT_FALSE(IsWindow(shown));
  // Unlike (All) or a cancelled (Custom...), closing without a choice does not even activate the
  // filter.
  EXPECT_FALSE(view_->DataController()->Filter()->Active());
  EXPECT_EQ(RowTexts(u"SURNAME").size(), 5u);
  EXPECT_EQ(HeaderCell(u"CITY")->FilterButton()->State(), gcsNone);
}

// The header's filter button through the SDL back end on a virtual X server: the X server shows the
// dropped-down list and the filtered grid as the framework drew them.
TEST_F(CxGridHeaderFilterButtonTest, OnTheDesktopTheButtonsListFiltersTheRows) {
  // Outside a virtual desktop the test only starts itself again on one and returns; everything
  // below runs in that inner run.
  if (!OnVirtualDesktop()) {
    if (!VirtualDesktopInstalled()) GTEST_SKIP() << "xvfb-run is not installed";
    RunTestOnVirtualDesktop();
    return;
  }
  SetScreenSize(1024, 768);
  ASSERT_TRUE(StartDisplay(TDisplayKind::Sdl)) << LastDisplayError();
  void* window = DisplaySdlWindow();
  ASSERT_NE(window, nullptr);
  Pump();
  // Counts the pixels within a window's rectangle where the desktop image and the framework's own
  // screen disagree. The result is -1 when no image could be read, so a failed capture cannot pass
  // as zero differences.
  auto differing = [window](HWND AHandle) {
    LetDesktopSettle();
    const auto shot = ReadDesktopImage(window);
    if (!shot) return -1;
    RECT wr;
    GetWindowRect(AHandle, &wr);
    return CountPixelsDifferingFromScreen(*shot, wr);
  };
  const POINT button = ButtonCenter(u"CITY");
  int listDiffering = -1;
  int entries = 0;
  PressFilterButton(u"CITY", {{50, [&] { SimulateMouseUp(TSimButton::Left, At(view_->Site(), button.x, button.y)); }},
                              {80,
                               [&] {
                                 TcxCustomInnerListBox* list = Popup()->ListBox();
                                 entries = list->Items()->Count();
                                 // Compared while the list is down, because closing it frees the
                                 // window this handle belongs to.
                                 listDiffering = differing(Popup()->Handle());
                                 KeepCheckedScreen("dropped down");
                                 const RECT oslo = list->ItemRect(list->Items()->IndexOf(u"Oslo"));
                                 SimulateClick(TSimButton::Left, At(list, oslo.left + 4, oslo.top + 4));
                               }}});
  EXPECT_EQ(entries, 5);
  EXPECT_EQ(listDiffering, 0) << "the list's pixels on the desktop";
  EXPECT_FALSE(Popup()->HandleAllocated());
  EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Orlova", "Abramov", "Kim"}));
  // Lets the grid repaint with the filter and its bar before the whole form is compared.
  Pump();
  EXPECT_TRUE(static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->FilterViewInfo()->Visible());
  EXPECT_EQ(differing(form_->Handle()), 0) << "the filtered grid's pixels on the desktop";
  KeepCheckedScreen("filtered");
  StopDisplay();
}

// At exit the screen frees the forms still open, the list among them, before the grid's form.
TEST_F(CxGridHeaderFilterButtonTest, AListFreedByTheScreenIsLetGoByItsController) {
  // The first call makes the list and the second must hand back the same one.
  TcxGridFilterPopup* popup = Controller()->FilterPopup();
  EXPECT_EQ(Controller()->FilterPopup(), popup) << "one list per view";
  // Destroys the list from outside its controller, which has to drop its pointer by itself or be
  // left with a dangling one.
  popup->BeforeDestruction();
  delete popup;
  // This getter can answer null, so it shows whether the controller still holds the deleted list.
  EXPECT_EQ(Controller()->FilterPopupIfMade(), nullptr);
}
