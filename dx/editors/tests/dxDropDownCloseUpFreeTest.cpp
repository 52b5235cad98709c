// A close-up handler of a list drop-down may free the editor, alone or with the form that owns it,
// whichever way the user closes the list: nothing of the editor is read afterwards (the sanitizers
// watch) and no list stays shown.
#include <string>

#include "dx/editors/dxCalculator.h"
#include "dx/editors/dxImageEdit.h"
#include "dx/editors/dxPickEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace {

struct ListCloseWay {
  const char* name;
  bool accepts;
  void (*close)(TCustomForm* HostForm);
};

const ListCloseWay kListCloseWays[] = {
    {"Esc", false, [](TCustomForm*) { SimulateKeyPress(VK_ESCAPE); }},
    {"Enter", true, [](TCustomForm*) { SimulateKeyPress(VK_RETURN); }},
    {"Alt+Up", true, [](TCustomForm*) { SimulateKeyPress(VK_UP, 4); }},
    {"a click outside", false,
     [](TCustomForm* HostForm) { SimulateClick(TSimButton::Left, HostForm->ClientToScreen(POINT{350, 250})); }},
};

struct ListEditor {
  const char* name;
  TdxInplaceDropDownEdit* (*make)(TTestContainer* Host);
};

const ListEditor kListEditors[] = {
    {"pick", [](TTestContainer* Host) -> TdxInplaceDropDownEdit* {
       auto* edit = new TdxInplacePickEdit(Host);
       for (const char16_t* item : {u"Apple", u"Банан"}) edit->Items()->Add(item);
       return edit;
     }},
    {"image", [](TTestContainer* Host) -> TdxInplaceDropDownEdit* {
       auto* edit = new TdxInplaceImageEdit(Host);
       for (const char16_t* v : {u"1", u"2"}) edit->Values()->Add(v);
       for (const char16_t* d : {u"мужской", u"женский"}) edit->Descriptions()->Add(d);
       edit->SetEditValue(Variant(String(u"1")));
       return edit;
     }},
};

class DxDropDownCloseUpFreeTest : public DxEditorsTest {};

TEST_F(DxDropDownCloseUpFreeTest, TheCloseUpHandlerMayFreeTheEditorOrItsForm) {
  for (const ListEditor& kind : kListEditors) {
    for (const ListCloseWay& way : kListCloseWays) {
      for (bool wholeForm : {false, true}) {
        SCOPED_TRACE(std::string(kind.name) + ", " + way.name +
                     (wholeForm ? ", freeing the owning form" : ", freeing the editor"));
        TTestContainer* host = MakeHost();
        TCustomForm* form = GetParentForm(host);
        TdxInplaceDropDownEdit* edit = kind.make(host);
        edit->SetParent(host);
        edit->ShowAt(RECT{10, 10, 160, 30});
        edit->SetFocus();
        Pump();
        TWeakComponent<TdxInplaceDropDownEdit> alive(edit);
        TWeakComponent<TCustomForm> hostForm(form);
        std::vector<bool> closeUps;
        edit->OnCloseUp = [&](TObject*, Variant&, bool& Accept) {
          closeUps.push_back(Accept);
          FreeEditorOrItsForm(alive.Get(), wholeForm);
        };
        Key(VK_DOWN, 4);
        ASSERT_TRUE(edit->DropDownShown);
        clock_->Advance(1000);
        way.close(form);
        Pump();
        EXPECT_EQ(closeUps, std::vector<bool>{way.accepts});
        EXPECT_EQ(alive.Get(), nullptr);
        EXPECT_EQ(hostForm.Get() == nullptr, wholeForm);
        if (hostForm) FreeForm(hostForm);
      }
    }
  }
}

// The calculator hands its result over as Enter closes it: the change handler that hears it may
// free the editor, alone or with its form, while the calculator is still closing.
TEST_F(DxDropDownCloseUpFreeTest, TheChangeHeardAsTheCalculatorClosesMayFreeTheEditorOrItsForm) {
  for (bool wholeForm : {false, true}) {
    SCOPED_TRACE(wholeForm ? "freeing the owning form" : "freeing the editor");
    TTestContainer* host = MakeHost();
    TCustomForm* form = GetParentForm(host);
    auto* edit = new TdxInplaceCalcEdit(host);
    edit->SetParent(host);
    edit->ShowAt(RECT{10, 10, 160, 30});
    edit->SetFocus();
    Pump();
    TWeakComponent<TdxInplaceCalcEdit> alive(edit);
    TWeakComponent<TCustomForm> hostForm(form);
    Key(VK_F4);
    Type("2+3");
    ASSERT_TRUE(edit->DropDownShown);
    int changes = 0;
    edit->OnChange = [&](TObject*) {
      ++changes;
      FreeEditorOrItsForm(alive.Get(), wholeForm);
    };
    Key(VK_RETURN);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(alive.Get(), nullptr);
    EXPECT_EQ(hostForm.Get() == nullptr, wholeForm);
    if (hostForm) FreeForm(hostForm);
  }
}

}  // namespace
