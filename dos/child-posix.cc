/*
 * Starts a program with fork and exec and talks to it over pipes that never make the caller wait.
 * start() builds the pipes, forks, and learns through a separate report pipe whether the exec
 * worked; only then does a Child exist. Afterwards feed() and collect() move bytes while done()
 * polls for the end. A descriptor of -1 means closed throughout, and ended_ marks a child already
 * reaped, after which no signal is sent to its pid. The free functions at the end handle the
 * caller's own environment, input and signals.
 */
#include "dos/child.h"

#include <fcntl.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace dos {

namespace {

// A signal handler may portably write only an object of this type.
volatile std::sig_atomic_t stopflag = 0;

void markstop(int) { stopflag = 1; }

// Takes the descriptor by reference and leaves -1, so closing twice is harmless and cannot hit a
// reused number.
void closefd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Reads what |fd| holds now into |into|; closes it at its end.
void drain(int& fd, std::string& into) {
  char buf[4096];
  while (fd >= 0) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      into.append(buf, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return;
    } else {
      closefd(fd);  // the end, or an error that no later read would mend
    }
  }
}

bool makepipe(int fds[2]) {
  if (::pipe(fds) != 0) return false;
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  ::fcntl(fds[1], F_SETFD, FD_CLOEXEC);
  return true;
}

// The pointers lead into |strings|, which must stay alive and unchanged until the exec; execve()
// needs the null at the end.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (std::string& s : strings) p.push_back(&s[0]);
  p.push_back(nullptr);
  return p;
}

}  // namespace

Status Child::start(const std::string& program, const std::vector<std::string>& args,
                    const std::string& folder, const std::vector<std::string>& env,
                    Wiring wiring, std::unique_ptr<Child>* child) {
  child->reset();
  std::vector<std::string> argv = args.empty() ? std::vector<std::string>{program} : args;
  std::vector<std::string> envv = env;
  std::vector<char*> cargv = pointers(argv);
  std::vector<char*> cenv = pointers(envv);
  // All start at -1, so closeall() can run whichever pipe failed to open.
  int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1}, report[2] = {-1, -1};
  auto closeall = [&] {
    for (int* p : {in, out, err, report}) {
      closefd(p[0]);
      closefd(p[1]);
    }
  };
  if (wiring != Wiring::inherit) {
    // A child that closes its input must not end the caller on its next feed().
    struct sigaction ign;
    std::memset(&ign, 0, sizeof ign);
    ign.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ign, nullptr);
  }
  // Both ends close on exec, so a successful exec shows as an end of file on this pipe and a
  // failed one as an errno value.
  bool ok = makepipe(report);
  if (ok && wiring != Wiring::inherit) ok = makepipe(in);
  if (ok && wiring == Wiring::pipes) ok = makepipe(out) && makepipe(err);
  if (!ok) {
    // The status takes errno before closeall(), whose close() calls could change it.
    Status st = Status::error(Op::start, program, errno);
    closeall();
    return st;
  }
#ifdef __linux__
  // Taken before the fork, so that the child can compare it with getppid() and notice that the
  // caller is gone.
  pid_t parent = ::getpid();
#endif
  pid_t pid = ::fork();
  if (pid < 0) {
    Status st = Status::error(Op::start, program, errno);
    closeall();
    return st;
  }
  bool group = wiring != Wiring::inherit;
  if (pid == 0) {
    // Only calls that are safe between fork and exec.
    if (group) ::setpgid(0, 0);
#ifdef __linux__
    // Nobody would read its output or give it input once the caller is
    // gone: it is asked to end, which leaves its files as they were.
    if (wiring == Wiring::pipes) {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (::getppid() != parent) ::_exit(127);  // gone before the line above
    }
#endif
    struct sigaction dfl;
    std::memset(&dfl, 0, sizeof dfl);
    dfl.sa_handler = SIG_DFL;
    // Ignored signals stay ignored across an exec, so without this the child would inherit the
    // SIGPIPE setting made above.
    for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, &dfl, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // The copies made by dup2() stay open across the exec, while the original pipe ends close
    // there.
    if (in[0] >= 0) ::dup2(in[0], 0);
    if (out[1] >= 0) ::dup2(out[1], 1);
    if (err[1] >= 0) ::dup2(err[1], 2);
    // A failed chdir() skips the exec and reports its errno the same way.
    if (folder.empty() || ::chdir(folder.c_str()) == 0)
      ::execve(program.c_str(), cargv.data(), cenv.data());
    int e = errno;
    ssize_t unused = ::write(report[1], &e, sizeof e);
    (void)unused;
    ::_exit(127);
  }
  if (group) ::setpgid(pid, pid);  // also here, so that stop() never misses it
  // The caller must drop its copies of the child's ends: with report[1] open the read below would
  // never see the end, and with out[1] or err[1] open collect() would not either.
  closefd(report[1]);
  closefd(in[0]);
  closefd(out[1]);
  closefd(err[1]);
  int e = 0;
  ssize_t n;
  do {
    n = ::read(report[0], &e, sizeof e);
  } while (n < 0 && errno == EINTR);
  closefd(report[0]);
  if (n == static_cast<ssize_t>(sizeof e)) {
    // The exec failed: the child has ended already.
    int status;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    closeall();
    return Status::error(Op::start, program, e);
  }
  child->reset(new Child);
  Child& c = **child;
  c.pid_ = pid;
  c.group_ = group;
  c.in_ = in[1];
  c.out_ = out[0];
  c.err_ = err[0];
  // Only the caller's ends become non-blocking; the child still sees ordinary blocking streams.
  for (int fd : {c.in_, c.out_, c.err_})
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  return Status();
}

Child::~Child() {
  if (!ended_) stop();
  closefd(in_);
  closefd(out_);
  closefd(err_);
}

// A full pipe gives a short count and the caller offers the rest again later. A closed pipe gives
// the full size, so a loop that feeds until nothing is left still ends.
size_t Child::feed(const std::string& bytes) {
  size_t sent = 0;
  while (in_ >= 0 && sent < bytes.size()) {
    ssize_t n = ::write(in_, bytes.data() + sent, bytes.size() - sent);
    if (n > 0) {
      sent += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return sent;
    } else {
      closefd(in_);  // the child has closed its input: nobody reads the rest
    }
  }
  return bytes.size();
}

void Child::endinput() { closefd(in_); }

void Child::collect(std::string& out, std::string& err) {
  drain(out_, out);
  drain(err_, err);
}

// waitpid() gives 0 only when not blocking and the child still runs. Any other result sets ended_,
// since a pid can be waited for once; a signal or a failed wait leaves -1 as the status.
bool Child::reap(bool block) {
  if (ended_) return true;
  int st = 0;
  pid_t r;
  do {
    r = ::waitpid(pid_, &st, block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return false;
  ended_ = true;
  status_ = (r > 0 && WIFEXITED(st)) ? WEXITSTATUS(st) : -1;
  return true;
}

// With pipes this turns true only if collect() keeps being called, since drain() is what closes
// out_ and err_ at their end.
bool Child::done() { return reap(false) && out_ < 0 && err_ < 0; }

int Child::wait() {
  reap(true);
  return status_;
}

// A negative pid addresses the whole process group.
void Child::interrupt() {
  if (ended_) return;
  if (group_) ::kill(-pid_, SIGINT);
  ::kill(pid_, SIGINT);
}

void Child::terminate() {
  if (ended_) return;
  if (group_) ::kill(-pid_, SIGTERM);
  ::kill(pid_, SIGTERM);
}

// SIGKILL cannot be caught or ignored, so the blocking reap() that follows comes to an end.
void Child::stop() {
  if (ended_) return;
  if (group_) ::kill(-pid_, SIGKILL);
  ::kill(pid_, SIGKILL);
  reap(true);
}

std::vector<std::string> environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  return env;
}

void setenv(const std::string& name, const std::string& value) {
  ::setenv(name.c_str(), value.c_str(), 1);
}

void unsetenv(const std::string& name) { ::unsetenv(name.c_str()); }

// The end is remembered in |closed|, so later calls read nothing more. A poll() that fails or
// finds nothing counts as still open; a read error other than EINTR counts as closed.
bool inputclosed() {
  static bool closed = false;
  while (!closed) {
    struct pollfd p = {0, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
    char buf[512];
    ssize_t n = ::read(0, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) closed = true;
  }
  return true;
}

// Split because tv_nsec must stay below one billion: 1500 ms becomes 1 s and 500000000 ns.
void nap(int ms) {
  struct timespec t;
  t.tv_sec = ms / 1000;
  t.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
  ::nanosleep(&t, nullptr);
}

// With no SA_RESTART flag, a signal also breaks off a blocking call such as the sleep in nap(), so
// the caller gets to look at stopasked() soon.
void catchstop() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = markstop;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(sig, &sa, nullptr);
}

bool stopasked() { return stopflag != 0; }

// A child begun with start() does not inherit this, as it resets every signal before its exec.
void ignoreinterrupts() {
  struct sigaction ign;
  std::memset(&ign, 0, sizeof ign);
  ign.sa_handler = SIG_IGN;
  ::sigaction(SIGINT, &ign, nullptr);
  ::sigaction(SIGQUIT, &ign, nullptr);
}

}  // namespace dos
