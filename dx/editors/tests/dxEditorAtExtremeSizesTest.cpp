// Editors given the sizes a user or a host reaches: none at all, narrower than their border and
// shadow, and 32,000 pixels; the client area never turns inside out and painting survives.
#include <gtest/gtest.h>

#include <memory>

#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxTextEdit.h"
#include "platform/forms/Forms.h"
#include "platform/forms/testing/IdleStep.h"
#include "platform/rtl/String.h"
#include "platform/win/WindowTree.h"

TEST(EditorAtExtremeSizes, ClientAreaNeverInsideOut) {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetBounds(40, 40, 400, 200);
  auto* text = new TdxInplaceTextEdit(form.get());
  text->SetParent(form.get());
  text->Style()->SetBorderStyle(xbsThick);
  text->Style()->SetShadow(true);
  auto* check = new TdxCheckEdit(form.get());
  check->SetParent(form.get());
  check->SetAutoSize(false);
  check->Style()->SetBorderStyle(xbs3D);
  check->Style()->SetShadow(true);
  form->Show();
  RunUntilIdle();
  for (TdxInplaceEdit* editor : std::initializer_list<TdxInplaceEdit*>{text, check}) {
    for (const int size : {0, 1, 3, 5, 32000}) {
      editor->SetBounds(10, 10, size, size);
      editor->Invalidate();
      RunUntilIdle();
      RECT client{};
      GetClientRect(editor->Handle(), &client);
      EXPECT_GE(client.right, client.left) << StringToUtf8(editor->ClassName()) << " " << size;
      EXPECT_GE(client.bottom, client.top) << StringToUtf8(editor->ClassName()) << " " << size;
      if (size == 32000) {
        // Border 2, margin 2 and shadow 2 come off: the rest is the client area.
        EXPECT_EQ(client.right - client.left, 32000 - 6) << StringToUtf8(editor->ClassName());
      }
    }
  }
}
