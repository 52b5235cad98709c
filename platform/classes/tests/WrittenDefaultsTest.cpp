// What the writer leaves out must read back as it was: a value equal to its declared default that a
// class makes otherwise, or that a property read after it changes, and a collection's own
// properties besides its items.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ClassesFixtures.h"
#include "platform/classes/FormResources.h"

namespace {

// Switches and sizes that depend on each other as a control's fonts and an editor's mask do.
class TTestDependents : public TComponent {
  // Setting one property here changes another, so the order in which a reader sets them decides
  // the final state; Span, Slots and Kept also start at values other than what the writer treats
  // as default.
  TRENVIK_CLASS(TTestDependents, TComponent);

 public:
  using TComponent::TComponent;
  // On by default; turning Own on turns it off.
  bool Follows() const { return follows_; }
  // Touches nothing but its own switch, so a Follows set after Own lasts, while one set before Own
  // is turned on is lost.
  void SetFollows(bool v) { follows_ = v; }
  bool Own() const { return own_; }
  // Turning Own off leaves Follows as it stands; it does not switch it back on.
  void SetOwn(bool v) {
    own_ = v;
    if (v) follows_ = false;
  }
  // Declared 0, made 8; setting Slots sets it to twice the slots.
  Integer Span() const { return span_; }
  void SetSpan(Integer v) { span_ = v; }
  // Declared 0, made 4.
  Integer Slots() const { return slots_; }
  // Overwrites Span whatever it held: SetSlots(3) makes it 6, so a Span meant to differ has to be
  // set afterwards.
  void SetSlots(Integer v) {
    slots_ = v;
    span_ = 2 * v;
  }
  // A defined value written only when not 0; made 4.
  Integer Kept() const { return kept_; }
  void SetKept(Integer v) { kept_ = v; }

 protected:
  // Kept goes through a pair of lambdas instead of the published list. The last argument says
  // whether there is a value to write: it is false at 0, although a new object holds 4, so by that
  // flag alone a zero would come back as 4.
  void DefineProperties(TFiler* Filer) override {
    TComponent::DefineProperties(Filer);
    Filer->DefineProperty(
        u"Kept", [this](TReader* Reader) { kept_ = Reader->ReadInteger(); },
        [this](TWriter* Writer) { Writer->WriteInteger(kept_); }, kept_ != 0);
  }

 private:
  bool follows_ = true;
  bool own_ = false;
  // Twice the four slots, so a new object already agrees with what SetSlots(4) gives.
  Integer span_ = 8;
  Integer slots_ = 4;
  Integer kept_ = 4;
};

// The order matters to the tests: Follows stands before Own and Span before Slots, so a reader
// going down this list sets the dependent value first and then the property that overwrites it.
TRENVIK_PUBLISHED(TTestDependents) {
  P.Property("Follows", &TTestDependents::Follows, &TTestDependents::SetFollows).Default(true);
  P.Property("Own", &TTestDependents::Own, &TTestDependents::SetOwn).Default(false);
  P.Property("Span", &TTestDependents::Span, &TTestDependents::SetSpan).Default(0);
  P.Property("Slots", &TTestDependents::Slots, &TTestDependents::SetSlots).Default(0);
}

// A collection with texts of its own around its items.
class TTestCaptionedColumns : public TOwnedCollection {
  TRENVIK_CLASS(TTestCaptionedColumns, TOwnedCollection);

 public:
  // The items are TTestColumn objects, which is why the tests can cast what Add and Items return.
  explicit TTestCaptionedColumns(TPersistent* AOwner) : TOwnedCollection(AOwner, TTestColumn::StaticClass()) {}
  const String& Caption() const { return caption_; }
  void SetCaption(const String& v) { caption_ = v; }
  Integer Gap() const { return gap_; }
  void SetGap(Integer v) { gap_ = v; }

 private:
  // Not empty, so that a caption left out of the text can be told from one read as empty.
  String caption_ = u"made";
  Integer gap_ = 0;
};

TRENVIK_PUBLISHED(TTestCaptionedColumns) {
  P.Property("Caption", &TTestCaptionedColumns::Caption, &TTestCaptionedColumns::SetCaption);
  P.Property("Gap", &TTestCaptionedColumns::Gap, &TTestCaptionedColumns::SetGap).Default(0);
}

class TTestCaptionedHost : public TComponent {
  TRENVIK_CLASS(TTestCaptionedHost, TComponent);

 public:
  // The collection gets the host as its owner and is freed with it.
  explicit TTestCaptionedHost(TComponent* AOwner)
      : TComponent(AOwner), columns_(std::make_unique<TTestCaptionedColumns>(this)) {}
  TTestCaptionedColumns* Columns() const { return columns_.get(); }
  // Copies into the collection the host already has; columns_ itself is not replaced, and v stays
  // the caller's.
  void SetColumns(TTestCaptionedColumns* v) { columns_->Assign(v); }

 private:
  std::unique_ptr<TTestCaptionedColumns> columns_;
};

TRENVIK_PUBLISHED(TTestCaptionedHost) {
  P.Property("Columns", &TTestCaptionedHost::Columns, &TTestCaptionedHost::SetColumns);
}

// Takes forms through both formats: TextOf goes from component to binary to text, and Read goes
// from text to binary to a new form, so a round trip exercises the writer, the reader and both
// converters.
class WrittenDefaultsTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClasses();
    // The reader creates components from the class names in the stream, so these have to be
    // registered before Read meets them.
    RegisterClasses({TTestDependents::StaticClass(), TTestCaptionedHost::StaticClass()});
  }

  // The form's text as written.
  static String TextOf(TComponent* Form) {
    TMemoryStream binary;
    WriteComponent(&binary, Form);
    // Writing leaves the position at the end; without going back to the start the conversion would
    // find nothing to read.
    binary.SetPosition(0);
    return ObjectBinaryToText(&binary);
  }

  // Reads the text into a new form.
  static std::unique_ptr<TTestForm> Read(const String& Text) {
    TMemoryStream binary;
    ObjectTextToBinary(Text, &binary);
    binary.SetPosition(0);
    auto copy = std::make_unique<TTestForm>(nullptr);
    // Fills the form just made, which the caller then owns together with the components read into
    // it.
    ReadComponent(&binary, copy.get());
    return copy;
  }
};

// Each case changes a fresh component, writes its form, reads the text into another form and
// compares the two, first by their getters and then by writing the copy again.
TEST_F(WrittenDefaultsTest, ValuesADefaultRuleWouldLoseReadBack) {
  struct Case {
    const char* what;
    std::function<void(TTestDependents*)> set;
  };
  const Case cases[] = {
      {"a switch on by default, turned on after another turned it off",
       [](TTestDependents* d) {
         // Own clears Follows and the next call restores it, so both end up on. Reading Follows
         // first and Own second would end with Follows off.
         d->SetOwn(true);
         d->SetFollows(true);
       }},
      {"the declared default where the class makes another value", [](TTestDependents* d) { d->SetSlots(0); }},
      {"a value set after one that changes it on reading",
       [](TTestDependents* d) {
         // Slots makes Span 6 and the next call makes it 5. Reading Span = 5 and then Slots = 3
         // would end with 6.
         d->SetSlots(3);
         d->SetSpan(5);
       }},
      {"a defined value left out where the class makes another", [](TTestDependents* d) { d->SetKept(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTestForm form(nullptr);
    form.SetName(u"Form1");
    auto* made = new TTestDependents(&form);
    made->SetName(u"D");
    c.set(made);
    const String text = TextOf(&form);
    auto copy = Read(text);
    auto* read = dynamic_cast<TTestDependents*>(copy->FindComponent(u"D"));
    // The cast gives null for a missing component as well as for one of another class. A failure
    // here leaves the whole test, so the cases after it do not run.
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Follows(), made->Follows());
    EXPECT_EQ(read->Own(), made->Own());
    EXPECT_EQ(read->Span(), made->Span());
    EXPECT_EQ(read->Slots(), made->Slots());
    EXPECT_EQ(read->Kept(), made->Kept());
    // The second writing must match the first, which also shows that the text settles after one
    // round trip.
    EXPECT_EQ(StringToUtf8(TextOf(copy.get())), StringToUtf8(text));
  }
}

TEST_F(WrittenDefaultsTest, ValuesAsMadeAreStillLeftOut) {
  TTestForm form(nullptr);
  form.SetName(u"Form1");
  (new TTestDependents(&form))->SetName(u"D");
  // Follows and Own equal both their made and their declared values, so they are absent. Span and
  // Slots differ from their declared 0 and Kept is not 0, so these appear though nobody set them.
  EXPECT_EQ(StringToUtf8(TextOf(&form)), "object Form1: TTestForm\n  object D: TTestDependents\n    Span = 8\n    Slots = 4\n    Kept = 4\n  end\nend\n");
}

TEST_F(WrittenDefaultsTest, ACollectionsOwnPropertiesFollowItsItems) {
  TTestForm form(nullptr);
  form.SetName(u"Form1");
  auto* host = new TTestCaptionedHost(&form);
  host->SetName(u"H");
  // This column stays as made and gives an empty item; the next one, with its width set, gives an
  // item with a Width line.
  host->Columns()->Add();
  static_cast<TTestColumn*>(host->Columns()->Add())->SetWidth(10);
  host->Columns()->SetCaption(u"Сумма");
  host->Columns()->SetGap(3);
  const String text = TextOf(&form);
  // The collection's own properties come after the closing bracket of the items, under the dotted
  // name of the property that holds them.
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
  EXPECT_EQ(static_cast<TTestColumn*>(read->Columns()->Items(1))->Width(), 10);
  EXPECT_EQ(read->Columns()->Caption(), u"Сумма");
  EXPECT_EQ(read->Columns()->Gap(), 3);
}

// With no Columns.Caption or Columns.Gap line in the text, both keep the values the constructor
// gave them, while the item is still read.
TEST_F(WrittenDefaultsTest, AFileWithoutACollectionsOwnPropertiesReadsAsBefore) {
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
  EXPECT_EQ(read->Columns()->Caption(), u"made");
  EXPECT_EQ(read->Columns()->Gap(), 0);
}

}  // namespace
