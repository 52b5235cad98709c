// A tree list written to a form file and read back: its bands, header rows and columns (in their
// order, with their kinds and settings) come back, and the shown control looks the same.
#include "dx/treelist/dxTLPublished.h"
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/testing/FormText.h"
#include "platform/display/testing/ScreenPixels.h"

// The tree list with the engine's properties published, as its descendants publish them.
class TPublishedTreeList : public TTestTreeList {
  TRENVIK_CLASS(TPublishedTreeList, TTestTreeList);

 public:
  explicit TPublishedTreeList(TComponent* AOwner) : TTestTreeList(AOwner) {}
};

TRENVIK_PUBLISHED(TPublishedTreeList) { dxtl_published::PublishEngineProperties(P); }

namespace {

class DxTLFormRoundTripTest : public DxTreeListTest {
 protected:
  static std::vector<COLORREF> ShownPixels(TCustomdxTreeList* tl) {
    Pump();
    RECT r;
    GetWindowRect(tl->Handle(), &r);
    return ReadScreenPixels(r);
  }
};

TEST_F(DxTLFormRoundTripTest, ColumnsBandsAndHeaderRowsComeBackFromTheFormFile) {
  auto* tl = MakeTreeListOf<TPublishedTreeList>(600, 200);
  TComponent* form = tl->Owner();
  tl->SetDefaultLayout(false);
  tl->SetShowBands(true);
  tl->Bands()->Items(0)->SetCaption(u"Person");
  tl->Bands()->Add()->SetCaption(u"Contacts");
  auto* name = tl->CreateColumn(TdxTreeListColumn::StaticClass(), form);
  name->SetName(u"Surname");
  name->SetCaption(u"Фамилия");
  name->SetWidth(140);
  auto* phone = tl->CreateColumnOf<TdxTreeListMaskColumn>(form);
  phone->SetName(u"Phone");
  phone->SetEditMask(u"000-00-00");
  phone->SetCaption(u"Телефон");
  phone->SetBandIndex(1);
  auto* note = tl->CreateColumn(TdxTreeListColumn::StaticClass(), form);
  note->SetName(u"Note");
  note->SetCaption(u"Note");
  note->SetWidth(90);
  tl->SetHeaderPanelRowCount(2);
  note->SetRowIndex(1);
  for (const char* t : {"one", "two", "three"}) AddText(tl, nullptr, t);
  Pump();
  const String written = FormText(form);
  ASSERT_NE(StringToUtf8(written).find("Phone"), std::string::npos) << StringToUtf8(written);

  RegisterClass(TPublishedTreeList::StaticClass());
  TForm* copy = NewForm<TForm>(nullptr);
  forms_.push_back(copy);
  ReadFormText(written, copy);
  auto* read = dynamic_cast<TPublishedTreeList*>(copy->FindComponent(u"Grid1"));
  ASSERT_NE(read, nullptr);
  const int owned = tl->GetColumnCount();
  ASSERT_EQ(read->GetColumnCount(), owned) << StringToUtf8(written);
  for (int i = 0; i < owned; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read->GetColumn(i)->Name(), tl->GetColumn(i)->Name());
    EXPECT_EQ(read->GetColumn(i)->ClassType(), tl->GetColumn(i)->ClassType());
    EXPECT_EQ(read->GetColumn(i)->Caption(), tl->GetColumn(i)->Caption());
    EXPECT_EQ(read->GetColumn(i)->BandIndex(), tl->GetColumn(i)->BandIndex());
    EXPECT_EQ(read->GetColumn(i)->RowIndex(), tl->GetColumn(i)->RowIndex());
    EXPECT_EQ(read->GetColumn(i)->Width(), tl->GetColumn(i)->Width());
  }
  auto* readPhone = dynamic_cast<TdxTreeListMaskColumn*>(copy->FindComponent(u"Phone"));
  ASSERT_NE(readPhone, nullptr);
  EXPECT_EQ(readPhone->EditMask(), u"000-00-00");
  EXPECT_EQ(read->HeaderPanelRowCount(), 2);
  EXPECT_EQ(read->Bands()->Count(), 2);
  EXPECT_EQ(read->Bands()->Items(1)->Caption(), u"Contacts");
  EXPECT_EQ(FormText(copy), written);

  // Shown in the same place with the same rows (nodes are not part of a form), the copy shows what
  // the original shows.
  tl->SetFocus();
  const auto originalPixels = ShownPixels(tl);
  static_cast<TForm*>(form)->Hide();
  for (const char* t : {"one", "two", "three"}) AddText(read, nullptr, t);
  copy->SetBounds(50, 50, 640, 260);
  copy->Show();
  read->SetFocus();
  EXPECT_EQ(ShownPixels(read), originalPixels);

  // A column the tree list itself owns is written only when every column is to be.
  tl->CreateColumn(TdxTreeListColumn::StaticClass(), tl)->SetName(u"OwnColumn");
  EXPECT_EQ(StringToUtf8(FormText(form)).find("OwnColumn"), std::string::npos);
  tl->StreamAllColumns = true;
  EXPECT_NE(StringToUtf8(FormText(form)).find("OwnColumn"), std::string::npos);
}

}  // namespace
