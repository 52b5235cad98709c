// ImmediatePost on editors hosted in place: the change a user makes by one gesture (a toggle, a
// step, an item accepted from the list) is posted through the in-place post handler at once, once;
// without ImmediatePost, or when the gesture takes nothing, nothing is posted. A post handler that
// frees the editor ends the gesture safely.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/tests/cxInplaceHost.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

struct GestureCase {
  const char* Name;
  std::function<std::unique_ptr<TcxCustomEditProperties>()> MakeProperties;
  Variant Start;
  std::vector<std::pair<UINT, UINT>> Keys;  // virtual key, modifiers
  int PostsWithImmediatePost;
};

std::unique_ptr<TcxCustomEditProperties> CheckBoxProperties() {
  return std::make_unique<TcxCheckBoxProperties>(nullptr);
}
std::unique_ptr<TcxCustomEditProperties> SpinProperties() {
  auto p = std::make_unique<TcxSpinEditProperties>(nullptr);
  p->SetValueType(vtInt);
  return p;
}
std::unique_ptr<TcxCustomEditProperties> ComboProperties() {
  auto p = std::make_unique<TcxComboBoxProperties>(nullptr);
  for (const char16_t* item : {u"one", u"two", u"three"}) p->Items()->Add(item);
  return p;
}

const GestureCase kCases[] = {
    {"CheckBoxSpace", CheckBoxProperties, false, {{VK_SPACE, 0}}, 1},
    {"SpinUp", SpinProperties, 5, {{VK_UP, 0}}, 1},
    {"SpinTwoSteps", SpinProperties, 5, {{VK_UP, 0}, {VK_DOWN, 0}}, 2},
    {"ComboItemAcceptedByEnter", ComboProperties, u"one", {{VK_F4, 0}, {VK_DOWN, 0}, {VK_RETURN, 0}}, 1},
    {"ComboItemAcceptedByAltUp", ComboProperties, u"one", {{VK_F4, 0}, {VK_DOWN, 0}, {VK_UP, 4}}, 1},
    {"ComboListAbandonedByEsc", ComboProperties, u"one", {{VK_F4, 0}, {VK_DOWN, 0}, {VK_ESCAPE, 0}}, 0},
};

class InplaceImmediatePost : public CxControlsTest,
                             public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(InplaceImmediatePost, PostsEachGestureOnceOnlyWhenAsked) {
  const GestureCase& c = kCases[std::get<0>(GetParam())];
  const bool immediate = std::get<1>(GetParam());
  SCOPED_TRACE(c.Name);
  TForm* form = MakeForm();
  TInplaceHost host(form);
  form->Show();
  Pump();
  auto properties = c.MakeProperties();
  properties->SetImmediatePost(immediate);
  TcxCustomEdit* edit = host.Open(properties.get(), c.Start);
  int posts = 0;
  edit->OnInplacePost = [&](TObject*) { ++posts; };
  for (const auto& [vk, modifiers] : c.Keys) Key(vk, modifiers);
  EXPECT_EQ(posts, immediate ? c.PostsWithImmediatePost : 0);
  if (immediate && c.PostsWithImmediatePost > 0) {
    EXPECT_FALSE(edit->Modified());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, InplaceImmediatePost,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kCases))),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                           return std::string(kCases[std::get<0>(info.param)].Name) +
                                  (std::get<1>(info.param) ? "Immediate" : "Deferred");
                         });

// The grid's post handler may close the cell by freeing the editor: the gesture that posted then ends
// without touching it.
class InplacePostHandlerFreesTheEditor : public CxControlsTest, public ::testing::WithParamInterface<int> {};

TEST_P(InplacePostHandlerFreesTheEditor, EndsTheGestureSafely) {
  const GestureCase& c = kCases[GetParam()];
  TForm* form = MakeForm();
  form->Show();
  Pump();
  auto properties = c.MakeProperties();
  properties->SetImmediatePost(true);
  auto list = std::make_unique<TcxInplaceEditList>();
  TcxCustomEdit* edit = list->GetEdit(properties.get());
  edit->SetParent(form);
  edit->SetBounds(10, 40, 160, 22);
  edit->SetEditValue(c.Start);
  std::unique_ptr<TcxCustomEditData> data;
  edit->Activate(data);
  edit->SetFocus();
  Pump();
  int posts = 0;
  edit->OnInplacePost = [&](TObject*) {
    ++posts;
    list->RemoveItem(properties.get());
  };
  for (const auto& [vk, modifiers] : c.Keys) Key(vk, modifiers);
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(list->FindEdit(properties.get()), nullptr);
  Click(form, 300, 250);
  Key(VK_RETURN);
}

// The gestures that post (the list abandoned by Esc posts nothing; two steps free it at the first).
INSTANTIATE_TEST_SUITE_P(Cases, InplacePostHandlerFreesTheEditor, ::testing::Values(0, 1, 3, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(kCases[info.param].Name);
                         });

}  // namespace
