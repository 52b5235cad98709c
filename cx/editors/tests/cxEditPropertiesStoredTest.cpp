// Editor settings written to a form file and read back: a value assigned equal to what the data source
// would give (read-only False, left alignment) stays assigned, so the provider cannot take it over
// later, and the other settings come back whatever order the file gives them in.
#include <gtest/gtest.h>

#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/tests/FormTextEdits.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/testing/FormText.h"

namespace cx_edit_properties_stored_test {

class EditPropertiesStored : public CxControlsTest {};

// A provider of a read-only, right-aligned source.
class ReadOnlyRightProvider : public TcxCustomEditDefaultValuesProvider {
 public:
  ReadOnlyRightProvider() : TcxCustomEditDefaultValuesProvider(nullptr) {}
  TAlignment DefaultAlignment() override { return taRightJustify; }
  bool DefaultReadOnly() override { return true; }
  bool DefaultCanModify() override { return false; }
};

TEST_F(EditPropertiesStored, AssignedDefaultsAndSettingsComeBackInAnyOrder) {
  TForm* form = MakeForm();
  form->SetName(u"PropsForm");
  auto* edit = Add<TcxSpinEdit>(form, 10, 10, 150, 24);
  edit->SetName(u"Edit");
  TcxCustomEditProperties* p = edit->ActiveProperties();
  p->SetReadOnly(false);
  p->Alignment()->SetHorz(taLeftJustify);
  p->Alignment()->SetVert(taVCenter);
  p->SetBeepOnError(true);
  p->SetImmediatePost(true);
  p->SetUseLeftAlignmentOnEditing(false);
  const String written = FormText(form);
  ASSERT_TRUE(p->IsReadOnlyStored());
  ASSERT_TRUE(p->IsHorzAlignmentStored());
  std::vector<String> orders = ValueNames(written, u"Edit");
  orders.insert(orders.begin(), String());
  for (const String& first : orders) {
    SCOPED_TRACE(StringToUtf8(first));
    const String text = first.empty() ? written : MoveValueFirst(written, u"Edit", first);
    TForm* read = MakeForm();
    ReadFormText(text, read);
    auto* e = dynamic_cast<TcxSpinEdit*>(read->FindComponent(u"Edit"));
    ASSERT_NE(e, nullptr);
    TcxCustomEditProperties* q = e->ActiveProperties();
    EXPECT_TRUE(q->BeepOnError());
    EXPECT_TRUE(q->ImmediatePost());
    EXPECT_FALSE(q->UseLeftAlignmentOnEditing());
    EXPECT_EQ(q->Alignment()->Vert(), taVCenter);
    EXPECT_EQ(FormText(read), written);
    // The assigned values hold against a source that says otherwise.
    q->SetDefaultValuesProvider(std::make_shared<ReadOnlyRightProvider>());
    EXPECT_FALSE(q->ReadOnly());
    EXPECT_TRUE(q->CanModify());
    EXPECT_EQ(q->Alignment()->Horz(), taLeftJustify);
    delete read;
    Forget(read);
  }
}

}  // namespace cx_edit_properties_stored_test
