// Esc and Enter typed into an open cell editor on a form with cancel and default buttons belong to
// the editor and its host: the form's buttons never take them.

#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/dxTextEdit.h"
#include "dxEditorsTestSupport.h"
#include "platform/forms/StdCtrls.h"

// Runs six passes, three kinds of editor with two keys each, every one on a new host. Within a
// pass the key is pressed twice, first after typing and then with nothing typed since, because an
// editor may treat the key differently when it has nothing to take back or hand over.
TEST_F(DxEditorsTest, EscAndEnterInAnOpenEditorNeverPressTheFormsButtons) {
  struct TCase {
    const char* Name;
    TdxInplaceTextEdit* (*Make)(TComponent*);
    // Empty when the editor is to be used as it was made.
    const char* Mask;
    const char* Typed;  // a value the editor accepts
  } cases[] = {
      {"text", [](TComponent* O) -> TdxInplaceTextEdit* { return new TdxInplaceTextEdit(O); }, "", "1"},
      {"masked", [](TComponent* O) -> TdxInplaceTextEdit* { return new TdxInplaceMaskEdit(O); }, "000;0;_", "123"},
      {"date", [](TComponent* O) -> TdxInplaceTextEdit* { return new TdxInplaceDateEdit(O); }, "", "1"},
  };
  for (const TCase& c : cases) {
    for (UINT vk : {VK_ESCAPE, VK_RETURN}) {
      SCOPED_TRACE(std::string(c.Name) + (vk == VK_ESCAPE ? " Esc" : " Enter"));
      TTestContainer* host = MakeHost();
      TForm* form = static_cast<TForm*>(GetParentForm(host));
      int cancels = 0, defaults = 0;
      auto* cancel = new TButton(form);
      cancel->SetParent(form);
      cancel->SetBounds(10, 220, 80, 24);
      // Esc clicks a cancel button and Enter a default button unless the focused control keeps the
      // key, so the two counters reveal a key that got past the editor.
      cancel->SetCancel(true);
      cancel->OnClick = [&](TObject*) { ++cancels; };
      auto* ok = new TButton(form);
      ok->SetParent(form);
      ok->SetBounds(100, 220, 80, 24);
      ok->SetDefault(true);
      ok->OnClick = [&](TObject*) { ++defaults; };
      TdxInplaceTextEdit* edit = c.Make(host);
      if (auto* mask = dynamic_cast<TdxInplaceMaskEdit*>(edit); mask && *c.Mask) mask->SetEditMask(Utf8ToString(c.Mask));
      edit->SetParent(host);
      edit->ShowAt(RECT{10, 10, 160, 30});
      edit->SetFocus();
      Pump();
      // Read after the editor is shown and before any typing, as the text Esc must return to.
      const std::string before = StringToUtf8(edit->Text());
      for (bool modified : {true, false}) {
        if (modified) Type(c.Typed);
        Key(vk);
        EXPECT_EQ(cancels, 0) << (modified ? "modified" : "unmodified");
        EXPECT_EQ(defaults, 0) << (modified ? "modified" : "unmodified");
        // Stops the test here, since back() on an empty list is undefined.
        ASSERT_FALSE(host->KeysHandedOver.empty());
        EXPECT_EQ(host->KeysHandedOver.back(), vk) << "the host takes the key";
        // Without this the second round could pass on the key recorded in the first.
        host->KeysHandedOver.clear();
        if (vk == VK_ESCAPE) {
          EXPECT_EQ(StringToUtf8(edit->Text()), before) << "Esc takes the typing back";
        }
      }
    }
  }
}
