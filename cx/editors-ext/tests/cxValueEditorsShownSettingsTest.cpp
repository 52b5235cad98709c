// Drawing settings of the radio group, the MRU, button, calc and currency editors given
// to a shown control: the screen shows what the same setting given before Show shows, and differs
// from the control without it.
#include <functional>
#include <vector>

#include "cx/editors-ext/cxButtonEdit.h"
#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/editors-ext/tests/cxShownSettingFixture.h"
#include "platform/forms/StdCtrls.h"

namespace {

// Reads the colours of a fixed screen area for three showings of a control: with the setting given
// before Show, with it given after Show, and with no setting at all. Two tests feed Check from
// tables, one with a single radio group and many settings, the other with several kinds of editor.
// The Make functions place the control exactly where the area lies, after a helper edit that takes
// the focus. A new case needs a setter that changes the drawing inside the area, or the first
// expectation fails.
class CxValueEditorsShownSettingsTest : public CxShownSettingTest {
 protected:
  // Before Show, after Show, and never: the first two equal, the last different.
  template <class T>
  void Check(const std::function<T*(TForm*)>& AMake, const std::function<void(T*)>& ASet, const RECT& AArea) {
    const std::vector<TColor> before = ShownWith<T>(AMake, ASet, false, AArea);
    const std::vector<TColor> after = ShownWith<T>(AMake, ASet, true, AArea);
    // The empty setter gives the baseline. Without it, a setting ignored both before and after
    // Show would yield two equal pictures and pass.
    const std::vector<TColor> without = ShownWith<T>(AMake, [](T*) {}, false, AArea);
    EXPECT_NE(before, without) << "the setting draws nothing";
    EXPECT_EQ(after, before);
  }
};

// A plain edit first in the tab order takes the focus when the form shows, so that the editors
// under test draw unfocused.
void AddFocusTaker(TForm* AForm) {
  // Its box starts at y 240, below both compared areas, which end at y 120 and y 31, so its caret
  // stays out of the comparison. The form owns it.
  auto* taker = new TEdit(AForm);
  taker->SetParent(AForm);
  taker->SetBounds(10, 240, 50, 21);
}

TcxRadioGroup* MakeGroup(TForm* AForm) {
  AddFocusTaker(AForm);
  auto* group = new TcxRadioGroup(AForm);
  group->SetParent(AForm);
  group->SetBounds(10, 10, 240, 110);
  group->SetCaption(u"пол");
  TcxRadioGroupItems* items = group->Properties()->Items();
  items->Add(u"мужской", 1);
  items->Add(u"женский", 2);
  items->Add(u"не указан", 3);
  // The second item starts selected, so the cases that choose the third one, by index 2 or by
  // value 3, move the mark.
  group->SetItemIndex(1);
  return group;
}

TEST_F(CxValueEditorsShownSettingsTest, RadioGroupSettingsGivenToTheShownGroup) {
  // The group's bounds as edges: left 10 plus width 240 gives 250, top 10 plus height 110 gives
  // 120.
  const RECT area{10, 10, 250, 120};
  const struct {
    const char* name;
    std::function<void(TcxRadioGroup*)> set;
  } cases[] = {
      {"Columns", [](TcxRadioGroup* g) { g->Properties()->SetColumns(2); }},
      {"Caption", [](TcxRadioGroup* g) { g->SetCaption(u"Пол сотрудника"); }},
      {"item caption", [](TcxRadioGroup* g) { g->Properties()->Items()->Item(0)->SetCaption(u"м"); }},
      {"item added", [](TcxRadioGroup* g) { g->Properties()->Items()->Add(u"другой", 4); }},
      {"item removed", [](TcxRadioGroup* g) { g->Properties()->Items()->Delete(2); }},
      {"ItemIndex", [](TcxRadioGroup* g) { g->SetItemIndex(2); }},
      {"edit value", [](TcxRadioGroup* g) { g->SetEditValue(3); }},
      {"colour", [](TcxRadioGroup* g) { g->Style()->SetColor(clYellow); }},
      {"font colour", [](TcxRadioGroup* g) { g->Style()->Font()->SetColor(clRed); }},
      {"border style", [](TcxRadioGroup* g) { g->Style()->SetBorderStyle(ebsThick); }},
      {"disabled", [](TcxRadioGroup* g) { g->SetEnabled(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Check<TcxRadioGroup>(MakeGroup, c.set, area);
  }
}

template <class T>
std::function<T*(TForm*)> MakeEdit(const Variant& AValue) {
  // The value is captured by copy, so the returned function can be kept and run for each of
  // Check's three showings without depending on the argument's lifetime.
  return [AValue](TForm* AForm) {
    AddFocusTaker(AForm);
    auto* edit = new T(AForm);
    edit->SetParent(AForm);
    edit->SetBounds(10, 10, 200, 21);
    // A Null leaves the edit with the value it was constructed with.
    if (!VarIsNull(AValue)) edit->SetEditValue(AValue);
    return edit;
  };
}

TEST_F(CxValueEditorsShownSettingsTest, ButtonAndTextSettingsGivenToTheShownEditors) {
  const RECT area{10, 10, 210, 31};
  const struct {
    const char* name;
    // A row holds a whole check instead of a setter because each editor type needs its own
    // instance of Check. The lambdas refer to the local area, which outlives the loop that runs
    // them.
    std::function<void()> check;
  } cases[] = {
      {"MRU ShowEllipsis",
       [&] {
         Check<TcxMRUEdit>(MakeEdit<TcxMRUEdit>(u"abc"),
                           [](TcxMRUEdit* e) { e->ActiveProperties()->SetShowEllipsis(false); }, area);
       }},
      {"button added",
       [&] {
         Check<TcxButtonEdit>(MakeEdit<TcxButtonEdit>(u"abc"),
                              [](TcxButtonEdit* e) { e->ActiveProperties()->Buttons()->Add(); }, area);
       }},
      {"button on the left",
       [&] {
         // Items(0) is used without an Add, so the edit must already have a button when the setter
         // runs.
         Check<TcxButtonEdit>(
             MakeEdit<TcxButtonEdit>(u"abc"),
             [](TcxButtonEdit* e) { e->ActiveProperties()->Buttons()->Items(0)->SetLeftAlignment(true); }, area);
       }},
      {"button width",
       [&] {
         Check<TcxButtonEdit>(MakeEdit<TcxButtonEdit>(u"abc"),
                              [](TcxButtonEdit* e) { e->ActiveProperties()->Buttons()->Items(0)->SetWidth(40); }, area);
       }},
      {"calc alignment",
       [&] {
         Check<TcxCalcEdit>(MakeEdit<TcxCalcEdit>(12.5),
                            [](TcxCalcEdit* e) { e->ActiveProperties()->Alignment()->SetHorz(taCenter); }, area);
       }},
      {"currency DisplayFormat",
       [&] {
         Check<TcxCurrencyEdit>(MakeEdit<TcxCurrencyEdit>(1234.5),
                                [](TcxCurrencyEdit* e) { e->ActiveProperties()->SetDisplayFormat(u"0.000 'kr'"); }, area);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}

}  // namespace
