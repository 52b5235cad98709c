// The column filter drop-down as the user meets it on a shown grid: opened by a click on the
// header's filter button, where it stands and how big it is on the screen, what it draws, and what
// keys and the mouse do in it. Every script ends by closing a list still open, so no test can hang.
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cx/grid/cxFilterDialog.h"
#include "cx/grid/cxGridFilterPopup.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/classes/FormResources.h"
#include "platform/gdi/Font.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ScopeExit.h"

namespace {

using CxFilterPopupOnScreenScript = std::vector<std::pair<int, std::function<void()>>>;

// Text measured in a font as the list measures it.
SIZE CxFilterPopupOnScreenTextExtent(TFont* AFont, const String& AText) {
  TBitmap bitmap;
  bitmap.SetSize(8, 8);
  bitmap.Canvas()->Font()->Assign(AFont);
  return SIZE{bitmap.Canvas()->TextWidth(AText), bitmap.Canvas()->TextHeight(AText)};
}

}  // namespace

class CxGridFilterPopupOnScreenTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    SetFixedTestFontForAllFaces(true);
    CxGridDBTableViewTest::SetUp();
  }
  void TearDown() override {
    CxGridDBTableViewTest::TearDown();
    SetFixedTestFontForAllFaces(false);
  }

  // People "Name01" .. "NameNN" in "Town01" .. "TownNN" after the fixture's five.
  void AddPeople(int ACount) {
    people_->Close();
    for (int i = 1; i <= ACount; ++i) {
      const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
      connection_->DbConnection().ExecuteScript(Utf8ToString("INSERT INTO PEOPLE VALUES (" + std::to_string(100 + i) +
                                                             ", 'Name" + n + "', 'Town" + n + "');"));
    }
    people_->Open();
  }

  // The people's columns 60, 100 and 120 wide in a grid of 300 x 240 on the form.
  void ShowGrid() { ShowPlainRows(60, 100, 120, 300, 240); }

  TcxGridFilterPopup* Popup() { return view_->Controller()->FilterPopupIfMade(); }
  TcxCustomInnerListBox* List() { return Popup()->ListBox(); }
  bool ListShown() { return Popup() && Popup()->IsPopupShown(); }
  TcxGridColumnHeaderViewInfo* Header(const char16_t* AField) {
    auto* info = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo());
    return info->HeaderViewInfo()->Items(Column(AField)->VisibleIndex());
  }
  RECT ScreenRect(const RECT& ASiteRect) {
    const POINT tl = At(view_->Site(), ASiteRect.left, ASiteRect.top);
    return RECT{tl.x, tl.y, tl.x + ASiteRect.right - ASiteRect.left, tl.y + ASiteRect.bottom - ASiteRect.top};
  }
  RECT PopupScreenRect() {
    RECT r{};
    GetWindowRect(Popup()->Handle(), &r);
    return r;
  }
  // A pixel of the screen at (X, Y) of the list's window, its frame included.
  TColor PopupPixel(int X, int Y) {
    const RECT r = PopupScreenRect();
    HDC dc = GetDC(nullptr);
    const COLORREF color = GetPixel(dc, r.left + X, r.top + Y);
    ReleaseDC(nullptr, dc);
    return static_cast<TColor>(color);
  }
  // The middle of entry AIndex of the open list, on the screen.
  POINT EntryPoint(int AIndex) {
    const RECT r = List()->ItemRect(AIndex);
    return At(List(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  TcxDataFilterCriteria* Filter() { return view_->DataController()->Filter(); }
  void FilterCity(const char16_t* ACity) {
    Filter()->AddItem(nullptr, Column(u"CITY"), foEqual, Variant(String(ACity)), ACity);
    Filter()->SetActive(true);
    Pump();
  }

  // A user's click on the column's filter button (press and release), then AScript while the list
  // is open (times from the press, in milliseconds of the virtual clock). A list still open after
  // the script is a failure, and is closed.
  void ClickFilterButtonAndRun(const char16_t* AField, CxFilterPopupOnScreenScript AScript) {
    const RECT b = ScreenRect(Header(AField)->FilterButton()->Bounds);
    const POINT p{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    AScript.insert(AScript.begin(), {10, [p] { SimulateMouseUp(TSimButton::Left, p); }});
    AScript.push_back({2000, [this] {
                         if (!ListShown()) return;
                         ADD_FAILURE() << "the list was still open at the end of the script";
                         Popup()->ClosePopup();
                       }});
    ScriptModalLoop(std::move(AScript));
    SimulateMouseMove(p);
    SimulateMouseDown(TSimButton::Left, p);
    for (int i = 0; i < 2000 && !script_.empty(); ++i) Pump();
    EndScript();
    Pump();
  }
};

// Where the list stands and how big it is, from its entries, the view's DropDownWidth and
// MaxDropDownCount, the texts the application gives, and the column header's width.
TEST_F(CxGridFilterPopupOnScreenTest, TheListIsSizedByItsEntriesAndOptionsAndOpensUnderTheButton) {
  AddPeople(20);
  const String longCity = u"Town07, far in the north";
  struct Case {
    const char* name;
    const char16_t* field;
    int dropDownWidth;
    int maxDropDownCount;
    bool longDisplayText;
    bool addsLongEntry;  // the application adds an entry of its own
    int entries;         // "(All)", "(Custom...)" and the distinct values
    String widestText;   // the widest entry text when the width follows the texts
  } cases[] = {
      {"twenty-five surnames, defaults", u"SURNAME", 0, 15, false, false, 27, u"(Custom...)"},
      {"no limit", u"SURNAME", 0, 0, false, false, 27, u"(Custom...)"},
      {"limit above the entries", u"CITY", 0, 100, false, false, 25, u"(Custom...)"},
      {"a small limit", u"CITY", 0, 5, false, false, 25, u"(Custom...)"},
      {"a fixed width", u"SURNAME", 200, 15, false, false, 27, {}},
      {"a width below the header's", u"CITY", 30, 15, false, false, 25, {}},
      {"a long display text from the application", u"CITY", 0, 15, true, false, 25, longCity},
      {"a long entry of the application's own", u"CITY", 0, 100, false, true, 26, longCity},
  };
  ShowGrid();
  bool longTexts = false;
  Column(u"CITY")->OnGetFilterDisplayText = [&](TcxCustomGridTableItem*, const Variant&, String& AText) {
    if (longTexts && AText == u"Town07") AText = longCity;
  };
  bool addEntry = false;
  Column(u"CITY")->OnGetFilterValues = [&](TcxCustomGridTableItem*, TcxDataFilterValueList* AValueList) {
    if (addEntry) AValueList->Add(fviUser, Variant(7), longCity, false);
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    longTexts = c.longDisplayText;
    addEntry = c.addsLongEntry;
    view_->Filtering()->SetDropDownWidth(c.dropDownWidth);
    view_->Filtering()->SetMaxDropDownCount(c.maxDropDownCount);
    const RECT header = ScreenRect(Header(c.field)->Bounds);
    const RECT button = ScreenRect(Header(c.field)->FilterButton()->Bounds);
    ClickFilterButtonAndRun(c.field, {{40, [&] {
                                         ASSERT_TRUE(ListShown());
                                         TcxCustomInnerListBox* list = List();
                                         EXPECT_EQ(list->Items()->Count(), c.entries);
                                         const int itemHeight = CxFilterPopupOnScreenTextExtent(list->Font(), u"Qq").cy;
                                         EXPECT_EQ(list->ItemHeight(), itemHeight);
                                         const int rows = c.maxDropDownCount == 0 ? c.entries
                                                                                  : std::min(c.entries, c.maxDropDownCount);
                                         const bool scrolls = rows < c.entries;
                                         EXPECT_EQ(list->ClientHeight(), rows * itemHeight);
                                         EXPECT_EQ(list->VScrollBar() && list->VScrollBar()->Visible(), scrolls);
                                         const int scrollBar = scrolls ? GetSystemMetrics(SM_CXVSCROLL) : 0;
                                         int content = c.dropDownWidth != 0
                                                           ? c.dropDownWidth
                                                           : CxFilterPopupOnScreenTextExtent(list->Font(), c.widestText).cx + 4;
                                         content += scrollBar;
                                         const int borders = Popup()->GetHorzBordersWidth();
                                         EXPECT_EQ(borders, 2) << "a one-pixel frame";
                                         const int headerWidth = header.right - header.left;
                                         const int expectedWidth = std::max(content + borders, headerWidth);
                                         const RECT shown = PopupScreenRect();
                                         EXPECT_EQ(shown.right - shown.left, expectedWidth);
                                         EXPECT_EQ(shown.bottom - shown.top, rows * itemHeight + 2);
                                         EXPECT_EQ(shown.right, header.right) << "right edges meet";
                                         EXPECT_EQ(shown.top, button.bottom) << "under the button";
                                       }},
                                      {200, [&] {
                                         ASSERT_TRUE(ListShown());
                                         const RECT shown = PopupScreenRect();
                                         // The frame and the first entry's text on the screen.
                                         const TColor frame = ColorToRGB(Popup()->FrameColor());
                                         EXPECT_EQ(PopupPixel(0, 0), frame);
                                         EXPECT_EQ(PopupPixel(shown.right - shown.left - 1,
                                                               shown.bottom - shown.top - 1),
                                                   frame);
                                         const TColor fill = PopupPixel(2, 1 + 8);
                                         EXPECT_NE(PopupPixel(1 + 2 + 1, 1 + 2), fill)
                                             << "\"(All)\" inked 2 pixels from the left, at the top";
                                         EXPECT_EQ(PopupPixel(1 + 2 + 1, 1 + 1), fill);
                                         KeepCheckedScreen(c.name);
                                         SimulateKeyPress(VK_ESCAPE);
                                       }}});
    EXPECT_FALSE(ListShown());
  }
  EXPECT_FALSE(Filter()->Active());
  EXPECT_EQ(Filter()->Root()->Count(), 0);
}

// Near the screen's edges the list stays on the screen: above the button when there is no room
// below, moved right when its right-aligned left edge would leave the screen.
TEST_F(CxGridFilterPopupOnScreenTest, NearTheScreensEdgesTheListStaysOnTheScreen) {
  AddPeople(40);
  struct Case {
    const char* name;
    int formLeft, formTop;
    int dropDownWidth;
    bool above;
    bool atScreenLeft;
  } cases[] = {
      {"room below", 100, 100, 0, false, false},
      {"bottom of the screen", 100, 768 - 280, 0, true, false},
      {"wider than the room left of the header's right edge", 0, 100, 250, false, true},
  };
  ShowGrid();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form_->SetBounds(c.formLeft, c.formTop, 400, 300);
    view_->Filtering()->SetDropDownWidth(c.dropDownWidth);
    Pump();
    const RECT header = ScreenRect(Header(u"ID")->Bounds);
    const RECT button = ScreenRect(Header(u"ID")->FilterButton()->Bounds);
    ClickFilterButtonAndRun(u"ID", {{40, [&] {
                                      ASSERT_TRUE(ListShown());
                                      const RECT shown = PopupScreenRect();
                                      EXPECT_GE(shown.left, 0);
                                      EXPECT_LE(shown.bottom, 768);
                                      if (c.above)
                                        EXPECT_EQ(shown.bottom, button.top);
                                      else
                                        EXPECT_EQ(shown.top, button.bottom);
                                      if (c.atScreenLeft)
                                        EXPECT_LE(shown.left, header.left);
                                      else
                                        EXPECT_EQ(shown.right, header.right);
                                      KeepCheckedScreen(c.name);
                                      SimulateKeyPress(VK_ESCAPE);
                                    }}});
    EXPECT_FALSE(ListShown());
  }
}

// Keys in the open list: the arrows move the marked entry, Enter applies it, Esc closes and keeps
// the filter. The towns' entries: "(All)", "(Custom...)", "Omsk", "Oslo", "Tver"; "Oslo" is marked.
TEST_F(CxGridFilterPopupOnScreenTest, ArrowsMoveTheMarkEnterAppliesItEscapeKeepsTheFilter) {
  struct Case {
    const char* name;
    std::vector<UINT> keys;
    int markedBeforeLastKey;
    std::vector<std::string> cities;  // the rows' towns afterwards
  } cases[] = {
      {"down, enter", {VK_DOWN, VK_RETURN}, 4, {"Tver"}},
      {"up, enter", {VK_UP, VK_RETURN}, 2, {"Omsk"}},
      {"down, escape", {VK_DOWN, VK_ESCAPE}, 4, {"Oslo", "Oslo", "Oslo"}},
      {"home, enter", {VK_HOME, VK_RETURN}, 0, {"Oslo", "Tver", "Oslo", "Omsk", "Oslo"}},
  };
  ShowGrid();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Filter()->Clear();
    FilterCity(u"Oslo");
    ClickFilterButtonAndRun(u"CITY", {{40, [&] {
                                         ASSERT_TRUE(ListShown());
                                         EXPECT_EQ(List()->ItemIndex(), 3) << "the current condition's entry";
                                         for (size_t k = 0; k + 1 < c.keys.size(); ++k) SimulateKeyPress(c.keys[k]);
                                       }},
                                      {80, [&] {
                                         ASSERT_TRUE(ListShown());
                                         EXPECT_EQ(List()->ItemIndex(), c.markedBeforeLastKey);
                                         SimulateKeyPress(c.keys.back());
                                       }},
                                      {120, [&] { EXPECT_FALSE(ListShown()); }}});
    EXPECT_EQ(RowTexts(u"CITY"), c.cities);
  }
}

// Enter on "(Custom...)" closes the list first, then runs the custom filter dialog for the column;
// cancelling it keeps the column's condition.
TEST_F(CxGridFilterPopupOnScreenTest, EnterOnCustomClosesTheListThenRunsTheCustomDialog) {
  // The dialog reads its form from the resource folder's "forms".
  SetResourceDirectory(IncludeTrailingPathDelimiter(ResourceDirectory()) + u"forms");
  TScopeExit resources([] { SetResourceDirectory(String()); });
  ShowGrid();
  FilterCity(u"Oslo");
  bool dialogShown = false;
  bool listClosedFirst = false;
  // Cancels the dialog once it shows; tried again later, so the test cannot hang on it.
  const auto cancelDialog = [&] {
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* dialog = dynamic_cast<TcxFilterDialog*>(Screen->Forms(i)); dialog && dialog->Visible()) {
        if (!dialogShown) listClosedFirst = !ListShown();
        dialogShown = true;
        SimulateKeyPress(VK_ESCAPE);
      }
  };
  ClickFilterButtonAndRun(u"CITY", {{40, [&] {
                                       ASSERT_TRUE(ListShown());
                                       SimulateKeyPress(VK_UP);
                                       SimulateKeyPress(VK_UP);
                                     }},
                                    {80, [&] {
                                       EXPECT_EQ(List()->ItemIndex(), 1);
                                       SimulateKeyPress(VK_RETURN);
                                     }},
                                    {200, cancelDialog},
                                    {600, cancelDialog},
                                    {1200, cancelDialog},
                                    {1900, cancelDialog}});
  EXPECT_TRUE(listClosedFirst) << "the list closes before the dialog runs";
  EXPECT_TRUE(dialogShown) << "the custom filter dialog shows";
  EXPECT_EQ(RowTexts(u"CITY"), (std::vector<std::string>{"Oslo", "Oslo", "Oslo"})) << "cancelled: kept";
}

// The mouse: moving marks the entry under the pointer, and it is drawn marked; a release on an
// entry applies it; a click elsewhere, or a press in the list released outside it, only closes.
TEST_F(CxGridFilterPopupOnScreenTest, TheMouseMarksAndAppliesEntriesAndAClickElsewhereOnlyCloses) {
  ShowGrid();
  // Hot tracking, drawn: entry 2 ("Omsk") marked under the pointer, entry 4 not.
  ClickFilterButtonAndRun(u"CITY", {{40, [&] {
                                       ASSERT_TRUE(ListShown());
                                       EXPECT_EQ(List()->ItemIndex(), -1) << "no condition: nothing marked";
                                       SimulateMouseMove(EntryPoint(4));
                                       SimulateMouseMove(EntryPoint(2));
                                     }},
                                    {80, [&] {
                                       EXPECT_EQ(List()->ItemIndex(), 2);
                                       const int h = List()->ItemHeight();
                                       const TColor plain = ScreenPixel(List(), 1, 4 * h + h / 2);
                                       EXPECT_NE(ScreenPixel(List(), 1, 2 * h + h / 2), plain) << "the marked entry's fill";
                                       KeepCheckedScreen("hot");
                                       SimulateClick(TSimButton::Left, EntryPoint(2));
                                     }},
                                    {120, [&] { EXPECT_FALSE(ListShown()); }}});
  Pump();
  EXPECT_EQ(RowTexts(u"CITY"), (std::vector<std::string>{"Omsk"})) << "the clicked entry applies";

  struct Case {
    const char* name;
    std::function<void()> gesture;
  } cases[] = {
      {"a click on the form outside the grid", [&] { SimulateClick(TSimButton::Left, At(form_, form_->ClientWidth() - 4, form_->ClientHeight() - 4)); }},
      {"a click on a data row of the grid", [&] { SimulateClick(TSimButton::Left, At(view_->Site(), 20, view_->Site()->ClientHeight() - 12)); }},
      {"a click on another column's header",
       [&] {
         const RECT id = Header(u"ID")->Bounds;
         SimulateClick(TSimButton::Left, At(view_->Site(), id.left + 5, (id.top + id.bottom) / 2));
       }},
      {"a press on an entry released below the list",
       [&] {
         SimulateMouseDown(TSimButton::Left, EntryPoint(3));
         const RECT shown = PopupScreenRect();
         SimulateMouseMove(POINT{shown.left + 5, shown.bottom + 20});
         SimulateMouseUp(TSimButton::Left, POINT{shown.left + 5, shown.bottom + 20});
       }},
  };
  // The filter button's pixels, the pointer away from it.
  const auto buttonPixels = [&] { return ScreenPixels(view_->Site(), Header(u"CITY")->FilterButton()->Bounds); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoveTo(form_, form_->ClientWidth() - 4, form_->ClientHeight() - 4);
    const std::vector<TColor> normal = buttonPixels();
    ClickFilterButtonAndRun(u"CITY", {{40, [&] {
                                         ASSERT_TRUE(ListShown());
                                         EXPECT_EQ(List()->ItemIndex(), 2) << "the current condition's entry";
                                       }},
                                      {150, [&] {
                                         EXPECT_NE(buttonPixels(), normal) << "pressed while the list shows";
                                         c.gesture();
                                       }},
                                      {250, [&] { EXPECT_FALSE(ListShown()); }}});
    MoveTo(form_, form_->ClientWidth() - 4, form_->ClientHeight() - 4);
    EXPECT_EQ(RowTexts(u"CITY"), (std::vector<std::string>{"Omsk"})) << "the filter is unchanged";
    EXPECT_EQ(buttonPixels(), normal) << "the button is drawn normal again";
  }
}
