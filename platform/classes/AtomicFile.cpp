#include "platform/classes/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/String.h"

namespace {

TAtomicFileFault& Fault() {
  static TAtomicFileFault fault;
  return fault;
}

bool Injected(TAtomicFileStep step) { return Fault() && Fault()(step); }

// An error number of our own, past the system's: the name is a symbolic link a save refuses.
constexpr int kRefusedLink = -1;

String Reason(int error) {
  if (error == kRefusedLink) return u"It is a symbolic link, and the program never writes through one";
  return Utf8ToString(std::strerror(error));
}

bool IsLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Closes the descriptor and removes the temporary file unless the save got through. The file is
// locked until then, so that another save of the same target tells it from a killed save's leftover.
class TempFile {
 public:
  TempFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {
    // A lock the system does not offer leaves the file unheld; no leftover is then ever removed.
    if (::flock(fd_, LOCK_EX) == 0) holder_ = ::dup(fd_);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(path_.c_str());
    if (holder_ >= 0) ::close(holder_);
  }
  // False when another save took the file for a leftover and removed it before it was locked.
  bool Named() const {
    struct stat st {};
    return ::fstat(fd_, &st) == 0 && st.st_nlink > 0;
  }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  int Close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }
  void Commit() { committed_ = true; }

 private:
  std::string path_;
  int fd_;
  int holder_ = -1;  // keeps the lock past Close, until the rename
  bool committed_ = false;
};

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "<name>.tmp<pid>.<n>": a temporary file of a save of name.
bool IsTemporaryFileOf(std::string_view entry, std::string_view name) {
  if (!entry.starts_with(name) || !entry.substr(name.size()).starts_with(".tmp")) return false;
  entry.remove_prefix(name.size() + 4);
  const size_t dot = entry.find('.');
  return dot != std::string_view::npos && AllDigits(entry.substr(0, dot)) && AllDigits(entry.substr(dot + 1));
}

// Removes a temporary file no save holds any more, and nothing else: a symbolic link, a folder, a
// file replaced under the name meanwhile, or another user's (in a folder shared by all) stays.
void RemoveUnheld(const std::string& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {}, named {};
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
      ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(file.c_str(), &named) == 0 &&
      named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
    ::unlink(file.c_str());
  ::close(fd);
}

int WriteAll(int fd, std::string_view bytes) {
  size_t limit = bytes.size();
  const bool fail = Injected(TAtomicFileStep::afsWrite);
  if (fail) limit /= 2;
  size_t done = 0;
  while (done < limit) {
    const ssize_t n = ::write(fd, bytes.data() + done, limit - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return fail ? EIO : 0;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The temporary files earlier saves of path left behind when they were killed before the rename.
void RemoveLeftovers(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string name = path.substr(path.rfind('/') + 1);
  std::vector<std::string> found;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir))
      if (IsTemporaryFileOf(entry->d_name, name)) found.push_back(folder + "/" + entry->d_name);
    ::closedir(dir);
  }
  for (const std::string& file : found) RemoveUnheld(file);
}

// The file a save of path writes: the one a symbolic link (or a chain of them) names, so the link
// stays a link and the file it names is saved in its own folder.
std::string LinkedFile(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<size_t>(n) >= target.size()) break;
    target.resize(static_cast<size_t>(n));
    path = target.starts_with('/') ? target : FolderOf(path) + "/" + target;
  }
  return path;
}

// A file made read-only is left as it is: its folder would let a rename replace it, but its owner
// said it must not change (the superuser, whom no permission stops, is held to the mode's bits).
bool MadeReadOnly(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  if (::geteuid() == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

enum class TSaveEnd { Rename, Discard };

// The system's error number of the failed step; 0 when the file was replaced (or, ending in
// Discard, when every step but the rename got through: the target is left as it is).
// A link made after the check is no way through either: the rename replaces the name itself.
int ReplaceFile(const std::string& named, std::string_view bytes, TSaveEnd end, TLinkSave links) {
  if (links == TLinkSave::Refuse && IsLink(named)) return kRefusedLink;
  const std::string path = links == TLinkSave::Through ? LinkedFile(named) : named;
  if (MadeReadOnly(path)) return EACCES;
  RemoveLeftovers(path);
  // A new file gets the usual 0666 less the umask; a replaced one keeps its permissions.
  static unsigned counter = 0;
  std::unique_ptr<TempFile> temp;
  for (int attempt = 0; !temp; ++attempt) {
    if (attempt > 100) return EEXIST;
    std::string tempPath = path + ".tmp" + std::to_string(::getpid()) + "." + std::to_string(++counter);
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return errno;
    if (fd < 0) continue;
    temp = std::make_unique<TempFile>(std::move(tempPath), fd);
    if (!temp->Named()) temp.reset();
  }
  const int fd = temp->fd();
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);

  if (const int error = WriteAll(fd, bytes)) return error;
  if (Injected(TAtomicFileStep::afsSync)) return EIO;
  if (::fsync(fd) != 0) return errno;
  if (temp->Close() != 0) return errno;
  if (end == TSaveEnd::Discard) return 0;
  if (Injected(TAtomicFileStep::afsRename)) return EIO;
  if (::rename(temp->path().c_str(), path.c_str()) != 0) return errno;
  temp->Commit();

  // Make the rename itself durable.
  const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return 0;
}

}  // namespace

void SetAtomicFileFault(TAtomicFileFault fault) { Fault() = std::move(fault); }

bool ReadFileBytes(const String& fileName, std::string& bytes) {
  bytes.clear();
  const std::string path = StringToUtf8(fileName);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return false;
    throw EFOpenError(u"Cannot open file \"" + fileName + u"\". " + Reason(errno));
  }
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      throw EFOpenError(u"Cannot read file \"" + fileName + u"\". " + Reason(error));
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

bool TryWriteFileAtomically(const String& fileName, std::string_view bytes, String& reason, TLinkSave links) {
  const int error = ReplaceFile(StringToUtf8(fileName), bytes, TSaveEnd::Rename, links);
  if (error == 0) return true;
  reason = Reason(error);
  return false;
}

bool TrySaveWithoutReplacing(const String& fileName, std::string_view bytes, String& reason,
                             TLinkSave links) {
  const int error = ReplaceFile(StringToUtf8(fileName), bytes, TSaveEnd::Discard, links);
  if (error == 0) return true;
  reason = Reason(error);
  return false;
}

void WriteFileAtomically(const String& fileName, std::string_view bytes, TLinkSave links) {
  String reason;
  if (!TryWriteFileAtomically(fileName, bytes, reason, links))
    throw EFCreateError(u"Cannot create file \"" + fileName + u"\". " + reason);
}
