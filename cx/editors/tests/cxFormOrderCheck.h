// Reads a form back with each stored value of an edit moved before all the others, as another
// writer may order them, and expects the same form text, value and shown text every time.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/FormTextEdits.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "platform/classes/testing/FormText.h"
#include "platform/forms/Forms.h"

// One editor to check: AMake places an edit named "Edit" (NamedEdit) with values of its own.
struct FormOrderCase {
  const char* editor;
  std::function<TcxCustomTextEdit*(TForm*)> make;
};

template <class T>
T* NamedEdit(TForm* AForm, int AHeight = 24) {
  T* e = PlacedEdit<T>(AForm, AHeight);
  e->SetName(u"Edit");
  return e;
}

// AMake places an edit named "Edit" on the form with values of its own. A text read from lines
// (a memo's) may end with a line break the original text lacked; its value is then that text.
inline void ExpectEveryValueReadFirstGivesTheSameEdit(const std::function<TcxCustomTextEdit*(TForm*)>& AMake,
                                                      bool ALinesEndWithBreak = false) {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetName(u"OrderForm");
  TcxCustomTextEdit* edit = AMake(form.get());
  const String shown = edit->Text();
  const Variant value = edit->EditValue();
  const String written = FormText(form.get());
  const std::vector<String> names = ValueNames(written, u"Edit");
  ASSERT_GE(names.size(), 4u);
  for (const String& name : names) {
    SCOPED_TRACE(StringToUtf8(name));
    auto read = std::make_unique<TForm>(nullptr);
    ReadFormText(MoveValueFirst(written, u"Edit", name), read.get());
    auto* e = dynamic_cast<TcxCustomTextEdit*>(read->FindComponent(u"Edit"));
    ASSERT_NE(e, nullptr);
    if (ALinesEndWithBreak) {
      EXPECT_TRUE(e->Text() == shown || e->Text() == shown + u"\r\n");
      EXPECT_EQ(e->EditValue(), Variant(e->Text()));
    } else {
      EXPECT_EQ(e->Text(), shown);
      EXPECT_EQ(e->EditValue(), value);
    }
    EXPECT_EQ(FormText(read.get()), written);
  }
}
