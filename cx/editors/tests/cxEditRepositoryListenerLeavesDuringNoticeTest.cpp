// A repository item tells its listeners from the last registered to the first, so that one may stop
// listening from inside the call: the others are still told exactly once, in that order.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/editors/cxEdit.h"
#include "cx/editors/cxEditProperties.h"

namespace repository_listener_leaves {

struct Journal {
  std::vector<String> lines;
};

class Listener : public IcxEditRepositoryItemListener {
 public:
  Listener(Journal& AJournal, String AName, bool ALeaves) : journal_(AJournal), name_(std::move(AName)), leaves_(ALeaves) {}
  void ItemRemoved(TcxEditRepositoryItem* Sender) override { Note(Sender, u"removed"); }
  void PropertiesChanged(TcxEditRepositoryItem* Sender) override { Note(Sender, u"changed"); }

 private:
  void Note(TcxEditRepositoryItem* Sender, const String& AWhat) {
    journal_.lines.push_back(name_ + u" " + AWhat);
    if (leaves_) Sender->RemoveListener(this);
  }
  Journal& journal_;
  String name_;
  bool leaves_;
};

TEST(RepositoryListenerLeavesDuringNotice, TheOthersAreToldOnceFromLastToFirst) {
  for (bool freed : {false, true}) {
    SCOPED_TRACE(freed ? "item freed" : "properties changed");
    Journal journal;
    Listener first(journal, u"first", false), middle(journal, u"middle", true), last(journal, u"last", false);
    auto item = std::make_unique<TcxEditRepositoryItem>(nullptr);
    item->AddListener(&first);
    item->AddListener(&middle);
    item->AddListener(&middle);  // a second registration is no second listener
    item->AddListener(&last);
    const String what = freed ? u"removed" : u"changed";
    if (freed)
      item.reset();
    else
      item->Properties()->SetReadOnly(!item->Properties()->ReadOnly());
    EXPECT_EQ(journal.lines, (std::vector<String>{u"last " + what, u"middle " + what, u"first " + what}));
    if (!freed) {
      EXPECT_EQ(item->ListenerCount(), 2);
      journal.lines.clear();
      item->Properties()->Changed();
      EXPECT_EQ(journal.lines, (std::vector<String>{u"last changed", u"first changed"}));
      item->RemoveListener(&first);
      item->RemoveListener(&last);
    }
  }
}

}  // namespace repository_listener_leaves
