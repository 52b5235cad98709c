// An image combo item letting go of image lists freed before it while an editor shows the item, and
// the item freed before its lists.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors-ext/cxEditRepositoryItems.h"
#include "cx/editors-ext/tests/cxSolidImages.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace image_combo_lists_freed {

class ImageComboItemImages : public CxControlsTest {};

}  // namespace image_combo_lists_freed

using namespace image_combo_lists_freed;

TEST_F(ImageComboItemImages, ImageListsFreedBeforeTheItemAreLetGoWhileAnEditorShowsIt) {
  TForm* form = MakeForm();
  auto* item = new TcxEditRepositoryImageComboBoxItem(form);
  auto images = SolidImages({clRed});
  auto large = SolidImages({clBlue});
  auto* props = static_cast<TcxImageComboBoxProperties*>(item->Properties());
  props->SetImages(images.get());
  props->SetLargeImages(large.get());
  props->Items()->Add(u"one", 1, 0);
  auto* edit = Add<TcxImageComboBox>(form, 10, 10, 150, 24);
  edit->SetRepositoryItem(item);
  edit->SetEditValue(1);
  form->Show();
  Pump();
  images.reset();
  EXPECT_EQ(props->Images(), nullptr);
  EXPECT_EQ(props->LargeImages(), large.get());
  edit->Invalidate();
  Pump();  // drawn without the freed list
  large.reset();
  EXPECT_EQ(props->LargeImages(), nullptr);
  edit->Invalidate();
  Pump();
  // A new list set afterwards is taken as usual.
  auto again = SolidImages({clLime});
  props->SetImages(again.get());
  EXPECT_EQ(props->Images(), again.get());
  delete item;  // the item first, the list after it
  EXPECT_EQ(edit->RepositoryItem(), nullptr);
  again.reset();
  Pump();
}
