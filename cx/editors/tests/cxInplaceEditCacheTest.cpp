// The cache of in-place editors a grid keeps: one hidden, owner-less in-place editor per properties
// object, of that properties' editor class, with the settings copied on every request.
#include <gtest/gtest.h>

#include "cx/editors/cxEdit.h"
#include "cx/editors/cxEditProperties.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxTextEdit.h"

namespace inplace_edit_cache {

// Exercises the list that hands out in-place editors: the first request for a properties object
// creates an editor, and later requests return the same one. The properties object picks the
// editor, not its class alone. The editor holds its own properties, filled from the column's on
// each GetEdit, so a changed column setting shows in the editor after the next request.
TEST(cxInplaceEditCache, OneHiddenInplaceEditorPerPropertiesWithCurrentSettings) {
  TcxInplaceEditList list;
  TcxTextEditProperties column(nullptr);
  TcxMaskEditProperties other(nullptr);
  column.SetBeepOnError(true);
  TcxCustomEdit* edit = list.GetEdit(&column);
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->InheritsFrom(TcxTextEdit::StaticClass()));
  EXPECT_TRUE(edit->IsInplace());
  EXPECT_FALSE(edit->Visible());
  EXPECT_EQ(edit->Owner(), nullptr);
  EXPECT_NE(edit->Properties(), &column);
  EXPECT_TRUE(edit->Properties()->BeepOnError());

  column.SetBeepOnError(false);
  EXPECT_EQ(list.GetEdit(&column), edit);
  EXPECT_FALSE(edit->Properties()->BeepOnError()) << "the settings are copied on every request";
  EXPECT_EQ(list.Count(), 1);

  TcxCustomEdit* masked = list.GetEdit(&other);
  EXPECT_NE(masked, edit);
  EXPECT_TRUE(masked->InheritsFrom(TcxMaskEdit::StaticClass()));
  EXPECT_EQ(list.FindEdit(&other), masked);
  EXPECT_EQ(list.Count(), 2);
}

TEST(cxInplaceEditCache, EditorByPropertiesClassKeyedByItsOwnProperties) {
  TcxInplaceEditList list;
  TcxCustomEdit* byClass = list.GetEditByPropertiesClass(TcxTextEditProperties::StaticClass());
  ASSERT_NE(byClass, nullptr);
  EXPECT_TRUE(byClass->IsInplace());
  EXPECT_EQ(list.GetEditByPropertiesClass(TcxTextEditProperties::StaticClass()), byClass);
  TcxTextEditProperties column(nullptr);
  // Sharing a class is not enough to share an editor: the column gets a new one although an editor
  // for TcxTextEditProperties exists, which makes the count 2.
  EXPECT_NE(list.GetEdit(&column), byClass);
  EXPECT_EQ(list.Count(), 2);
}

}  // namespace inplace_edit_cache
