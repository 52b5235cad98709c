// A button column's buttons written to a form file and read back: none when all were deleted, and
// each stored button with its settings (the default one too) without the one a new column makes.

#include <memory>

#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridColumnKinds.h"
#include "platform/classes/testing/FormText.h"
#include "platform/forms/Forms.h"

namespace buttoncolumnstored {

// Makes a button column in a grid on a form, writes that form to text with FormText, reads the
// text into a second form and checks the buttons of the column found there. MakeColumn returns the
// form together with a plain pointer to its column, so the pointer is good only while that form
// lives. ReadBack hands the form it reads to the caller's unique_ptr for the same reason.
struct ButtonsWritten {
  std::unique_ptr<TForm> form;
  TdxDBGridButtonColumn* column = nullptr;
};

ButtonsWritten MakeColumn() {
  ButtonsWritten w;
  w.form = std::make_unique<TForm>(nullptr);
  w.form->SetName(u"Form1");
  auto* grid = new TdxDBGrid(w.form.get());
  grid->SetName(u"Grid1");
  grid->SetParent(w.form.get());
  // The form, not the grid, is passed as the column's owner; ReadBack later looks the column up by
  // name among the form's own components.
  w.column = static_cast<TdxDBGridButtonColumn*>(grid->CreateColumnEx(TdxDBGridButtonColumn::StaticClass(), w.form.get()));
  w.column->SetName(u"Col1");
  return w;
}

// The result is null when the text yields no Col1, so callers assert on it before use.
TdxDBGridButtonColumn* ReadBack(const String& Text, std::unique_ptr<TForm>& Read) {
  Read = ReadNewFromFormText<TForm>(Text);
  return static_cast<TdxDBGridButtonColumn*>(Read->FindComponent(u"Col1"));
}

}  // namespace buttoncolumnstored

TEST(DxDBGridButtonColumnStoredButtons, AllButtonsDeletedStayDeleted) {
  auto w = buttoncolumnstored::MakeColumn();
  w.column->Buttons()->Clear();
  const String text = FormText(w.form.get());
  std::unique_ptr<TForm> read;
  TdxDBGridButtonColumn* back = buttoncolumnstored::ReadBack(text, read);
  ASSERT_NE(back, nullptr) << StringToUtf8(text);
  EXPECT_EQ(back->Buttons()->Count(), 0) << StringToUtf8(text);
}

TEST(DxDBGridButtonColumnStoredButtons, StoredButtonsComeBackWithTheirDefault) {
  auto w = buttoncolumnstored::MakeColumn();
  TdxEditButton* second = w.column->Buttons()->Add();
  second->SetKind(bkDown);
  second->SetWidth(30);
  second->SetLeftAlignment(true);
  second->SetDefault(true);
  // Item 0 is the button the column made for itself, as the test adds just one.
  w.column->Buttons()->GetItem(0)->SetVisible(false);
  const String text = FormText(w.form.get());
  std::unique_ptr<TForm> read;
  TdxDBGridButtonColumn* back = buttoncolumnstored::ReadBack(text, read);
  ASSERT_NE(back, nullptr) << StringToUtf8(text);
  // Had the new column's own button stayed in front of the stored ones, this would be 3.
  ASSERT_EQ(back->Buttons()->Count(), 2) << StringToUtf8(text);
  const TdxEditButton* a = back->Buttons()->GetItem(0);
  const TdxEditButton* b = back->Buttons()->GetItem(1);
  EXPECT_FALSE(a->Visible());
  EXPECT_FALSE(a->Default()) << StringToUtf8(text);
  EXPECT_TRUE(b->Default());
  EXPECT_EQ(b->Kind(), bkDown);
  EXPECT_EQ(b->Width(), 30);
  EXPECT_TRUE(b->LeftAlignment());
}
