// A free notificator that goes away from its own OnFreeNotification, while the component it watched
// is being freed, and a second watched component freed afterwards: nothing is reported to a
// notificator that is gone.
#include <gtest/gtest.h>

#include <memory>

#include "cx/foundation/cxControls.h"

namespace freenotificatorfreed {

TEST(cxFreeNotificatorFreedFromItsEvent, TheWatchedComponentsGoOnBeingFreedSafely) {
  auto first = std::make_unique<TComponent>(nullptr);
  auto second = std::make_unique<TComponent>(nullptr);
  TComponent* const watched = first.get();
  auto* notificator = new TcxFreeNotificator(nullptr);
  notificator->AddSender(first.get());
  notificator->AddSender(second.get());
  notificator->AddSender(nullptr);
  int reports = 0;
  notificator->OnFreeNotification = [&](TComponent* Sender) {
    EXPECT_EQ(Sender, watched);
    ++reports;
    delete notificator;
  };
  first.reset();
  EXPECT_EQ(reports, 1);
  second.reset();
  EXPECT_EQ(reports, 1);
}

}  // namespace freenotificatorfreed
