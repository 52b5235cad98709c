// Items following an action when read from a form file: the action before or after the items, an
// item with values of its own (a visibility too) beside one left at the defaults, and the form
// written back.
#include <gtest/gtest.h>

#include <string>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarManager.h"
#include "platform/classes/testing/FormText.h"
#include "platform/forms/ActnList.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/String.h"

namespace {

// A fragment without the enclosing form, so that it can be put before or after the bars.
const char* const kActions =
    "  object ActionList1: TActionList\n"
    "    object Action1: TAction\n"
    "      Caption = '&Открыть...'\n"
    "      Hint = 'Open|Opens a card'\n"
    "      ShortCut = 16463\n"
    "    end\n"
    "  end\n";

// Plain1 sets nothing that the action supplies. Own1 sets its caption, hint and visibility but no
// shortcut, so that one value must still come from the action. With this text first, Action1 is
// named before it has been read.
const char* const kBars =
    "  object BarManager1: TdxBarManager\n"
    "    Categories.Strings = (\n      'Default')\n"
    "    Categories.ItemsVisibles = (\n      2)\n"
    "    Categories.Visibles = (\n      True)\n"
    "  object Plain1: TdxBarButton\n"
    "    Action = Action1\n"
    "    Category = 0\n"
    "  end\n"
    "  object Own1: TdxBarButton\n"
    "    Action = Action1\n"
    "    Caption = 'Own'\n"
    "    Category = 0\n"
    "    Hint = 'Mine'\n"
    "    Visible = ivInCustomizing\n"
    "  end\n"
    "  end\n";

TdxBarButton* ButtonOf(TForm* form, const char* name) {
  return static_cast<TdxBarButton*>(form->FindComponent(S(name)));
}

// Holds for a form read from either text order and for one read back after writing, so the same
// checks serve both.
void ExpectFollowing(TForm* form) {
  TdxBarButton* plain = ButtonOf(form, "Plain1");
  TdxBarButton* own = ButtonOf(form, "Own1");
  ASSERT_TRUE(plain && own);
  EXPECT_EQ(plain->Caption(), S("&Открыть..."));
  EXPECT_EQ(plain->Hint(), S("Open|Opens a card"));
  EXPECT_EQ(plain->ShortCut(), 16463);
  EXPECT_EQ(plain->Visible(), ivAlways);
  EXPECT_EQ(own->Caption(), S("Own"));
  EXPECT_EQ(own->Hint(), S("Mine"));
  EXPECT_EQ(own->ShortCut(), 16463);
  EXPECT_EQ(own->Visible(), ivInCustomizing);
}

class BarItemActionReadInAnyOrder : public testing::TestWithParam<bool> {};

TEST_P(BarItemActionReadInAnyOrder, DefaultsFollowOwnValuesStay) {
  const bool actionsFirst = GetParam();
  const std::string body = actionsFirst ? std::string(kActions) + kBars : std::string(kBars) + kActions;
  auto form = ReadNewFromFormText<TForm>(S("object Form1: TForm\n" + body + "end\n"));
  ExpectFollowing(form.get());

  const String written = FormText(form.get());
  // The first and last match are the same place only if the caption is written once, by the
  // action. A second copy would mean that Plain1 had stored the value it merely follows; a caption
  // lost altogether would show in the second reading below.
  EXPECT_EQ(written.find(S("'&Открыть...'")), written.rfind(S("'&Открыть...'"))) << StringToUtf8(written);
  auto again = ReadNewFromFormText<TForm>(written);
  ExpectFollowing(again.get());
}

// Bool supplies false and true: bars first, then actions first.
INSTANTIATE_TEST_SUITE_P(Orders, BarItemActionReadInAnyOrder, testing::Bool());

}  // namespace
