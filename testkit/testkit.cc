/*
 * Gives tests a temporary folder that stands for a DOS drive, and runs built programs in it with a
 * controlled environment. A tree is held as a map from relative path to contents: lay() writes
 * such a map to disk, snapshot() reads one back, and difference() compares two. The settings
 * stored in a Scratch take effect in run(), which forks the child, feeds its input and gathers its
 * output in one poll loop. The destructor removes the folder, so paths into it are good only while
 * the Scratch lives.
 */
#include "testkit/testkit.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#ifndef OMBRIX_BIN_DIR
#error "OMBRIX_BIN_DIR must name the folder of the built programs"
#endif

namespace testkit {

namespace {

// Reports the current errno, so it must be called before anything else can change it.
void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Opens a pseudo-terminal that passes bytes as they are written (no output
// processing, so no CR before each LF): the reading end in ends[0], the
// terminal that a program writes to in ends[1], as pipe() gives them.
void openterminal(int ends[2]) {
  // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) fail("posix_openpt");
  int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  if (slave < 0) fail("open the terminal");
  termios t;
  if (tcgetattr(slave, &t) != 0) fail("tcgetattr");
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  if (tcsetattr(slave, TCSANOW, &t) != 0) fail("tcsetattr");
  ends[0] = master;
  ends[1] = slave;
}

// Uses lstat, so a symbolic link is removed itself and its target is left alone.
void removetree(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    // A test may have taken the rights from this folder, and without them its entries could not be
    // listed or removed.
    chmod(path.c_str(), 0700);
    if (DIR* d = opendir(path.c_str())) {
      while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") removetree(path + "/" + n);
      }
      closedir(d);
    }
    rmdir(path.c_str());
  } else {
    unlink(path.c_str());
  }
}

// Keys are relative to |base|, and a folder's key ends in a slash, so an empty folder shows up
// too. A folder that cannot be opened gives its own key but no contents.
void walk(const std::string& base, const std::string& rel, Files& out) {
  std::string full = rel.empty() ? base : base + "/" + rel;
  DIR* d = opendir(full.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    std::string r = rel.empty() ? n : rel + "/" + n;
    struct stat st;
    if (lstat((base + "/" + r).c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      out[r + "/"] = "";
      walk(base, r, out);
    } else if (S_ISLNK(st.st_mode)) {
      // readlink adds no final zero, so the length it returns sets the end of the text.
      std::vector<char> target(4096);
      ssize_t got = readlink((base + "/" + r).c_str(), target.data(), target.size());
      out[r] = "-> " + std::string(target.data(), got > 0 ? static_cast<size_t>(got) : 0);
    } else {
      std::ifstream f(base + "/" + r, std::ios::binary);
      std::ostringstream s;
      s << f.rdbuf();
      out[r] = s.str();
    }
  }
  closedir(d);
}

// Sets one resource limit of the child; 0 leaves it as it is.
void limit(int resource, size_t bytes) {
  // Runs in the child between fork and exec, hence _exit and no exception. The hard limit is set
  // as well, so that an ordinary program cannot raise it again.
  if (bytes == 0) return;
  rlimit rl{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  if (setrlimit(resource, &rl) != 0) _exit(124);
}

}  // namespace

// A change without a value deletes the path; one with an empty string leaves an empty file.
Files changed(Files files, const Changes& changes) {
  for (const auto& change : changes) {
    if (change.second)
      files[change.first] = *change.second;
    else
      files.erase(change.first);
  }
  return files;
}

// Where both name the same path, |b| wins.
Changes plus(Changes a, const Changes& b) {
  for (const auto& c : b) a[c.first] = c.second;
  return a;
}

// Gives "" for equal trees. Contents are reported by size alone, so two different files of 3 bytes
// read "3 bytes, expected 3 other bytes".
std::string difference(const Files& got, const Files& want) {
  std::string out;
  for (const auto& g : got) {
    auto w = want.find(g.first);
    if (w == want.end())
      out += g.first + ": not expected\n";
    else if (w->second != g.second)
      out += g.first + ": " + std::to_string(g.second.size()) + " bytes, expected " +
             std::to_string(w->second.size()) + " other bytes\n";
  }
  for (const auto& w : want)
    if (!got.count(w.first)) out += w.first + ": missing\n";
  return out;
}

std::string program(const std::string& name) {
  return std::string(OMBRIX_BIN_DIR) + "/" + name;
}

Scratch::Scratch() {
  const char* tmp = ::getenv("TMPDIR");
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/ombrix.XXXXXX";
  // mkdtemp writes the chosen name over the X's, so it needs a writable buffer with a final zero.
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back(0);
  if (!mkdtemp(buf.data())) fail("mkdtemp");
  // Resolves links in the temporary path, so that root_ agrees with the path a program gets when
  // it asks for its current folder.
  char* real = realpath(buf.data(), nullptr);
  root_ = real;
  free(real);
  // The child's environment starts from these two entries, not from that of the test.
  env_["OMBRIX_DRIVE_C"] = root_;
  env_["PATH"] = "/usr/bin:/bin";
}

Scratch::~Scratch() {
  removetree(root_);
  // The fault log lies beside the root and not in it, so removing the tree does not remove it.
  unlink(faultpath().c_str());
}

// Outside the root, so a snapshot never contains the log.
std::string Scratch::faultpath() const { return root_ + ".fault"; }

void Scratch::fault(const std::string& spec) {
  if (spec.empty()) {
    unset("OMBRIX_FAULT");
    unset("OMBRIX_FAULT_LOG");
    return;
  }
  set("OMBRIX_FAULT", spec);
  set("OMBRIX_FAULT_LOG", faultpath());
}

// Gives the first line without its newline, or "" when there is no log.
std::string Scratch::faultlog() const {
  std::ifstream f(faultpath(), std::ios::binary);
  std::string line;
  std::getline(f, line);
  return line;
}

std::string Scratch::path(const std::string& rel) const {
  return rel.empty() ? root_ : root_ + "/" + rel;
}

// Makes the parent folders first and replaces a file that is already there.
void Scratch::write(const std::string& rel, const std::string& bytes) {
  size_t slash = rel.rfind('/');
  if (slash != std::string::npos) mkdir(rel.substr(0, slash));
  std::ofstream f(path(rel), std::ios::binary | std::ios::trunc);
  if (!f) fail("cannot write " + rel);
  f << bytes;
}

// A missing file reads as "", the same as an empty one; exists() tells them apart.
std::string Scratch::read(const std::string& rel) const {
  std::ifstream f(path(rel), std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// A link whose target is missing still counts as existing.
bool Scratch::exists(const std::string& rel) const {
  struct stat st;
  return lstat(path(rel).c_str(), &st) == 0;
}

void Scratch::mkdir(const std::string& rel) {
  std::string sofar;
  std::stringstream parts(rel);
  std::string part;
  while (std::getline(parts, part, '/')) {
    if (part.empty()) continue;
    // For "a/b" this makes "a" and then "a/b". The result of the call is ignored, because a folder
    // that already exists is the usual case.
    sofar += sofar.empty() ? part : "/" + part;
    ::mkdir(path(sofar).c_str(), 0755);
  }
}

void Scratch::chmod(const std::string& rel, int mode) {
  if (::chmod(path(rel).c_str(), static_cast<mode_t>(mode)) != 0) fail("chmod");
}

// Gives the permission bits of the path itself, or -1 when it does not exist.
int Scratch::mode(const std::string& rel) const {
  struct stat st;
  if (lstat(path(rel).c_str(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 07777);
}

void Scratch::symlink(const std::string& rel, const std::string& target) {
  if (::symlink(target.c_str(), path(rel).c_str()) != 0) fail("symlink " + rel);
}

void Scratch::lay(const Files& files, const std::string& rel) {
  const std::string prefix = rel.empty() ? "" : rel + "/";
  for (const auto& f : files) {
    const std::string where = prefix + f.first;
    if (!where.empty() && where.back() == '/') {
      // Contents beginning with "-> " stand for a link, as snapshot() writes them, so a regular
      // file with such a beginning cannot be laid.
      mkdir(where);
    } else if (f.second.compare(0, 3, "-> ") == 0) {
      size_t slash = where.rfind('/');
      if (slash != std::string::npos) mkdir(where.substr(0, slash));
      symlink(where, f.second.substr(3));
    } else {
      write(where, f.second);
    }
  }
}

Files Scratch::snapshot(const std::string& rel) const {
  Files out;
  walk(path(rel), "", out);
  return out;
}

void Scratch::set(const std::string& name, const std::string& value) {
  env_[name] = value;
}

void Scratch::unset(const std::string& name) { env_.erase(name); }

// Blocks until the child has closed its outputs and ended. A child that fails before the program
// starts leaves with a status of its own: 124 for a limit, 125 for the output file, 126 for the
// folder and 127 for the exec.
Result Scratch::run(const std::string& prog, const std::vector<std::string>& args,
                    const std::string& cwd, const std::string& input,
                    const std::string& argv0,
                    const std::string& outfile) const {
  signal(SIGPIPE, SIG_IGN);  // a child that ends early must not end the test
  int inpipe[2], outpipe[2], errpipe[2];
  if (pipe(inpipe)) fail("pipe");
  if (terminal_) {
    openterminal(outpipe);
    openterminal(errpipe);
  } else if (pipe(outpipe) || pipe(errpipe)) {
    fail("pipe");
  }
  // Close-on-exec, so that a child started at the same time by another
  // thread (together()) does not hold this run's ends open.
  for (int fd : {inpipe[0], inpipe[1], outpipe[0], outpipe[1], errpipe[0], errpipe[1]})
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  // |argv0| changes just the name the program sees; the file executed is still |prog|.
  std::vector<std::string> argv{argv0.empty() ? prog : argv0};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> envs;
  for (const auto& kv : env_) envs.push_back(kv.first + "=" + kv.second);
  // Pass sanitizer settings on, so a sanitized build reports in children.
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
    if (const char* v = ::getenv(name)) envs.push_back(std::string(name) + "=" + v);
  // All strings and arrays are built before the fork. Other threads may be running, and the child
  // of such a process must not allocate memory, since a lock could be held for ever.
  std::vector<char*> cargv, cenv;
  for (auto& a : argv) cargv.push_back(&a[0]);
  cargv.push_back(nullptr);
  for (auto& e : envs) cenv.push_back(&e[0]);
  cenv.push_back(nullptr);
  std::string dir = path(cwd);
  unlink(faultpath().c_str());  // the seam's log tells of one run

  pid_t pid = fork();
  if (pid < 0) fail("fork");
  if (pid == 0) {
    // The copies made by dup2 do not inherit close-on-exec, so descriptors 0, 1 and 2 survive the
    // exec.
    dup2(inpipe[0], 0);
    if (outfile.empty()) {
      dup2(outpipe[1], 1);
    } else {
      // The child keeps no end of the output pipe: the parent sees it end.
      int fd = open(outfile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0) _exit(125);
      dup2(fd, 1);
      close(fd);
    }
    dup2(errpipe[1], 2);
    for (int fd : {inpipe[0], inpipe[1], outpipe[0], outpipe[1], errpipe[0], errpipe[1]})
      close(fd);
    if (chdir(dir.c_str()) != 0) _exit(126);
    limit(RLIMIT_AS, memory_);
    limit(RLIMIT_FSIZE, filesize_);
    // An ignored signal stays ignored across exec, and a write past the limit then fails with
    // EFBIG. With the default action the signal ends the child instead.
    signal(SIGXFSZ, killpast_ ? SIG_DFL : SIG_IGN);
    // Undoes the SIGPIPE setting inherited from the parent, which would otherwise carry over to
    // the program.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) signal(sig, SIG_DFL);
    execve(prog.c_str(), cargv.data(), cenv.data());
    _exit(127);
  }
  // While the parent held these writing ends, the reads below would never meet the end of the
  // output.
  close(inpipe[0]);
  close(outpipe[1]);
  close(errpipe[1]);
  // Writing a large input must not block here while the child waits for its own output to be read.
  fcntl(inpipe[1], F_SETFL, O_NONBLOCK);
  Result r{0, "", ""};
  size_t sent = 0;
  // An empty input closes the pipe at once, so a child that reads meets the end instead of
  // waiting.
  if (input.empty()) { close(inpipe[1]); inpipe[1] = -1; }
  bool outopen = true, erropen = true;
  timespec started;
  clock_gettime(CLOCK_MONOTONIC, &started);
  // Zero means no timed kill, and is treated as one already done.
  bool killed = killafter_ == 0;
  while (outopen || erropen) {
    pollfd fds[3];
    int n = 0;
    if (outopen) fds[n++] = {outpipe[0], POLLIN, 0};
    if (erropen) fds[n++] = {errpipe[0], POLLIN, 0};
    if (inpipe[1] >= 0) fds[n++] = {inpipe[1], POLLOUT, 0};
    timespec wait{0, 0};
    timespec* timeout = nullptr;
    if (!killed) {
      timespec now;
      clock_gettime(CLOCK_MONOTONIC, &now);
      // Elapsed time in microseconds, from a clock that changes to the system time do not move.
      long gone = (now.tv_sec - started.tv_sec) * 1000000L +
                  (now.tv_nsec - started.tv_nsec) / 1000L;
      if (gone >= killafter_) {
        ::kill(pid, killsignal_);
        killed = true;
      } else {
        // With 1500000 microseconds left this gives 1 second and 500000000 nanoseconds. When the
        // wait runs out, no descriptor is ready and the next round sends the signal.
        wait.tv_sec = (killafter_ - gone) / 1000000L;
        wait.tv_nsec = (killafter_ - gone) % 1000000L * 1000L;
        timeout = &wait;
      }
    }
    int ready = ppoll(fds, static_cast<nfds_t>(n), timeout, nullptr);
    if (ready < 0) {
      if (errno == EINTR) continue;
      fail("poll");
    }
    for (int i = 0; i < n; ++i) {
      if (!fds[i].revents) continue;
      if (fds[i].fd == inpipe[1]) {
        ssize_t w = ::write(inpipe[1], input.data() + sent, input.size() - sent);
        if (w > 0) sent += static_cast<size_t>(w);
        // A failed write, as to a child that has closed its input, ends the sending but not the
        // run.
        if (w < 0 || sent == input.size()) { close(inpipe[1]); inpipe[1] = -1; }
        continue;
      }
      char buf[65536];
      ssize_t got = ::read(fds[i].fd, buf, sizeof buf);
      bool isout = fds[i].fd == outpipe[0];
      // A pipe ends with 0, while a terminal whose other side has closed gives an error, so both
      // count as the end.
      if (got <= 0) {
        (isout ? outopen : erropen) = false;
        continue;
      }
      (isout ? r.out : r.err).append(buf, static_cast<size_t>(got));
    }
  }
  // The child may finish without having read all its input.
  if (inpipe[1] >= 0) close(inpipe[1]);
  close(outpipe[0]);
  close(errpipe[0]);
  int status = 0;
  // A signal to the test process can interrupt the wait, and giving up then would lose the status
  // and leave the child unreaped.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Results come in the order of the jobs, whichever ends first. The jobs share this drive and its
// settings, so nothing may change the Scratch until all have joined.
std::vector<Result> Scratch::together(const std::vector<Job>& jobs) const {
  // Sized beforehand, so that each thread writes to its own element and the vector never moves.
  std::vector<Result> results(jobs.size());
  std::vector<std::thread> threads;
  for (size_t i = 0; i < jobs.size(); ++i)
    threads.emplace_back([this, &jobs, &results, i] {
      results[i] = run(jobs[i].program, jobs[i].args, jobs[i].cwd);
    });
  for (std::thread& t : threads) t.join();
  return results;
}

// Compilers announce the address sanitizer in two ways, by a macro or through __has_feature, so
// both are asked.
bool sanitized() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

// Expects bare LF line ends: "a\n" becomes "a\r\n", but a CR already there is kept and a second
// one added.
std::string dostext(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string noise(size_t size, unsigned seed) {
  std::mt19937 gen(seed);  // its output is the same on every library
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(gen() & 0xFF);
  return out;
}

// Byte 1A ends a text file under DOS, so it is replaced by its neighbour 1B, which keeps the
// length.
std::string textnoise(size_t size, unsigned seed) {
  std::string out = noise(size, seed);
  for (char& c : out)
    if (c == '\x1A') c = '\x1B';
  return out;
}

// Leaves out the zero byte, which gives 255 characters. The counter is an int because a char could
// not reach 256 to end the loop.
std::string allbytes() {
  std::string out;
  for (int c = 1; c < 256; ++c) out += static_cast<char>(c);
  return out;
}

}  // namespace testkit
