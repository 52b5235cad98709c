// The lookup editor with its list open while the lookup rows, their dataset or the lookup field go:
// the keys, characters and wheel that follow act on what is left, under the sanitizers.
#include <functional>
#include <string>
#include <vector>

#include "dx/editors/tests/dxLookupEditTestSupport.h"

namespace lookup_linked_freed {

struct Loss {
  const char* name;
  std::function<void(DxLookupEditTest*)> take;
};

class LookupLinkedFreed : public DxLookupEditTest, public ::testing::WithParamInterface<Loss> {
 public:
  void CloseLookupRows() { kats->Close(); }
  void FreeLookupDataSet() {
    delete kats;
    kats = nullptr;
  }
  void FreeLookupField() {
    delete kat;
    kat = nullptr;
  }
};

const std::vector<Loss> kLosses{
    {"LookupRowsClosed", [](DxLookupEditTest* t) { static_cast<LookupLinkedFreed*>(t)->CloseLookupRows(); }},
    {"LookupDataSetFreed",
     [](DxLookupEditTest* t) { static_cast<LookupLinkedFreed*>(t)->FreeLookupDataSet(); }},
    {"LookupFieldFreed", [](DxLookupEditTest* t) { static_cast<LookupLinkedFreed*>(t)->FreeLookupField(); }},
};

TEST_P(LookupLinkedFreed, TheOpenListAndTheKeysAfterwardsTouchNothingGone) {
  edit->ImmediateDropDown = false;
  Key(VK_F4);
  ASSERT_TRUE(IsWindowVisible(edit->PopupList()->Handle()));
  Key(VK_DOWN);
  GetParam().take(this);
  Pump();
  for (UINT vk : {UINT(VK_DOWN), UINT(VK_RETURN), UINT(VK_F4), UINT(VK_ESCAPE)}) Key(vk);
  Type("с");
  Key(VK_BACK);
  SimulateWheel(-120, At(edit, 5, 5));
  Pump();
  EXPECT_TRUE(exceptions_.empty());
  EXPECT_FALSE(edit->PopupList()->HandleAllocated() && IsWindowVisible(edit->PopupList()->Handle()));
  // What the cell shows is what its field shows, while there is a field.
  if (kat) {
    EXPECT_EQ(Shown(), StringToUtf8(kat->AsString()));
  }
}

INSTANTIATE_TEST_SUITE_P(Each, LookupLinkedFreed, ::testing::ValuesIn(kLosses),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace lookup_linked_freed
