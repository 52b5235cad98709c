// The keys of a DB table view laid out on a shown form over thirty SQLite people, typed as the user
// types them (through the message queue into the focused site): paging, Tab, an incremental search
// with its highlight, and Ctrl+Del asking before it deletes; checked on the screen's pixels.
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Input.h"

class CxGridTableFormKeysTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    AddNumberedPeople();
    Column(u"NOSUCH")->SetVisible(false);
    // All three columns fit: a Tab never scrolls the view sideways.
    Column(u"ID")->SetWidth(40);
    Column(u"SURNAME")->SetWidth(100);
    Column(u"CITY")->SetWidth(80);
    view_->OptionsView()->SetScrollBars(ssNone);
    ShowLaidOut(360, 240);
    view_->Site()->SetFocus();
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    Pump();
  }

  TcxGridTableController* Controller() { return view_->Controller(); }
  TcxGridRowsViewInfo* Rows() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->RowsViewInfo(); }
  int FocusedRow() { return view_->DataController()->GetFocusedRowIndex(); }
  // The cell of AFieldName in the row AIndex, as laid out now.
  RECT CellBounds(int ARow, const char16_t* AFieldName) {
    auto* row = static_cast<TcxCustomGridRowViewInfo*>(Rows()->Items(ARow - Controller()->TopRecordIndex()));
    return row->GetBoundsForItem(Column(AFieldName));
  }
  int Count(const RECT& R, TColor AColor) {
    int n = 0;
    for (int y = R.top; y < R.bottom; ++y)
      for (int x = R.left; x < R.right; ++x) n += ScreenPixel(view_->Site(), x, y) == ColorToRGB(AColor);
    return n;
  }
};

TEST_F(CxGridTableFormKeysTest, PageDownPageUpAndTabMoveTheFocusShownOnTheRows) {
  const int page = Rows()->VisibleCount();
  ASSERT_GE(page, 4);
  ASSERT_LT(2 * page, 30);
  view_->OptionsBehavior()->SetFocusCellOnTab(true);
  struct Step {
    UINT key, modifiers;
    int focused, top;
    const char16_t* item;
  };
  // Bits of the modifiers: 1 Shift.
  for (const Step& s : {Step{VK_NEXT, 0, page - 1, 0, u"SURNAME"}, Step{VK_NEXT, 0, 2 * page - 2, page - 1, u"SURNAME"},
                        Step{VK_TAB, 0, 2 * page - 2, page - 1, u"CITY"}, Step{VK_PRIOR, 0, page - 1, page - 1, u"CITY"},
                        Step{VK_TAB, 1, page - 1, page - 1, u"SURNAME"}, Step{VK_PRIOR, 0, 0, 0, u"SURNAME"}}) {
    Key(s.key, s.modifiers);
    Pump();
    EXPECT_EQ(FocusedRow(), s.focused) << "key " << s.key;
    EXPECT_EQ(Controller()->TopRecordIndex(), s.top) << "key " << s.key;
    EXPECT_EQ(Controller()->FocusedItem(), Column(s.item)) << "key " << s.key;
    // The focused record is drawn selected; the other shown rows are not.
    const RECT id = CellBounds(s.focused, u"ID");
    EXPECT_GT(Count(RECT{id.left + 1, id.top + 1, id.right - 1, id.bottom - 1}, clHighlight), 0) << "key " << s.key;
    const int other = s.focused == s.top ? s.top + 1 : s.top;
    EXPECT_EQ(Count(CellBounds(other, u"ID"), clHighlight), 0) << "key " << s.key;
  }
  EXPECT_TRUE(KeepCheckedScreen());
}

TEST_F(CxGridTableFormKeysTest, AnIncrementalSearchTypedIntoTheSiteHighlightsTheTypedPart) {
  auto* repository = new TcxStyleRepository(form_);
  auto* style = static_cast<TcxStyle*>(repository->CreateStyleWithOwner(TcxStyle::StaticClass(), form_));
  style->SetColor(clYellow);
  view_->Styles()->SetIncSearch(style);
  view_->OptionsBehavior()->SetIncSearch(true);
  SimulateText(u"person2");
  Pump();
  ASSERT_EQ(FocusedRow(), 19) << "Person20";
  EXPECT_EQ(Controller()->IncSearchingText(), u"person2");
  EXPECT_GE(Controller()->TopRecordIndex() + Rows()->VisibleCount(), 20) << "the found record is brought into view";
  const RECT found = CellBounds(19, u"SURNAME");
  EXPECT_GT(Count(found, clYellow), 7 * 8) << "seven typed characters on the style's colour";
  EXPECT_TRUE(KeepCheckedScreen());
  Key(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(Controller()->IsIncSearching());
  EXPECT_EQ(Count(CellBounds(19, u"SURNAME"), clYellow), 0) << "Esc ends the search and its highlight";
}

TEST_F(CxGridTableFormKeysTest, CtrlDelAsksDeleteRecordAndOnlyOkDeletesFromTheDatabase) {
  std::vector<std::string> asked;
  int answer = IDCANCEL;
  SetMessageBoxHook([&](const String& AText, const String&, UINT) {
    asked.push_back(StringToUtf8(AText));
    return answer;
  });
  TScopeExit unhook([] { SetMessageBoxHook(nullptr); });
  Key(VK_DOWN);
  // Bits of the modifiers: 2 Ctrl.
  Key(VK_DELETE, 2);
  EXPECT_EQ(asked, std::vector<std::string>{"Delete record?"});
  EXPECT_EQ(view_->ViewData()->RecordCount(), 30) << "a cancelled question changes nothing";
  EXPECT_EQ(FocusedRow(), 1);
  answer = IDOK;
  Key(VK_DELETE, 2);
  Pump();
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(view_->ViewData()->RecordCount(), 29);
  EXPECT_EQ(RowTexts(u"SURNAME").at(1), "Abramov");
  people_->Close();
  people_->Open();
  EXPECT_EQ(people_->RecordCount(), 29) << "the database lost Belov's row";
  EXPECT_TRUE(KeepCheckedScreen());
}
