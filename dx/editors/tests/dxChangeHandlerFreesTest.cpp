// A change handler may free the editor it hears from, or the whole form, in the middle of the
// user's key: nothing of the editor is touched afterwards.

#include <functional>
#include <string>

#include "dx/editors/dxCalculator.h"
#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxCurrencyEdit.h"
#include "dx/editors/dxImageEdit.h"
#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/dxPickEdit.h"
#include "dx/editors/dxSpinEdit.h"
#include "dx/editors/dxTextEdit.h"
#include "dx/editors/dxTimeEdit.h"
#include "dxEditorsTestSupport.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Clipboard.h"

namespace change_handler_frees {

// One way a user's key changes an editor. Make builds the editor for a given owner but neither
// parents nor shows it; Act sends the input to whatever has the focus, so the editor must be
// focused first.
struct TFreeCase {
  const char* Name;
  std::function<TdxInplaceEdit*(TComponent*)> Make;
  std::function<void()> Act;  // the user's key
};

// Builds the factory for one editor class. SetUp is captured by value because the factory outlives
// this call, and it runs straight after construction, before the editor has a parent. Without a
// SetUp the editor keeps its defaults.
template <class TEdit>
std::function<TdxInplaceEdit*(TComponent*)> Maker(std::function<void(TEdit*)> SetUp = nullptr) {
  return [SetUp](TComponent* Owner) {
    auto* e = new TEdit(Owner);
    if (SetUp) SetUp(e);
    return static_cast<TdxInplaceEdit*>(e);
  };
}

// The messages are processed before returning, so that a following step in the same Act finds this
// input already handled.
void TypeDigit() {
  SimulateText(u"1");
  Application->ProcessMessages();
}
void PressKey(UINT Vk, UINT Modifiers = 0) {
  SimulateKeyPress(Vk, Modifiers);
  Application->ProcessMessages();
}

// The list is static because TFreeParam keeps pointers to its elements: it must stay in place,
// unchanged, for as long as the tests run.
const std::vector<TFreeCase>& FreeCases() {
  static const std::vector<TFreeCase> cases = {
      {"text typed", Maker<TdxInplaceTextEdit>(), TypeDigit},
      {"text pasted", Maker<TdxInplaceTextEdit>(), [] { PressKey('V', 2); }},
      {"masked typed", Maker<TdxInplaceMaskEdit>([](auto* e) { e->SetEditMask(u"000;0;_"); }), TypeDigit},
      {"masked Backspace",
       Maker<TdxInplaceMaskEdit>([](auto* e) {
         e->SetEditMask(u"000;0;_");
         e->SetText(u"123");
       }),
       [] { PressKey(VK_END), PressKey(VK_BACK); }},
      {"spin Up", Maker<TdxInplaceSpinEdit>([](auto* e) { e->SetText(u"5"); }), [] { PressKey(VK_UP); }},
      {"spin typed", Maker<TdxInplaceSpinEdit>(), TypeDigit},
      {"time Up", Maker<TdxInplaceTimeEdit>(), [] { PressKey(VK_UP); }},
      {"currency typed", Maker<TdxInplaceCurrencyEdit>(), TypeDigit},
      {"check Space", Maker<TdxInplaceCheckEdit>(), [] { PressKey(VK_SPACE); }},
      {"calculator key",
       Maker<TdxInplaceCalcEdit>(),
       [] {
         // F4 comes before the digit here; the next case types the same digit without it.
         PressKey(VK_F4);
         TypeDigit();
       }},
      {"calculator closed typed", Maker<TdxInplaceCalcEdit>(), TypeDigit},
      {"image letter",
       Maker<TdxInplaceImageEdit>([](auto* e) {
         // Values and descriptions are added in the same order, so "1" goes with "один" and "2"
         // with "два".
         for (const char16_t* v : {u"1", u"2"}) e->Values()->Add(v);
         e->Descriptions()->Add(u"один");
         e->Descriptions()->Add(u"два");
       }),
       [] {
         // The letter typed is the first of the second description, "два", and does not begin the
         // first one.
         SimulateText(u"д");
         Application->ProcessMessages();
       }},
      {"pick completion",
       Maker<TdxInplacePickEdit>([](auto* e) {
         // The item begins with the "1" that TypeDigit sends, so there is something to complete.
         e->Items()->Add(u"123");
         e->ImmediateDropDown = false;
       }),
       TypeDigit},
  };
  return cases;
}

struct TFreeParam {
  const TFreeCase* Case;
  bool WholeForm;
};

// Each case runs twice, once freeing the editor alone and once its whole form.
std::vector<TFreeParam> FreeParams() {
  std::vector<TFreeParam> params;
  for (const TFreeCase& c : FreeCases())
    for (bool form : {false, true}) params.push_back({&c, form});
  return params;
}

}  // namespace change_handler_frees

using namespace change_handler_frees;

class DxChangeHandlerFreesTest : public DxEditorsTest, public ::testing::WithParamInterface<TFreeParam> {};

TEST_P(DxChangeHandlerFreesTest, TheEditorOrItsFormMayBeFreedByItsChangeHandler) {
  const TFreeCase& c = *GetParam().Case;
  const bool wholeForm = GetParam().WholeForm;
  // Gives the paste case something to insert; the other cases do not paste.
  Clipboard()->SetAsText(u"7");
  TTestContainer* host = MakeHost();
  TdxInplaceEdit* edit = c.Make(host);
  edit->SetParent(host);
  edit->ShowAt(RECT{10, 10, 160, 30});
  edit->SetFocus();
  Pump();
  // These references turn null when their component is freed, so the test can ask about the editor
  // and the form without touching a dangling pointer.
  TWeakComponent<TdxInplaceEdit> alive(edit);
  TWeakComponent<TCustomForm> form(GetParentForm(edit));
  int heard = 0;
  edit->OnChange = [&](TObject*) {
    // Counted before the freeing. The handler is held by the editor and goes with it, so nothing
    // it captured may be read after the call that frees. The check of alive keeps a further
    // notification from freeing twice.
    ++heard;
    if (alive) FreeEditorOrItsForm(alive.Get(), wholeForm);
  };
  c.Act();
  // A second passes and messages are pumped, so that a timer or posted message left by the freed
  // editor would show itself here.
  clock_->Advance(1000);
  Pump();
  EXPECT_GE(heard, 1) << "the key changed nothing";
  EXPECT_EQ(alive.Get(), nullptr);
  // Freeing the editor alone must leave its form alive; freeing the form must take both.
  EXPECT_EQ(form.Get() == nullptr, wholeForm);
  PressKey(VK_DOWN);  // later keys reach what is left
  TypeDigit();
}

INSTANTIATE_TEST_SUITE_P(EachKey, DxChangeHandlerFreesTest, ::testing::ValuesIn(FreeParams()),
                         [](const auto& Info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, hence the suffix and the replaced spaces: "spin Up" becomes
                           // "spin_Up_editor" and "spin_Up_form".
                           std::string name = std::string(Info.param.Case->Name) + (Info.param.WholeForm ? "_form" : "_editor");
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });
