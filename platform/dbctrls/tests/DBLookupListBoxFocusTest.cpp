// TDBLookupListBox on a form: its chosen row carries the focus rectangle while the list holds the
// focus, drawn as the focus comes in by Tab and gone when it leaves, with nothing else repainting it.
#include "platform/dbctrls/DBLookup.h"
#include "platform/dbctrls/tests/DataControlsFixture.h"
#include "platform/forms/StdCtrls.h"
#include "platform/gdi/Gdi.h"

namespace {

class DBLookupListBoxFocusTest : public DataControlsTest {
 protected:
  void SetUp() override {
    DataControlsTest::SetUp();
    sexes = Query(u"select * from SEX order by M_SEXID");
    sexes->Open();
    first = Add<TEdit>(10, 10, 100, 24);
    list = Add<TDBLookupListBox>(10, 50, 160, 80);
    list->SetListSource(Source(sexes));
    list->SetKeyField(u"M_SEXID");
    list->SetListField(u"NAME");
    list->SetKeyValue(Variant(2));
    first->SetFocus();
    Pump();
  }
  // The pixels of the chosen (second) row's top edge that are not the highlight: the focus
  // rectangle's dots.
  int FocusDotsOnChosenRow() {
    const int top = list->ItemHeight();
    HDC dc = GetDC(list->Handle());
    int dots = 0;
    for (int x = 0; x < list->ClientWidth(); ++x)
      if (GetPixel(dc, x, top) != ColorToColorRef(clHighlight)) ++dots;
    ReleaseDC(list->Handle(), dc);
    return dots;
  }

  TADOQuery* sexes = nullptr;
  TEdit* first = nullptr;
  TDBLookupListBox* list = nullptr;
};

TEST_F(DBLookupListBoxFocusTest, TheChosenRowShowsTheFocusWhileTheListHoldsIt) {
  ASSERT_EQ(FocusDotsOnChosenRow(), 0) << "unfocused, the chosen row is the highlight only";
  Key(VK_TAB);
  ASSERT_TRUE(list->Focused());
  EXPECT_GT(FocusDotsOnChosenRow(), 0) << "the focus rectangle drawn as the focus came in";
  Key(VK_TAB, 1);
  ASSERT_TRUE(first->Focused());
  EXPECT_EQ(FocusDotsOnChosenRow(), 0) << "and gone when it left";
}

}  // namespace
