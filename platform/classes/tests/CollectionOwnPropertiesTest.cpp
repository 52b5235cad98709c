// A collection's own published properties are written besides its items and read back.
#include <gtest/gtest.h>

#include <memory>

#include "ClassesFixtures.h"
#include "platform/classes/FormResources.h"

namespace {

// A collection with texts of its own around its items.
class TTestCaptionedColumns : public TOwnedCollection {
  TRENVIK_CLASS(TTestCaptionedColumns, TOwnedCollection);

 public:
  // The items are plain TTestColumn objects, so what sets this collection apart is its own Caption
  // and Gap.
  explicit TTestCaptionedColumns(TPersistent* AOwner) : TOwnedCollection(AOwner, TTestColumn::StaticClass()) {}
  const String& Caption() const { return caption_; }
  void SetCaption(const String& v) { caption_ = v; }
  Integer Gap() const { return gap_; }
  void SetGap(Integer v) { gap_ = v; }

 private:
  // Not empty, so a read that leaves Caption alone can be told from one that sets it.
  String caption_ = u"made";
  Integer gap_ = 0;
};

TRENVIK_PUBLISHED(TTestCaptionedColumns) {
  P.Property("Caption", &TTestCaptionedColumns::Caption, &TTestCaptionedColumns::SetCaption);
  P.Property("Gap", &TTestCaptionedColumns::Gap, &TTestCaptionedColumns::SetGap).Default(0);
}

// Owns the collection and publishes it under the name Columns, the prefix its own properties get
// in the text.
class TTestCaptionedHost : public TComponent {
  TRENVIK_CLASS(TTestCaptionedHost, TComponent);

 public:
  explicit TTestCaptionedHost(TComponent* AOwner)
      : TComponent(AOwner), columns_(std::make_unique<TTestCaptionedColumns>(this)) {}
  TTestCaptionedColumns* Columns() const { return columns_.get(); }
  void SetColumns(TTestCaptionedColumns* v) { columns_->Assign(v); }

 private:
  std::unique_ptr<TTestCaptionedColumns> columns_;
};

TRENVIK_PUBLISHED(TTestCaptionedHost) {
  P.Property("Columns", &TTestCaptionedHost::Columns, &TTestCaptionedHost::SetColumns);
}

class CollectionOwnPropertiesTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClasses();
    // The reader makes the host by its class name, so the class has to be registered before Read
    // is called.
    RegisterClasses({TTestCaptionedHost::StaticClass()});
  }

  // The form's text as written.
  static String TextOf(TComponent* Form) {
    TMemoryStream binary;
    WriteComponent(&binary, Form);
    // Writing leaves the position at the end; the conversion has to start from the beginning.
    binary.SetPosition(0);
    return ObjectBinaryToText(&binary);
  }

  // Reads the text into a new form.
  static std::unique_ptr<TTestForm> Read(const String& Text) {
    TMemoryStream binary;
    ObjectTextToBinary(Text, &binary);
    binary.SetPosition(0);
    // ReadComponent fills a form made beforehand. The components it creates belong to that form,
    // so the returned pointer frees them too.
    auto copy = std::make_unique<TTestForm>(nullptr);
    ReadComponent(&binary, copy.get());
    return copy;
  }
};

TEST_F(CollectionOwnPropertiesTest, ACollectionsOwnPropertiesFollowItsItems) {
  TTestForm form(nullptr);
  form.SetName(u"Form1");
  auto* host = new TTestCaptionedHost(&form);
  host->SetName(u"H");
  host->Columns()->Add();
  static_cast<TTestColumn*>(host->Columns()->Add())->SetWidth(10);
  host->Columns()->SetCaption(u"Сумма");
  host->Columns()->SetGap(3);
  const String text = TextOf(&form);
  // The first item is bare, since its width is still the default 64; the second writes 10. Caption
  // and Gap follow the closing bracket of the items, each with its full path.
  EXPECT_EQ(StringToUtf8(text), R"(object Form1: TTestForm
  object H: TTestCaptionedHost
    Columns = <
      item
      end
      item
        Width = 10
      end>
    Columns.Caption = 'Сумма'
    Columns.Gap = 3
  end
end
)");
  auto copy = Read(text);
  auto* read = dynamic_cast<TTestCaptionedHost*>(copy->FindComponent(u"H"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Columns()->Count(), 2);
  // Items is the base method here and returns a TCollectionItem, hence the cast.
  EXPECT_EQ(static_cast<TTestColumn*>(read->Columns()->Items(1))->Width(), 10);
  EXPECT_EQ(read->Columns()->Caption(), u"Сумма");
  EXPECT_EQ(read->Columns()->Gap(), 3);
}

TEST_F(CollectionOwnPropertiesTest, AFileWithoutACollectionsOwnPropertiesReadsAsBefore) {
  auto copy = Read(uR"(object Form1: TTestForm
  object H: TTestCaptionedHost
    Columns = <
      item
        Width = 10
      end>
  end
end
)");
  auto* read = dynamic_cast<TTestCaptionedHost*>(copy->FindComponent(u"H"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Columns()->Count(), 1);
  // The text names neither property, so both keep what a new collection starts with: made and 0.
  EXPECT_EQ(read->Columns()->Caption(), u"made");
  EXPECT_EQ(read->Columns()->Gap(), 0);
}

}  // namespace
