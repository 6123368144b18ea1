#include "dos/internal/undo.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace dos {
namespace internal {

namespace {

const int kEnding[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};  // the signals that undo
const int kWatched = 32;  // changes watched at once

// A watched change is ready once it is filled in; the handler passes over
// one that is free or being filled.
enum : int { kFree, kFilling, kReady };
std::atomic<int> state[kWatched];
Undo undos[kWatched];
pid_t owner = 0;  // the run that watches: a child between fork and exec undoes nothing

// Only calls that are safe in a signal handler.
void undo(const Undo& u) {
  if (u.temppath) {
    ::unlink(u.temppath);
    return;
  }
  if (u.fd < 0) return;
  if (u.created) {
    struct stat held, named;
    if (::fstat(u.fd, &held) == 0 && ::stat(u.path, &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino &&
        (!u.whenempty || held.st_size == 0))
      ::unlink(u.path);
    return;
  }
  for (size_t done = 0; done < u.keptlength;) {
    ssize_t w = ::pwrite(u.fd, u.kept + done, u.keptlength - done,
                         static_cast<off_t>(u.keptfrom) + static_cast<off_t>(done));
    if (w <= 0 && errno != EINTR) break;
    if (w > 0) done += static_cast<size_t>(w);
  }
  int cut = ::ftruncate(u.fd, static_cast<off_t>(u.length));
  (void)cut;
}

void ending(int signal) {
  int saved = errno;
  if (::getpid() == owner)
    for (int i = 0; i < kWatched; ++i)
      if (state[i].load() == kReady) undo(undos[i]);
  // Then the signal's own action: raised again, it ends the run once this
  // handler returns.
  struct sigaction dfl;
  std::memset(&dfl, 0, sizeof dfl);
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(signal, &dfl, nullptr);
  ::raise(signal);
  errno = saved;
}

// Takes the ending signals that nothing else of the run has taken, once.
void catchending() {
  static bool caught = false;
  if (caught) return;
  caught = true;
  owner = ::getpid();
  for (int signal : kEnding) {
    struct sigaction now;
    if (::sigaction(signal, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
    struct sigaction catcher;
    std::memset(&catcher, 0, sizeof catcher);
    catcher.sa_handler = ending;
    sigfillset(&catcher.sa_mask);  // no other signal in the middle of the undoing
    ::sigaction(signal, &catcher, nullptr);
  }
}

}  // namespace

// Neither changes errno, so that a failure just met can still be told.
Holding::Holding() {
  int saved = errno;
  catchending();
  sigset_t ending;
  sigemptyset(&ending);
  for (int signal : kEnding) sigaddset(&ending, signal);
  pthread_sigmask(SIG_BLOCK, &ending, &old_);
  errno = saved;
}

Holding::~Holding() {
  int saved = errno;
  pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  errno = saved;
}

int watch(const Undo& u) {
  catchending();
  for (int i = 0; i < kWatched; ++i) {
    int free = kFree;
    if (!state[i].compare_exchange_strong(free, kFilling)) continue;
    undos[i] = u;
    state[i].store(kReady);
    return i;
  }
  return -1;
}

void rewatch(int id, const Undo& u) {
  if (id < 0) return;
  state[id].store(kFilling);
  undos[id] = u;
  state[id].store(kReady);
}

void forget(int id) {
  if (id >= 0) state[id].store(kFree);
}

}  // namespace internal
}  // namespace dos
