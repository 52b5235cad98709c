// A relay between the driver and the tests' server, standing for the network: connections made to
// its folder go on to the server's socket, and it can drop the connection with the answer to the
// next statement run (not one only prepared), after the server did the work, as a relay or a
// network that fails then does, or cut or stall it part of the way through that answer. The server is reached over TCP, as a login with a password is.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "platform/ado/DbDriver.h"
#include "platform/rtl/Types.h"

class TPgRelay {
 public:
  // Relays to the server the connection items name (127.0.0.1 and their Port), from a socket in
  // a folder of its own for the same port.
  explicit TPgRelay(const TDbConnectParams& server);
  ~TPgRelay();
  TPgRelay(const TPgRelay&) = delete;
  TPgRelay& operator=(const TPgRelay&) = delete;

  // The folder a connection names (its Data Source) to go through the relay.
  String Folder() const;
  // The answer to the next statement run is not passed on: its connection is closed instead.
  void DropNextAnswer() { drop_ = kAnswer; }
  // The next statement run never reaches the server: its connection is closed instead.
  void DropNextStatement() { drop_ = kStatement; }
  // The answer to the next statement run is passed on for its first Bytes, then its connection is
  // closed: a read cut in the middle.
  void CutNextAnswerAfter(size_t Bytes) { Arm(kCut, Bytes); }
  // The same, but the connection then stays open and nothing more goes either way, as over a
  // network that stops delivering; it is closed with the relay.
  void StallNextAnswerAfter(size_t Bytes) { Arm(kStall, Bytes); }
  // Connections dropped so far.
  int Dropped() const { return dropped_; }

 private:
  void Loop();

  std::string folder_, socketName_;
  int port_ = 0;
  int listener_ = -1;
  int wake_[2] = {-1, -1};
  void Arm(int Kind, size_t Bytes) {
    after_ = Bytes;
    drop_ = Kind;
  }

  static constexpr int kNone = 0, kAnswer = 1, kStatement = 2, kCut = 3, kStall = 4;
  std::atomic<int> drop_{kNone};
  std::atomic<size_t> after_{0};
  std::atomic<int> dropped_{0};
  std::thread thread_;
};
