// DOS programs run inside DOSBox. Each session gets a private temporary
// folder, mounted inside DOSBox on a drive letter that the drive map leaves
// free, which holds the generated config, the batch file that turns an
// errorlevel into a file, and for each run its output ("On") and its
// errorlevel ("Rn"). The host watches that folder while DOSBox runs, so
// that each run's output and result are handed on as soon as that run
// ends; the folder is removed when the session ends, also when an
// interrupt, termination or hang-up signal ends the run.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dos/console.h"
#include "dos/dosbox.h"
#include "dos/host.h"
#include "dos/internal/dosboxrun.h"
#include "dos/internal/resolve.h"
#include "dos/path.h"

extern char** environ;

namespace dos {
namespace internal {

namespace {

// Seconds a run without a window may take when OMBRIX_DOSBOX_TIMEOUT is
// not set: far more than a script compiler needs, short enough that a
// program waiting for a key that no one can press ends the run.
const long kDefaultTimeout = 60;

// The longest command tail DOS gives a program.
const size_t kCommandTail = 126;

std::string basename(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string extension(const std::string& path) {
  std::string base = basename(path);
  size_t dot = base.rfind('.');
  return dot == std::string::npos ? "" : upper(base.substr(dot));
}

// Says |line| on standard error, once a run.
void tell(const std::string& line) {
  static std::set<std::string> told;
  if (told.insert(line).second) eprint(line + "\n");
}

bool hasdisplay() {
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    std::optional<std::string> v = getenv(var);
    if (v && !v->empty()) return true;
  }
  return false;
}

// The DOSBox program, or "" with |fault| set when there is none.
std::string finddosbox(const std::string& prog, std::string& fault) {
  std::string setting;
  std::string found = dosboxprogram(setting);
  if (!found.empty()) return found;
  fault = basename(prog) + " is a DOS program, and DOSBox is needed to run it: ";
  fault += !setting.empty() ? "OMBRIX_DOSBOX=" + setting +
                                  " is no program that can be started; set it to the DOSBox "
                                  "program, or unset it to use dosbox from PATH"
                            : "install dosbox (it is looked for on PATH), or set OMBRIX_DOSBOX "
                              "to the DOSBox program";
  return "";
}

// The time limit of a run without a window, in seconds (0: none); -1 with
// |fault| set when OMBRIX_DOSBOX_TIMEOUT is no whole number.
long timelimit(std::string& fault) {
  std::optional<std::string> v = getenv("OMBRIX_DOSBOX_TIMEOUT");
  if (!v || v->empty()) return kDefaultTimeout;
  long seconds = 0;
  for (char c : *v) {
    if (c < '0' || c > '9' || seconds > 10000000) {
      fault = "OMBRIX_DOSBOX_TIMEOUT=" + *v + " is not a whole number of seconds";
      return -1;
    }
    seconds = seconds * 10 + (c - '0');
  }
  return seconds;
}

// True for a name that DOSBox shows as it stands: a DOS 8.3 name of
// characters that a batch file passes on unchanged.
bool dosname(const std::string& name) {
  size_t dot = name.find('.');
  std::string base = name.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (dot != std::string::npos && (ext.empty() || ext.find('.') != std::string::npos))
    return false;
  for (char c : base + ext) {
    unsigned char u = static_cast<unsigned char>(c);
    bool plain = (u >= '0' && u <= '9') || (upper(c) >= 'A' && upper(c) <= 'Z') || u >= 0x80;
    if (!plain && !strchr("!#$&'()-@^_`{}~", c)) return false;
  }
  return true;
}

// True when |path| can stand in double quotes on a DOSBox command line.
bool quotable(const std::string& path) {
  for (char c : path)
    if (c == '"' || c == '%' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

std::string realfile(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string r = real;
  free(real);
  return r;
}

// What DOSBox mounts: a host folder on each drive letter.
using Drives = std::map<char, std::string>;

// The DOS form of the host path |host| on the drives |drives| ("D:\SCRIPTS"
// for a folder, with the name for a file), or "" when no drive holds it
// under names DOSBox shows as they stand.
std::string dosform(const std::string& host, const Drives& drives) {
  char best = 0;
  size_t bestlen = 0;
  for (const auto& d : drives) {
    const std::string& root = d.second;
    bool under = root == "/" ? !host.empty() && host[0] == '/'
                             : host == root || host.compare(0, root.size() + 1, root + "/") == 0;
    if (under && (!best || root.size() > bestlen)) {
      best = d.first;
      bestlen = root.size();
    }
  }
  if (!best) return "";
  std::string rest = host.substr(bestlen == 1 ? 0 : bestlen);
  std::string out = std::string(1, best) + ":";
  for (size_t i = 0; i < rest.size();) {
    size_t end = rest.find('/', i);
    if (end == std::string::npos) end = rest.size();
    std::string comp = rest.substr(i, end - i);
    i = end + 1;
    if (comp.empty()) continue;
    if (!dosname(comp)) return "";
    out += "\\" + comp;
  }
  return out;
}

// A drive letter that |drives| leaves free, from Y: down; 0 when none is.
char freeletter(const Drives& drives) {
  for (char d = 'Y'; d >= 'D'; --d)
    if (!drives.count(d)) return d;
  return 0;
}

// The batch file that writes its caller's errorlevel to <drive>:\R<%1>: a
// binary search over "if errorlevel", which holds for that level and every
// higher one. A conditional line carries no redirection, since DOSBox
// opens a redirection's file even when the condition fails.
void ladder(std::string& out, int low, int high, char drive) {
  if (low == high) {
    out += "echo " + std::to_string(low) + " > " + drive + ":\\R%1\r\ngoto END\r\n";
    return;
  }
  int mid = (low + high + 1) / 2;
  char label[24];  // "N" and two numbers of any int's width
  std::snprintf(label, sizeof label, "N%03d%03d", mid, high);
  out += "if errorlevel " + std::to_string(mid) + " goto " + label + "\r\n";
  ladder(out, low, mid - 1, drive);
  out += std::string(":") + label + "\r\n";
  ladder(out, mid, high, drive);
}

bool writefile(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  return ::close(fd) == 0 && ok;
}

std::string readfile(const std::string& path) {
  std::string out;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return out;
  char buf[8192];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  ::close(fd);
  return out;
}

void removetree(const std::string& path) {
  if (DIR* d = opendir(path.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      std::string child = join(path, name);
      struct stat st;
      if (lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        removetree(child);
      else
        unlink(child.c_str());
    }
    closedir(d);
  }
  rmdir(path.c_str());
}

// A DOS program's output as the host shows text: CR LF as LF, nothing after
// a Ctrl-Z.
std::string hosttext(const std::string& dos) {
  std::string out;
  for (size_t i = 0; i < dos.size() && dos[i] != 26; ++i)
    if (!(dos[i] == '\r' && i + 1 < dos.size() && dos[i + 1] == '\n')) out += dos[i];
  return out;
}

// Why |args| (argument 0 first) cannot be written on a DOS command line
// for the program |name|, or "": DOSBox's shell would take < > | " and %
// for its own, and DOS gives a program at most 126 characters.
std::string badargs(const std::string& name, const std::vector<std::string>& args) {
  size_t tail = 0;
  for (size_t a = 1; a < args.size(); ++a) {
    for (char c : args[a])
      if (strchr("<>|\"%", c) || static_cast<unsigned char>(c) < 0x20)
        return name + " cannot be given the argument " + args[a] + " inside DOSBox";
    tail += 1 + args[a].size();
  }
  if (tail > kCommandTail)
    return name + " cannot be given a command line of more than 126 characters inside DOSBox";
  return "";
}

// Starts DOSBox on the config |conf|, its own messages going to |log|;
// 0 with |err| set when it cannot start.
pid_t startdosbox(const std::string& dosbox, const std::string& conf, const std::string& log,
                  bool window, Use use, int& err) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (!window && (v.compare(0, 16, "SDL_VIDEODRIVER=") == 0 ||
                    v.compare(0, 16, "SDL_AUDIODRIVER=") == 0))
      continue;
    env.push_back(v);
  }
  if (!window) {
    env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("SDL_AUDIODRIVER=dummy");
  }
  std::vector<char*> cenv;
  for (std::string& v : env) cenv.push_back(&v[0]);
  cenv.push_back(nullptr);
  std::vector<std::string> argv{dosbox, "-conf", conf};
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(&a[0]);
  cargv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (use == Use::batch) posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::fflush(stdout);
  pid_t pid = 0;
  err = posix_spawn(&pid, dosbox.c_str(), &actions, nullptr, cargv.data(), cenv.data());
  posix_spawn_file_actions_destroy(&actions);
  return err == 0 ? pid : 0;
}

// A signal that asks the run to end (interrupt, termination, hang-up)
// while a session runs: the session ends DOSBox and removes its folder
// first, then the signal does what it would have done.
volatile sig_atomic_t caught = 0;

void catchsignal(int signal) { caught = signal; }

class SignalsCaught {
 public:
  SignalsCaught() {
    struct sigaction catcher {};
    catcher.sa_handler = catchsignal;
    sigemptyset(&catcher.sa_mask);
    for (size_t i = 0; i < kCount; ++i) sigaction(kSignals[i], &catcher, &old_[i]);
  }
  ~SignalsCaught() {
    for (size_t i = 0; i < kCount; ++i) sigaction(kSignals[i], &old_[i], nullptr);
    int signal = caught;
    caught = 0;
    if (signal) raise(signal);
  }
  SignalsCaught(const SignalsCaught&) = delete;
  SignalsCaught& operator=(const SignalsCaught&) = delete;

 private:
  static constexpr size_t kCount = 3;
  static constexpr int kSignals[kCount] = {SIGINT, SIGTERM, SIGHUP};
  struct sigaction old_[kCount];
};

// Milliseconds from |since| to now.
long elapsed(const timespec& since) {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - since.tv_sec) * 1000 + (now.tv_nsec - since.tv_nsec) / 1000000;
}

// The runs of one program, in as few DOSBox sessions as they allow: a run
// that is stopped, that DOSBox does not finish or that DOS cannot be given
// fails, and the runs after it go on in a new session.
class Session {
 public:
  Session(const std::string& prog, const std::string& name,
          const std::vector<std::vector<std::string>>& runs, Use use, const RunDone& done)
      : prog_(prog), name_(name), runs_(runs), use_(use), done_(done) {}

  void all() {
    size_t from = 0;
    while (from < runs_.size() && !stop_) from = session(from);
  }

 private:
  // Hands on the result of run |i|; false when |done_| asked to stop.
  bool hand(size_t i, const Status& started, int status) {
    if (!done_(i, started, status)) stop_ = true;
    return !stop_;
  }
  // Says |fault| and fails every run from |from| on with the host error
  // number |err|.
  size_t failrest(size_t from, const std::string& fault, int err) {
    tell(fault);
    Status failed = Status::error(Op::start, name_, err);
    for (size_t i = from; i < runs_.size() && hand(i, failed, -1); ++i) {
    }
    stop_ = true;
    return runs_.size();
  }
  // One DOSBox session over the runs from |from| on; gives the first run
  // that it did not hand on.
  size_t session(size_t from);
  std::string autoexec(size_t from, size_t end, const Drives& drives, char temp,
                       const std::string& folder, std::string& fault) const;
  size_t watch(pid_t pid, const std::string& folder, size_t from, size_t end, long limit);

  const std::string& prog_;
  const std::string& name_;
  const std::vector<std::vector<std::string>>& runs_;
  Use use_;
  const RunDone& done_;
  bool stop_ = false;
};

// The [autoexec] section of a session over the runs from |from| to |end|,
// with |drives| mounted and the session's folder |folder| on |temp|; ""
// with |fault| set when the program or the current folder has no DOS name.
std::string Session::autoexec(size_t from, size_t end, const Drives& drives, char temp,
                              const std::string& folder, std::string& fault) const {
  std::string name = basename(prog_);
  Drives mounts = drives;
  mounts[temp] = folder;
  std::string out = "[autoexec]\r\n@echo off\r\n";
  for (const auto& d : mounts)
    out += std::string("mount ") + d.first + " \"" + d.second + "\"\r\n";
  // The current folder and the program, each on its drive, or on a drive
  // of its own when no drive shows it under names DOS can use.
  std::string host = realfile(".");
  std::string here = dosform(host, drives);
  if (here.empty()) {
    char d = freeletter(mounts);
    if (!d || !quotable(host)) {
      fault = name + " cannot be started inside DOSBox: the current folder " + host +
              " has no DOS name";
      return "";
    }
    mounts[d] = host;
    out += std::string("mount ") + d + " \"" + host + "\"\r\n";
    here = std::string(1, d) + ":";
  }
  std::string hostprog = realfile(prog_);
  std::string dosprog = dosform(hostprog, drives);
  if (dosprog.empty()) {
    char d = freeletter(mounts);
    std::string progdir = hostprog.substr(0, hostprog.rfind('/'));
    if (progdir.empty()) progdir = "/";
    if (!d || !quotable(progdir) || !dosname(basename(hostprog))) {
      fault = name + " cannot be started inside DOSBox: " + hostprog + " has no DOS name";
      return "";
    }
    mounts[d] = progdir;
    out += std::string("mount ") + d + " \"" + progdir + "\"\r\n";
    dosprog = std::string(1, d) + ":\\" + basename(hostprog);
  }
  // DOSBox passes no redirection on to the programs of a called batch file.
  bool batchfile = extension(hostprog) == ".BAT";
  for (size_t i = from; i < end; ++i) {
    std::string n = std::to_string(i + 1);
    out += here.substr(0, 2) + "\r\ncd \\" + here.substr(here.size() > 3 ? 3 : 2) + "\r\n";
    out += (batchfile ? "call " : "") + dosprog;
    for (size_t a = 1; a < runs_[i].size(); ++a) out += " " + runs_[i][a];
    if (use_ == Use::batch && !batchfile) out += std::string(" > ") + temp + ":\\O" + n;
    out += std::string("\r\ncall ") + temp + ":\\RESULT.BAT " + n + "\r\n";
  }
  out += "exit\r\n";
  return out;
}

size_t Session::session(size_t from) {
  std::string fault;
  std::string dosbox = finddosbox(prog_, fault);
  if (dosbox.empty()) return failrest(from, fault, ENOEXEC);
  bool window = hasdisplay();
  if (use_ == Use::interactive && !window)
    return failrest(from,
                    basename(prog_) +
                        " is an interactive DOS program, and with no display (neither DISPLAY "
                        "nor WAYLAND_DISPLAY is set) DOSBox has no window to show it in",
                    ENXIO);
  long limit = (use_ == Use::batch && !window) ? timelimit(fault) : 0;
  if (limit < 0) return failrest(from, fault, EINVAL);
  // A run that DOS cannot be given fails on its own; the session ends
  // before it.
  size_t end = from;
  while (end < runs_.size() && (fault = badargs(basename(prog_), runs_[end])).empty()) ++end;
  if (end == from) {
    tell(fault);
    hand(from, Status::error(Op::start, name_, EINVAL), -1);
    return from + 1;
  }

  Drives drives;
  for (char d = 'A'; d < 'Z'; ++d) {
    std::optional<std::string> root = reachableroot(d);
    if (root && quotable(*root)) drives[d] = *root;
  }
  char temp = freeletter(drives);
  std::string tmproot = getenv("TMPDIR").value_or("");
  if (tmproot.empty() || tmproot[0] != '/') tmproot = "/tmp";
  std::string folder = join(tmproot, "ombrix-dosbox.XXXXXX");
  std::string nofolder =
      basename(prog_) + " cannot be started inside DOSBox: no private folder for its results";
  if (!temp || !mkdtemp(&folder[0])) return failrest(from, nofolder, temp ? errno : EIO);
  if (!quotable(folder)) {
    removetree(folder);
    return failrest(from, nofolder, EINVAL);
  }
  std::string commands = autoexec(from, end, drives, temp, folder, fault);
  std::string ladderfile;
  ladder(ladderfile, 0, 255, temp);
  ladderfile += ":END\r\n";
  std::string conf = join(folder, "DOSBOX.CNF");
  if (commands.empty() || !writefile(conf, dosboxsettings() + commands) ||
      !writefile(join(folder, "RESULT.BAT"), ladderfile)) {
    removetree(folder);
    if (fault.empty())
      fault = basename(prog_) + " cannot be started inside DOSBox: its config could not be written";
    return failrest(from, fault, commands.empty() ? EINVAL : EIO);
  }
  SignalsCaught signals;
  int err;
  pid_t pid = startdosbox(dosbox, conf, join(folder, "DOSBOX.LOG"), window, use_, err);
  if (!pid) {
    removetree(folder);
    return failrest(from,
                    basename(prog_) + " is a DOS program, and DOSBox (" + dosbox +
                        ") could not be started: " + strerror(err),
                    err);
  }
  size_t resume = watch(pid, folder, from, end, limit);
  removetree(folder);
  return resume;
}

// Hands on each result of the runs from |from| to |end| as it appears in
// |folder|, while DOSBox (|pid|) runs, and ends DOSBox when it has not ended
// by itself; gives the first run that it did not hand on.
size_t Session::watch(pid_t pid, const std::string& folder, size_t from, size_t end, long limit) {
  size_t next = from;
  bool ended = false;
  bool killed = false;
  timespec last;
  clock_gettime(CLOCK_MONOTONIC, &last);
  while (next < end) {
    std::string n = std::to_string(next + 1);
    std::string result = readfile(join(folder, "R" + n));
    if (result.find('\n') != std::string::npos) {
      print(hosttext(readfile(join(folder, "O" + n))));
      ++next;
      clock_gettime(CLOCK_MONOTONIC, &last);
      if (!hand(next - 1, Status(), atoi(result.c_str()))) break;
      continue;
    }
    if (ended) break;
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      ended = true;  // a result may have come just before the end
      continue;
    }
    if (caught) {
      stop_ = true;
      break;
    }
    if (limit > 0 && elapsed(last) >= limit * 1000) {
      killed = true;
      break;
    }
    timespec pause{0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  if (!ended) {
    kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  if (stop_ || next == end) return next;
  print(hosttext(readfile(join(folder, "O" + std::to_string(next + 1)))));
  if (killed) {
    eprint(basename(prog_) + " ran longer than OMBRIX_DOSBOX_TIMEOUT allows (" +
           std::to_string(limit) + " s) and was stopped\n");
  } else if (next == from) {
    // A session that ended before any run ended will not do better again.
    return failrest(from, "DOSBox ended before " + basename(prog_) + " did", EIO);
  } else {
    tell("DOSBox ended before " + basename(prog_) + " did");
  }
  hand(next, Status::error(Op::start, name_, killed ? ETIME : EIO), -1);
  return next + 1;
}

}  // namespace

bool isdosprogram(const std::string& hostpath) {
  std::string ext = extension(hostpath);
  if (ext != ".COM" && ext != ".EXE" && ext != ".BAT") return false;
  char head[4] = {0, 0, 0, 0};
  int fd = ::open(hostpath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ssize_t n = ::read(fd, head, sizeof head);
    (void)n;
    ::close(fd);
  }
  // DOS loads an .exe file without the signature "MZ" as a .com image, so
  // only the host's own formats are left to the host.
  if (memcmp(head, "\x7f" "ELF", 4) == 0) return false;
  return !(head[0] == '#' && head[1] == '!');
}

void rundos(const std::string& hostpath, const std::string& name,
            const std::vector<std::vector<std::string>>& runs, Use use, const RunDone& done) {
  Session(hostpath, name, runs, use, done).all();
}

}  // namespace internal

std::string dosboxprogram(std::string& setting) {
  setting = getenv("OMBRIX_DOSBOX").value_or("");
  return host::findonpath(setting.empty() ? "dosbox" : setting);
}

}  // namespace dos
