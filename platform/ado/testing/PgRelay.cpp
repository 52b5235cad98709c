/*
 * Passes bytes between accepted Unix-socket clients and one TCP connection each, in a single
 * thread that polls them all. The test's thread arms a fault by storing it in an atomic; the loop
 * takes it when a client's bytes run a statement, then either closes the pair at once or marks it,
 * so that the server's next bytes are withheld, cut short or followed by silence. Only the loop
 * touches the pairs, so they need no lock; the constructor starts it once the socket listens, and
 * the destructor wakes it through a pipe and joins it.
 */
#include "platform/ado/testing/PgRelay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/rtl/String.h"

namespace {

sockaddr_un Address(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path is a fixed array and the terminating zero must fit too, so a path of exactly its size
  // is refused.
  if (path.size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long: " + path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

bool WriteAll(int fd, const char* data, ssize_t size) {
  while (size > 0) {
    // write may take only part of the data, so the rest is offered again until none is left; a
    // size of 0 succeeds without a call.
    const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
    if (n <= 0) return false;
    data += n;
    size -= n;
  }
  return true;
}

struct TRelayedPair {
  int client, server;
  bool dropAnswer = false;
  // What becomes of the answer after answerLeft more bytes (TPgRelay's kCut or kStall; 0: nothing).
  int answerEnd = 0;
  size_t answerLeft = 0;
  bool stalled = false;  // nothing goes either way any more
};

// Whether the client's messages run a statement: an Execute of the extended protocol or a simple
// Query (each message a type byte and a length counting itself).
bool RunsAStatement(const char* data, ssize_t size) {
  // A header needs five bytes. A 'P' message of length 20 moves at from 0 to 21, where an 'E'
  // after it is found.
  for (ssize_t at = 0; at + 5 <= size;) {
    const auto* length = reinterpret_cast<const unsigned char*>(data + at + 1);
    if (data[at] == 'E' || data[at] == 'Q') return true;
    at += 1 + ((ssize_t{length[0]} << 24) | (length[1] << 16) | (length[2] << 8) | length[3]);
  }
  return false;
}

}  // namespace

TPgRelay::TPgRelay(const TDbConnectParams& server) {
  for (const auto& [name, value] : server.Options)
    if (name == u"Port") port_ = std::atoi(StringToUtf8(value).c_str());
  if (port_ <= 0 || server.DataSource != u"127.0.0.1")
    throw std::runtime_error("the relay reaches a server on 127.0.0.1 with its port given");
  // libpq looks for a socket of this name in the folder it is given, so the relay must use the
  // server's own port number.
  socketName_ = "/.s.PGSQL." + std::to_string(port_);
  char folder[] = "/tmp/trenvik-relay-XXXXXX";
  if (!::mkdtemp(folder)) throw std::runtime_error("cannot make the relay's folder");
  folder_ = folder;
  listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = Address(folder_ + socketName_);
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 8) != 0 || ::pipe2(wake_, O_CLOEXEC) != 0)
    throw std::runtime_error("cannot listen in " + folder_);
  thread_ = std::thread([this] { Loop(); });
}

TPgRelay::~TPgRelay() {
  const char stop = 's';
  // The join precedes the closing, because the loop still polls these descriptors until it sees
  // the byte.
  if (::write(wake_[1], &stop, 1) == 1) thread_.join();
  for (int fd : {listener_, wake_[0], wake_[1]})
    if (fd >= 0) ::close(fd);
  ::unlink((folder_ + socketName_).c_str());
  ::rmdir(folder_.c_str());
}

String TPgRelay::Folder() const { return Utf8ToString(folder_); }

void TPgRelay::Loop() {
  std::vector<TRelayedPair> pairs;
  const auto drop = [&pairs](size_t i) {
    ::close(pairs[i].client);
    ::close(pairs[i].server);
    pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(i));
  };
  for (;;) {
    std::vector<pollfd> watched{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
    // A stalled pair is not watched (poll passes over a negative descriptor).
    for (const TRelayedPair& p : pairs) {
      watched.push_back({p.stalled ? -1 : p.client, POLLIN, 0});
      watched.push_back({p.stalled ? -1 : p.server, POLLIN, 0});
    }
    if (::poll(watched.data(), watched.size(), -1) < 0) continue;
    if (watched[0].revents) break;
    // From the last pair down: a dropped pair leaves the earlier ones where they were.
    for (size_t i = pairs.size(); i-- > 0;) {
      const pollfd& fromClient = watched[2 + 2 * i];
      const pollfd& fromServer = watched[3 + 2 * i];
      char buffer[65536];
      if (fromServer.revents) {
        const ssize_t n = ::read(pairs[i].server, buffer, sizeof buffer);
        if (n > 0 && pairs[i].dropAnswer) {
          ++dropped_;
          drop(i);
          // pairs[i] is now another pair or none, so the client's half must be skipped.
          continue;
        }
        TRelayedPair& p = pairs[i];
        // With answerLeft 10, a read of 4 passes 4 and leaves 6; a read of 50 then passes 6 and
        // reaches the end.
        const ssize_t passed = p.answerEnd ? std::min(n, static_cast<ssize_t>(p.answerLeft)) : n;
        if (n <= 0 || !WriteAll(p.client, buffer, passed)) {
          drop(i);
          continue;
        }
        if (p.answerEnd) {
          p.answerLeft -= static_cast<size_t>(passed);
          if (p.answerLeft == 0 && p.answerEnd == kCut) {
            ++dropped_;
            drop(i);
            continue;
          }
          if (p.answerLeft == 0) {
            p.stalled = true;
            continue;
          }
        }
      }
      if (fromClient.revents) {
        const ssize_t n = ::read(pairs[i].client, buffer, sizeof buffer);
        // The exchange disarms the fault as it is taken, so one statement gets it; messages that
        // only prepare leave it armed.
        const int dropping = n > 0 && RunsAStatement(buffer, n) ? drop_.exchange(kNone) : kNone;
        if (dropping == kStatement) {
          ++dropped_;
          drop(i);
          continue;
        }
        pairs[i].dropAnswer = pairs[i].dropAnswer || dropping == kAnswer;
        if (dropping == kCut || dropping == kStall) {
          pairs[i].answerEnd = dropping;
          // Arm stores after_ before drop_, so the count is already set when the fault is seen.
          pairs[i].answerLeft = after_;
        }
        if (n <= 0 || !WriteAll(pairs[i].server, buffer, n)) drop(i);
      }
    }
    // Taken after the pairs polled: a new one has no place in watched yet.
    if (watched[1].revents & POLLIN) {
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      address.sin_port = htons(static_cast<uint16_t>(port_));
      if (client >= 0 && server >= 0 &&
          ::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        pairs.push_back({client, server, false});
      } else {
        if (client >= 0) ::close(client);
        if (server >= 0) ::close(server);
      }
    }
  }
  // Closes the pairs still open, stalled ones included.
  for (size_t i = pairs.size(); i-- > 0;) drop(i);
}
