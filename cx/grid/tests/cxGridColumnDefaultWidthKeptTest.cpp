// Writing a column's width equal to the one it shows changes nothing: a column that had no width of
// its own still follows its field's display width afterwards.
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

class CxGridColumnDefaultWidthKeptTest : public CxGridDBTableViewTest {};

TEST_F(CxGridColumnDefaultWidthKeptTest, AnUnchangedWidthLeavesTheColumnFollowingItsField) {
  form_->Show();
  Pump();
  TcxGridDBColumn* city = view_->Columns(2);
  TField* field = people_->FieldByName(u"CITY");
  field->SetDisplayWidth(10);
  const int narrow = city->Width();
  city->SetWidth(narrow);
  EXPECT_FALSE(city->IsWidthStored());
  field->SetDisplayWidth(20);
  EXPECT_GT(city->Width(), narrow) << "the width still comes from the field";

  // A different width is the column's own from then on.
  city->SetWidth(narrow + 1);
  field->SetDisplayWidth(30);
  EXPECT_EQ(city->Width(), narrow + 1);
}

}  // namespace
