// A combo freed by a handler of one of its own events, each fired by the user's input: the input
// that fired it stops there, nothing freed is touched, and the bar stays usable.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "dx/bars/dxBarCombo.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace combo_freed_from_event {

class DxBarComboFreedFromItsEventTest : public DxBarUiTest {
 protected:
  // A floating bar holding a button and, after it, a combo of two items.
  TdxBar* MakeBarWithCombo(TdxBarCombo** Combo) {
    TdxBar* bar = MakeFloatingBar(200, 300, {u"Keep"});
    *Combo = new TdxBarCombo(form);
    (*Combo)->SetCategory(0);
    (*Combo)->Items()->SetText(u"one\ntwo");
    bar->ItemLinks()->Add()->SetItem(*Combo);
    Pump();
    comboRect = ScreenRectOf(bar->ItemLinks()->Items(1));
    return bar;
  }
  // The combo is gone with its link and nothing went wrong: the bar's button still clicks once.
  void ExpectTheBarWorksWithoutTheCombo(TdxBar* Bar, const TdxBarCombo* Slot) {
    EXPECT_EQ(nullptr, Slot);
    EXPECT_EQ(1, Bar->ItemLinks()->Count());
    EXPECT_TRUE(exceptions.empty());
    int clicks = 0;
    Bar->ItemLinks()->Items(0)->Item()->OnClick = [&](TObject*) { ++clicks; };
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    ClickAt(CentreOf(ScreenRectOf(Bar->ItemLinks()->Items(0))));
    EXPECT_EQ(1, clicks);
    delete Bar->ItemLinks()->Items(0)->Item();
    Bar->SetVisible(false);
    Pump();
  }
  void ClickIntoEdit() { ClickAt(POINT{comboRect.left + 15, (comboRect.top + comboRect.bottom) / 2}); }
  RECT comboRect{};
};

// Frees the combo from inside one of its handlers; the handler's closure goes with it.
void FreeCombo(TdxBarCombo** Slot) { delete std::exchange(*Slot, nullptr); }

TEST_F(DxBarComboFreedFromItsEventTest, EachEventMayFreeItsCombo) {
  struct TRow {
    const char* name;
    std::function<void(TdxBarCombo*, TdxBarCombo**)> arm;
    std::function<void()> input;
  };
  const TRow rows[] = {
      {"drop-down", [](TdxBarCombo* C, TdxBarCombo** S) { C->OnDropDown = [S](TObject*) { FreeCombo(S); }; },
       [this] { Key(VK_F4); }},
      {"current text change", [](TdxBarCombo* C, TdxBarCombo** S) { C->OnCurChange = [S](TObject*) { FreeCombo(S); }; },
       [this] { Type(u"t"); }},
      {"key down", [](TdxBarCombo* C, TdxBarCombo** S) {
         C->OnKeyDown = [S](TObject*, WORD&, TShiftState) { FreeCombo(S); };
       },
       [this] { Key('T'); }},
      {"key press", [](TdxBarCombo* C, TdxBarCombo** S) {
         C->OnKeyPress = [S](TObject*, Char&) { FreeCombo(S); };
       },
       [this] { Type(u"t"); }},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.name);
    TdxBarCombo* combo = nullptr;
    TdxBar* bar = MakeBarWithCombo(&combo);
    combo->SetItemIndex(0);
    ClickIntoEdit();
    TdxBarCombo* slot = combo;
    row.arm(combo, &slot);
    row.input();
    Pump();
    ExpectTheBarWorksWithoutTheCombo(bar, slot);
  }
}

// Focus events: entering the edit by a click, and leaving it by Esc or by a click on another item.
TEST_F(DxBarComboFreedFromItsEventTest, FocusEventsMayFreeTheirCombo) {
  struct TRow {
    const char* name;
    bool onEnter;
    std::function<void(TdxBar*)> leave;
  };
  const TRow rows[] = {
      {"enter by a click", true, [](TdxBar*) {}},
      {"exit by Esc", false, [this](TdxBar*) { Key(VK_ESCAPE); }},
      {"exit by a click on another item",  false,
       [this](TdxBar* Bar) { ClickAt(CentreOf(ScreenRectOf(Bar->ItemLinks()->Items(0)))); }},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.name);
    TdxBarCombo* combo = nullptr;
    TdxBar* bar = MakeBarWithCombo(&combo);
    TdxBarCombo* slot = combo;
    if (row.onEnter) {
      combo->OnEnter = [&slot](TObject*) { FreeCombo(&slot); };
      ClickIntoEdit();
    } else {
      combo->OnExit = [&slot](TObject*) { FreeCombo(&slot); };
      ClickIntoEdit();
      row.leave(bar);
    }
    Pump();
    ExpectTheBarWorksWithoutTheCombo(bar, slot);
  }
}

}  // namespace combo_freed_from_event
