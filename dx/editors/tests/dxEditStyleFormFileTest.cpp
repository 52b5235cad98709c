// Styles and controllers through a form file: assigned values that equal the defaults, empty edge
// sets, and an editor written before or after the controller it names.
#include <gtest/gtest.h>

#include <memory>

#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxEditStyles.h"
#include "platform/classes/testing/FormText.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/String.h"

namespace {

// The order in which the form gets its two components, and so the order in which they stand in the
// text.
struct StoredOrder {
  bool controllerFirst;
};

class EditStyleFormFile : public testing::TestWithParam<StoredOrder> {};

// The values set here and those AddEditor sets overlap only in the edges. Border colour, border
// style and hot tracking can therefore reach the editor only through the controller link, which is
// how the test tells a restored link from restored values.
void AddController(TForm* Form) {
  auto* controller = new TdxEditStyleController(Form);
  controller->SetName(u"Looks");
  controller->SetBorderColor(clRed);
  controller->SetBorderStyle(xbsSingle);
  controller->SetHotTrack(true);
  controller->SetEdges({});
}

void AddEditor(TForm* Form) {
  auto* editor = new TdxCheckEdit(Form);
  editor->SetName(u"Box");
  editor->SetParent(Form);
  // Values equal to what the defaults give, stated on purpose: they must come back stated.
  editor->Style()->SetButtonStyle(editor->Style()->ButtonStyle());
  // An empty set is a value like any other: it has to be written and read as assigned, not dropped
  // as if nothing had been set.
  editor->Style()->SetEdges({});
  editor->Style()->SetShadow(false);
}

}  // namespace

TEST_P(EditStyleFormFile, ValuesAndControllerLinkComeBack) {
  auto form = std::make_unique<TForm>(nullptr);
  if (GetParam().controllerFirst) AddController(form.get());
  AddEditor(form.get());
  if (!GetParam().controllerFirst) AddController(form.get());
  // The link is made once both components exist, so the creation order changes the order in the
  // text and not the way they are linked.
  static_cast<TdxCheckEdit*>(form->FindComponent(u"Box"))
      ->SetStyleController(static_cast<TdxEditStyleController*>(form->FindComponent(u"Looks")));
  const String text = FormText(form.get());

  auto read = ReadNewFromFormText<TForm>(text);
  auto* controller = dynamic_cast<TdxEditStyleController*>(read->FindComponent(u"Looks"));
  auto* editor = dynamic_cast<TdxCheckEdit*>(read->FindComponent(u"Box"));
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(editor, nullptr);

  EXPECT_EQ(controller->BorderColor(), clRed);
  EXPECT_EQ(controller->BorderStyle(), xbsSingle);
  EXPECT_TRUE(controller->HotTrack());
  // Edges default to dxAllEdges, so an empty set lost on the way would come back as all edges.
  EXPECT_TRUE(controller->Edges().Empty()) << StringToUtf8(text);
  EXPECT_EQ(editor->StyleController(), controller);
  EXPECT_TRUE(controller->HasLink(editor));
  TdxEditStyle* style = editor->Style();
  // Exactly the three values the editor stated. A controller value copied into the editor's own
  // style while reading would show up here as an extra member.
  EXPECT_EQ(style->AssignedValues(), (TdxEditStyleValues{svButtonStyle, svEdges, svShadow})) << StringToUtf8(text);
  EXPECT_TRUE(style->Edges().Empty());
  EXPECT_EQ(style->BorderColor(), clRed);
  EXPECT_EQ(style->BorderStyle(), xbsSingle);
  EXPECT_TRUE(style->HotTrack());
  // Writing the restored form again must give the same text, which also covers the component order
  // and values not checked one by one.
  EXPECT_EQ(FormText(read.get()), text);
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, EditStyleFormFile,
                         testing::Values(StoredOrder{true}, StoredOrder{false}),
                         [](const auto& Info) { return Info.param.controllerFirst ? "ControllerFirst" : "EditorFirst"; });

TEST(EditStyleFormFile, UnassignedStyleWritesNoValues) {
  auto form = std::make_unique<TForm>(nullptr);
  AddController(form.get());
  auto* editor = new TdxCheckEdit(form.get());
  editor->SetName(u"Plain");
  editor->SetParent(form.get());
  const String text = FormText(form.get());
  // The controller beside the editor holds a border style and edges too, so the search goes for
  // the Style. prefix of an editor's own values.
  EXPECT_EQ(text.find(u"Style.BorderStyle"), String::npos) << StringToUtf8(text);
  EXPECT_EQ(text.find(u"Style.Edges"), String::npos) << StringToUtf8(text);

  auto read = ReadNewFromFormText<TForm>(text);
  auto* back = dynamic_cast<TdxCheckEdit*>(read->FindComponent(u"Plain"));
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->Style()->AssignedValues().Empty());
  // No controller was named, so the value comes from the check editors' default controller and not
  // from Looks, although both were on the same form.
  EXPECT_EQ(back->Style()->BorderStyle(), DefaultCheckEditStyleController()->BorderStyle());
}
