// A style controller writes only what differs from the defaults it is made with, which for the check
// editors' controller are its own; every value comes back from the form file.
#include <gtest/gtest.h>

#include <memory>

#include "dx/editors/dxCheckEdit.h"
#include "platform/classes/testing/FormText.h"

namespace {

template <class TController>
std::unique_ptr<TController> ReadController(const String& Text) {
  auto read = std::make_unique<TController>(nullptr);
  TMemoryStream binary;
  ObjectTextToBinary(Text, &binary);
  binary.SetPosition(0);
  TReader(&binary).ReadRootComponent(read.get());
  return read;
}

template <class TController>
void ExpectDefaultsLeftOutAndChangesKept(TdxEditBorderStyle Other, TdxEditButtonViewStyle OtherButtons) {
  TController fresh(nullptr);
  fresh.SetName(u"Styles");
  const String plain = FormText(&fresh);
  for (const char16_t* name : {u"BorderStyle", u"ButtonStyle", u"Edges"})
    EXPECT_EQ(plain.find(name), String::npos) << StringToUtf8(name) << "\n" << StringToUtf8(plain);

  fresh.SetBorderStyle(Other);
  fresh.SetButtonStyle(OtherButtons);
  fresh.SetEdges(TdxEditEdges{edgTop});
  std::unique_ptr<TController> read = ReadNewFromFormText<TController>(FormText(&fresh));
  EXPECT_EQ(read->BorderStyle(), Other);
  EXPECT_EQ(read->ButtonStyle(), OtherButtons);
  EXPECT_EQ(read->Edges(), TdxEditEdges{edgTop});
}

TEST(DxStyleControllerFormFile, TheEditorsControllerKeepsWhatDiffersFromItsDefaults) {
  // The check editors' defaults are other values for this one.
  ExpectDefaultsLeftOutAndChangesKept<TdxEditStyleController>(xbsNone, bts3D);
}

TEST(DxStyleControllerFormFile, TheCheckEditorsControllerKeepsWhatDiffersFromItsOwnDefaults) {
  // The plain editors' defaults are other values for this one.
  ExpectDefaultsLeftOutAndChangesKept<TdxCheckEditStyleController>(xbs3D, btsDefault);
}

}  // namespace
