// A layout the user made with the mouse (a column moved, one sized, one grouped, one sorted, one
// hidden), read through the stored-properties protocol as a storage service reads it and written
// into a fresh view in the same grid: the fresh view paints the same pixels.
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"

class CxGridTableLayoutRoundTripTest : public CxGridHeaderMouseTest {
 protected:
  void SetUp() override {
    CxGridHeaderMouseTest::SetUp();
    view_->OptionsCustomize()->SetColumnHiding(true);
  }

  static void CopyStoredProperties(IcxStoredPropertiesObject* AFrom, IcxStoredPropertiesObject* ATo) {
    TStringList names;
    AFrom->GetStoredPropertyNames(&names);
    for (int i = 0; i < names.Count(); ++i) {
      Variant value;
      AFrom->GetStoredPropertyValue(names.Strings(i), value);
      ATo->SetStoredPropertyValue(names.Strings(i), value);
    }
  }
  // What a storage service does: the view's values, then each stored child made afresh by its name
  // and class and given its values.
  static void CopyLayout(TcxGridDBTableView* AFrom, TcxGridDBTableView* ATo) {
    CopyStoredProperties(AFrom, ATo);
    TStringList children;
    AFrom->GetStoredChildren(&children);
    for (int i = 0; i < children.Count(); ++i) {
      TObject* from = children.Objects(i);
      TObject* to = ATo->CreateStoredChild(children.Strings(i), from->ClassName());
      ASSERT_NE(to, nullptr) << StringToUtf8(children.Strings(i));
      CopyStoredProperties(dynamic_cast<IcxStoredPropertiesObject*>(from), dynamic_cast<IcxStoredPropertiesObject*>(to));
    }
  }
};

TEST_F(CxGridTableLayoutRoundTripTest, ALayoutMadeWithTheMouseReadIntoAFreshViewPaintsTheSamePixels) {
  const std::vector<TColor> untouched = SitePixels(view_);
  const int surnameWidth = Column(u"SURNAME")->Width();
  // SURNAME's edge 30 pixels to the right.
  const RECT surname = HeaderBounds(u"SURNAME");
  DragAndDrop(POINT{surname.right - 1, MiddleY(surname)}, POINT{surname.right + 29, MiddleY(surname)});
  // ID past CITY, to the end of the header.
  const RECT city = HeaderBounds(u"CITY");
  DragAndDrop(POINT{HeaderBounds(u"ID").left + 10, MiddleY(city)}, POINT{city.right - 5, MiddleY(city)});
  // CITY into the group-by box.
  const RECT box = ViewInfo()->GroupByBoxViewInfo()->Bounds;
  DragAndDrop(POINT{HeaderBounds(u"CITY").left + 10, MiddleY(city)}, POINT{box.left + 40, MiddleY(box)});
  // A click on SURNAME's header sorts by it.
  const RECT sorted = HeaderBounds(u"SURNAME");
  Click(view_->Site(), sorted.left + 10, MiddleY(sorted));
  Pump();
  // ID dragged off the header onto the rows' empty space is hidden.
  const RECT id = HeaderBounds(u"ID");
  const RECT client = ViewInfo()->GetClientBounds();
  DragAndDrop(POINT{id.left + 10, MiddleY(id)}, POINT{client.left + 50, client.bottom - 10});
  view_->ViewData()->Expand(true);
  Pump();

  ASSERT_EQ(Column(u"SURNAME")->Width(), surnameWidth + 30);
  ASSERT_EQ(Column(u"CITY")->GroupIndex(), 0);
  ASSERT_EQ(Column(u"SURNAME")->SortOrder(), soAscending);
  ASSERT_FALSE(Column(u"ID")->Visible());
  ASSERT_EQ(Column(u"ID")->Index(), view_->ColumnCount() - 1);
  const std::vector<TColor> made = SitePixels(view_);
  ASSERT_NE(made, untouched);
  EXPECT_TRUE(KeepCheckedScreen("made"));

  auto* fresh = new TcxGridDBTableView(form_);
  CopyLayout(view_, fresh);
  for (int i = 0; i < fresh->ColumnCount(); ++i) fresh->Columns(i)->SetPropertiesClassName(u"TcxTextEditProperties");
  fresh->OptionsCustomize()->SetColumnHiding(true);
  fresh->DataController()->SetKeyFieldNames(u"ID");
  fresh->DataController()->SetDataSource(source_);
  grid_->RootLevel()->Items(0)->SetGridView(fresh);
  fresh->ViewData()->Expand(true);
  fresh->Site()->SetFocus();
  Pump();

  ASSERT_EQ(fresh->ColumnCount(), view_->ColumnCount());
  for (int i = 0; i < fresh->ColumnCount(); ++i)
    EXPECT_EQ(fresh->Columns(i)->DataBinding()->FieldName(), view_->Columns(i)->DataBinding()->FieldName())
        << "the columns in the order they were moved to";
  const std::vector<TColor> restored = SitePixels(fresh);
  EXPECT_TRUE(KeepCheckedScreen("restored"));
  ASSERT_EQ(restored.size(), made.size());
  EXPECT_EQ(std::mismatch(restored.begin(), restored.end(), made.begin()).first - restored.begin(),
            static_cast<std::ptrdiff_t>(restored.size()))
      << "the first differing pixel";
}
