// A relay between the driver and the tests' server, standing for the network: connections made to
// its folder go on to the server's socket, and it can drop the connection with the answer to the
// next statement run (not one only prepared), after the server did the work, as a relay or a
// network that fails then does.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "platform/rtl/Types.h"

class TPgRelay {
 public:
  // Relays to the server listening in serverFolder on port 5432, from a folder of its own.
  explicit TPgRelay(const String& serverFolder);
  ~TPgRelay();
  TPgRelay(const TPgRelay&) = delete;
  TPgRelay& operator=(const TPgRelay&) = delete;

  // The folder a connection names (its Data Source) to go through the relay.
  String Folder() const;
  // The answer to the next statement run is not passed on: its connection is closed instead.
  void DropNextAnswer() { drop_ = kAnswer; }
  // The next statement run never reaches the server: its connection is closed instead.
  void DropNextStatement() { drop_ = kStatement; }
  // Connections dropped so far.
  int Dropped() const { return dropped_; }

 private:
  void Loop();

  std::string server_, folder_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};
  static constexpr int kNone = 0, kAnswer = 1, kStatement = 2;
  std::atomic<int> drop_{kNone};
  std::atomic<int> dropped_{0};
  std::thread thread_;
};
