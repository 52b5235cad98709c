// A form file's controls are laid out once the whole form is read: each parent once, not once for
// every child's Loaded (a form of thousands of controls read in time growing with their square).
#include <string>

#include "platform/classes/testing/FormText.h"
#include "platform/forms/tests/FormsTestSupport.h"

namespace {

class TLayoutCountingForm : public TForm {
  TRENVIK_CLASS(TLayoutCountingForm, TForm);

 public:
  explicit TLayoutCountingForm(TComponent* AOwner) : TForm(AOwner) {}
  int layouts = 0;
  int clientRects = 0;

 protected:
  void AlignControls(TControl* AControl, RECT& Rect) override {
    ++layouts;
    TForm::AlignControls(AControl, Rect);
  }

 public:
  RECT ClientRect() override {
    ++clientRects;
    return TForm::ClientRect();
  }
};

}  // namespace

TRENVIK_PUBLISHED(TLayoutCountingForm) { (void)P; }

namespace {

class FormReadLayout : public FormsTest {};

TEST_F(FormReadLayout, EachParentIsLaidOutOnceAfterTheRead) {
  constexpr int kEdits = 200;
  std::string text = "object Counted: TLayoutCountingForm\n  Width = 400\n  Height = 300\n";
  text += "  object Top: TPanel\n    Align = alTop\n    Height = 40\n  end\n";
  for (int i = 0; i < kEdits; ++i)
    text += "  object Edit" + std::to_string(i) + ": TEdit\n    Left = " + std::to_string(i) +
            "\n    Top = 50\n    Width = 100\n    Height = 21\n    Anchors = [akLeft, akTop, akRight]\n  end\n";
  text += "end\n";
  auto* form = new TLayoutCountingForm(nullptr);
  forms_.push_back(form);
  ReadFormText(Utf8ToString(text), form);

  EXPECT_EQ(form->layouts, 1);
  // One look each for the anchors' distances, not one per child for every child read.
  EXPECT_LE(form->clientRects, 2 * kEdits);
  // Laid out as before: the panel across the top, each edit keeping its distance to the right side.
  auto* top = static_cast<TControl*>(form->FindComponent(u"Top"));
  EXPECT_EQ(top->Width(), form->ClientWidth());
  form->SetWidth(form->Width() + 30);
  auto* last = static_cast<TControl*>(form->FindComponent(u"Edit" + Utf8ToString(std::to_string(kEdits - 1))));
  EXPECT_EQ(last->Width(), 130);
  EXPECT_EQ(top->Width(), form->ClientWidth());
}

}  // namespace
