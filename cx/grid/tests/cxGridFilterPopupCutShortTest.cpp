// The column filter list cut short and typed into: characters typed while it is open stay out of the
// grid's incremental search, and the list closes without taking its marked entry when its form is
// hidden, another window becomes active or the grid is freed under it (the view, the form's, lives on).
#include "cx/grid/tests/cxGridHeaderFilterButtonTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace {

class CxGridFilterPopupCutShortTest : public CxGridHeaderFilterButtonTest {
 protected:
  // Opens CITY's list, marks "Oslo" with the pointer, then runs AThen inside the list's loop (and
  // AAfter a little later).
  void OpenAndMarkOslo(
      std::function<void()> AThen, std::function<void()> AAfter = [] {}) {
    const POINT button = ButtonCenter(u"CITY");
    PressFilterButton(
        u"CITY",
        {{50, [this, button] { SimulateMouseUp(TSimButton::Left, At(view_->Site(), button.x, button.y)); }},
         {80,
          [this] {
            TcxCustomInnerListBox* list = Popup()->ListBox();
            const RECT oslo = list->ItemRect(list->Items()->IndexOf(u"Oslo"));
            SimulateMouseMove(At(list, oslo.left + 4, oslo.top + 4));
          }},
         {120, [this] { marked_ = MarkedEntry(); }},
         {130, std::move(AThen)},
         {160, std::move(AAfter)}});
  }
  std::string MarkedEntry() {
    TcxCustomInnerListBox* list = Popup()->ListBox();
    return list->ItemIndex() < 0 ? std::string() : StringToUtf8(list->Items()->Strings(list->ItemIndex()));
  }
  std::vector<std::string> AllFive() { return {"Orlova", "Belov", "Abramov", "Zotov", "Kim"}; }

  std::string marked_;
};

TEST_F(CxGridFilterPopupCutShortTest, TypedCharactersStayInTheOpenListAndOutOfTheGridsSearch) {
  view_->OptionsBehavior()->SetIncSearch(true);
  bool stillShown = false;
  OpenAndMarkOslo(
      [] {
        SimulateText(String(kTypedEmoji) + kTypedEWithDiaeresis + u"\u0436K");
        SimulateKeyPress(VK_BACK);
      },
      [&] {
        stillShown = Popup()->IsPopupShown();
        SimulateKeyPress(VK_ESCAPE);
      });
  EXPECT_EQ(marked_, "Oslo");
  EXPECT_TRUE(stillShown) << "typed characters neither close the list nor apply an entry";
  EXPECT_FALSE(Popup()->IsPopupShown());
  EXPECT_FALSE(Controller()->IsIncSearching()) << "the grid's search got none of them";
  EXPECT_EQ(RowTexts(u"SURNAME"), AllFive());
}

TEST_F(CxGridFilterPopupCutShortTest, TheListClosesWithoutItsMarkedEntryWhenTheGestureIsCutShort) {
  TForm* other = MakeForm(600, 400, 200, 120);
  const struct {
    const char* name;
    std::function<void()> cut;
  } cases[] = {
      {"its form hidden", [this] { form_->Hide(); }},
      {"another form activated", [other] { other->Show(); }},
      {"the grid hidden", [this] { grid_->SetVisible(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    marked_.clear();
    OpenAndMarkOslo(c.cut);
    EXPECT_EQ(marked_, "Oslo");
    EXPECT_FALSE(Popup()->IsPopupShown());
    EXPECT_EQ(RowTexts(u"SURNAME"), AllFive()) << "the marked entry is not applied";
    EXPECT_TRUE(view_->DataController()->Filter()->IsEmpty());
    other->Hide();
    grid_->SetVisible(true);
    form_->Show();
    Pump();
  }
}

TEST_F(CxGridFilterPopupCutShortTest, AGridFreedUnderItsOpenListTakesTheListAlong) {
  OpenAndMarkOslo([this] {
    delete grid_;
    grid_ = nullptr;
  });
  EXPECT_EQ(marked_, "Oslo");
  EXPECT_FALSE(Popup()->IsPopupShown()) << "the view outlives its grid, its list does not stay up";
  EXPECT_TRUE(view_->DataController()->Filter()->IsEmpty());
}

}  // namespace
