// The keys that open a drop-down (Alt+Down, Alt+Up, F4) in the card and in the filter window, each
// key event handled before the next arrives and Alt held long enough to repeat, as a user types
// them: the list opens, and the menu bar
// stays as it was, so that Down and Enter pick from the list instead of running the first menu item
// ("Закрыть" of the card, "Установить" of the filter window).
#include <functional>

#include "app/FilterForm.h"
#include "app/TrenvikForm.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/FilterWindowFixture.h"
#include "app/tests/CxLookupProbe.h"
#include "dx/editors/dxDropDownEdit.h"
#include "platform/forms/MenuLoop.h"
#include "platform/forms/testing/IdleStep.h"
#include "platform/win/Input.h"

namespace {

struct TDropKey {
  const char* Name;
  UINT Key;
  bool WithAlt;
};

constexpr TDropKey kDropKeys[] = {{"Alt+Down", VK_DOWN, true}, {"Alt+Up", VK_UP, true}, {"F4", VK_F4, false}};

class DropDownKeysTest : public FilterWindowTest {
 protected:
  static void HandleAll() {
    Settle();
    RunUntilIdle();
  }
  // The key pressed and released, every key event handled before the next one comes.
  static void TypeSlowly(const TDropKey& K) {
    if (K.WithAlt) {
      SimulateKeyDown(VK_MENU);
      HandleAll();
    }
    SimulateKeyDown(K.Key);
    HandleAll();
    SimulateKeyUp(K.Key);
    HandleAll();
    if (K.WithAlt) {
      // Alt held a moment longer repeats, as a held key does, before it is let go.
      SimulateKeyDown(VK_MENU);
      HandleAll();
      SimulateKeyUp(VK_MENU);
      HandleAll();
    }
  }
  // Opens the drop-down of the focused control with K, then picks the next entry with Down and
  // Enter typed ahead: the menu bar, had it taken the keyboard, would run its first item with them.
  // Returns whether the list was open after K and no menu loop ran.
  static bool DropAndPick(const TDropKey& K, const std::function<bool()>& Dropped) {
    TypeSlowly(K);
    const bool dropped = Dropped() && !MenuLoopActive();
    SimulateKeyPress(VK_DOWN);
    SimulateKeyPress(VK_RETURN);
    HandleAll();
    return dropped;
  }
};

TEST_F(DropDownKeysTest, TheCardsDropDownsOpenAndTakeTheNextKeys) {
  StartShowingList(10);
  for (const TDropKey& key : kDropKeys) {
    SCOPED_TRACE(key.Name);
    bool dropped = false, stillShown = false;
    std::string before, after;
    WhenModal<TTrenvikForm>([&](TTrenvikForm* F) {
      RunUntilIdle();
      F->PeopleEdit->Execute();
      HandleAll();
      TdxDBInspector* inspector = F->dxDBInspector2;
      TdxInspectorRow* row = inspector->FindRowByName(u"dxDBInspector2MKATNAME");
      ASSERT_NE(row, nullptr);
      const RECT r = inspector->GetNodeRect(row->Node());
      ClickAt(inspector, inspector->DividerPos() + 10, (r.top + r.bottom) / 2);
      HandleAll();
      before = Text(DataModule2->O_PEOPLE->FieldByName(u"MKATNAME")->AsString());
      dropped = DropAndPick(key, [&] {
        auto* editor = dynamic_cast<TdxInplaceDropDownEdit*>(inspector->InplaceEditor());
        return editor && editor->IsDroppedDown();
      });
      after = Text(DataModule2->O_PEOPLE->FieldByName(u"MKATNAME")->AsString());
      stillShown = F->Visible() && F->ModalResult() == mrNone;
      DataModule2->O_PEOPLE->Cancel();
      F->ACloseEduForm->Execute();
    });
    MainForm->AViewEdu->Execute();
    HandleAll();
    EXPECT_TRUE(dropped) << "the category's list opened, and the menu bar was left alone";
    EXPECT_TRUE(stillShown) << "the card stays open";
    EXPECT_NE(after, before) << "Down and Enter picked another category from the list";
  }
}

TEST_F(DropDownKeysTest, TheFilterWindowsDropDownsOpenAndTakeTheNextKeys) {
  StartWithFilterWindow(10);
  struct TCase {
    const char* Name;
    std::function<TWinControl*(TFilterForm*)> Control;
    std::function<bool(TFilterForm*)> Dropped;
    std::function<std::string(TFilterForm*)> Value;
  };
  const TCase cases[] = {
      {"comparison", [](TFilterForm* F) -> TWinControl* { return F->ComboBoxEx1; },
       [](TFilterForm* F) { return F->ComboBoxEx1->DroppedDown(); },
       [](TFilterForm* F) { return std::to_string(F->ComboBoxEx1->ItemIndex()); }},
      {"category", [](TFilterForm* F) { return CxLookupProbe::AsControl(F->cxExtLookupComboBox1); },
       [](TFilterForm* F) { return CxLookupProbe::LookupDroppedDown(F->cxExtLookupComboBox1); },
       [](TFilterForm* F) { return Text(CxLookupProbe::LookupText(F->cxExtLookupComboBox1)); }},
  };
  for (const TCase& c : cases)
    for (const TDropKey& key : kDropKeys) {
      SCOPED_TRACE(std::string(c.Name) + " " + key.Name);
      bool dropped = false, stillShown = false;
      std::string before, after;
      WhenModal<TFilterForm>([&](TFilterForm* F) {
        HandleAll();
        // The registration and training bands ticked: their boxes take the focus.
        for (auto* band : {F->dxCheckEdit2, F->dxCheckEdit3}) {
          ClickAt(band, 6, band->Height() / 2);
          HandleAll();
        }
        TWinControl* control = c.Control(F);
        control->SetFocus();
        HandleAll();
        before = c.Value(F);
        dropped = DropAndPick(key, [&] { return c.Dropped(F); });
        after = c.Value(F);
        stillShown = F->Visible() && F->ModalResult() == mrNone;
        F->ACancelFilter->Execute();
      });
      MainForm->ASetFilter->Execute();
      HandleAll();
      EXPECT_TRUE(dropped) << "the list opened, and the menu bar was left alone";
      EXPECT_TRUE(stillShown) << "the window stays open";
      EXPECT_NE(after, before) << "Down and Enter picked from the list";
      EXPECT_EQ(FilterForm->FilterSet, 0) << "no filter was set";
    }
}

}  // namespace
