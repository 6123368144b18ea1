// The fault seam (internal/fault.h).
#include "dos/internal/fault.h"

#ifdef OMBRIX_FAULT_SEAM

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

namespace dos {
namespace internal {

namespace {

struct Named {
  const char* name;
  int value;
};

// Errors that a setting may give by name; others can be given by number, as "2:5" does.
const Named kErrors[] = {
    {"EIO", EIO},       {"ENOSPC", ENOSPC}, {"EACCES", EACCES}, {"EROFS", EROFS},
    {"EPERM", EPERM},   {"ENOENT", ENOENT}, {"EEXIST", EEXIST}, {"EINTR", EINTR},
    {"EBADF", EBADF},   {"EDQUOT", EDQUOT}, {"EISDIR", EISDIR}, {"ENOTDIR", ENOTDIR},
    {"EAGAIN", EAGAIN}, {"EBUSY", EBUSY},   {"EMFILE", EMFILE}, {"EFBIG", EFBIG},
    {"EXDEV", EXDEV},   {"ENOLCK", ENOLCK},
};

// Serves both ways: parse() looks up the name, opname() the value. An operation without a row
// cannot be chosen and is logged as "?".
const Named kOps[] = {
    {"open", static_cast<int>(Op::open)},       {"read", static_cast<int>(Op::read)},
    {"write", static_cast<int>(Op::write)},     {"close", static_cast<int>(Op::close)},
    {"fsync", static_cast<int>(Op::fsync)},     {"rename", static_cast<int>(Op::rename)},
    {"replace", static_cast<int>(Op::replace)}, {"remove", static_cast<int>(Op::remove)},
    {"mkdir", static_cast<int>(Op::mkdir)},     {"copy", static_cast<int>(Op::copy)},
    {"lock", static_cast<int>(Op::lock)},
};

// The seam's state for the whole process.
struct Seam {
  bool armed = false;
  bool anyop = true;    // every kind counts, or only |kind|
  Op kind = Op::none;
  long target = 0;      // the operation to fail, from 1
  int err = 0;
  // Operations that matched since the last armfault(), counted even when unarmed.
  long count = 0;
  bool fired = false;
  std::string firedop;  // "<op> <path>" of the failed operation
  std::string log;      // where the verdict goes at exit, or ""

  // Runs at process exit for the one in seam(). The temporary that armfault() parses into has no
  // log and so writes nothing. The line reads "3 failed write A" or "3 unreached".
  ~Seam() {
    if (log.empty()) return;
    std::string line = std::to_string(count) + " " +
                       (fired ? "failed " + firedop : std::string("unreached")) + "\n";
    int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    ssize_t written = ::write(fd, line.data(), line.size());
    (void)written;
    ::close(fd);
  }
};

// Made on first use, so it is ready for the static constructor below, which runs before main().
Seam& seam() {
  static Seam s;
  return s;
}

bool lookup(const Named* table, size_t n, const std::string& name, int& value) {
  for (size_t i = 0; i < n; ++i)
    if (name == table[i].name) {
      value = table[i].value;
      return true;
    }
  return false;
}

const char* opname(Op op) {
  for (const Named& n : kOps)
    if (n.value == static_cast<int>(op)) return n.name;
  return "?";
}

// A whole decimal number above 0, or 0.
long number(const std::string& s) {
  // Nine digits at most keep the value within a 32-bit int, so parse() can narrow it.
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return std::stol(s);
}

// Takes "<count>:<error>" or "<op>:<count>:<error>". For "open:2:ENOENT", "open" is no number, so
// it is looked up as a kind; the rest, "2:ENOENT", gives the target 2 and the error.
bool parse(const std::string& setting, Seam& s) {
  std::string rest = setting;
  size_t colon = rest.find(':');
  if (colon == std::string::npos) return false;
  s.anyop = number(rest.substr(0, colon)) > 0;
  if (!s.anyop) {
    int kind;
    if (!lookup(kOps, sizeof kOps / sizeof kOps[0], rest.substr(0, colon), kind)) return false;
    s.kind = static_cast<Op>(kind);
    rest = rest.substr(colon + 1);
    colon = rest.find(':');
    if (colon == std::string::npos) return false;
  }
  s.target = number(rest.substr(0, colon));
  std::string err = rest.substr(colon + 1);
  // Error 0 would mean no failure to fault()'s callers, so "1:0" falls through to the name lookup
  // and is refused.
  s.err = static_cast<int>(number(err));
  if (s.err == 0 && !lookup(kErrors, sizeof kErrors / sizeof kErrors[0], err, s.err))
    return false;
  return s.target > 0;
}

// Reads the variables once, before main() runs.
struct FromEnvironment {
  FromEnvironment() {
    const char* setting = ::getenv("OMBRIX_FAULT");
    const char* log = ::getenv("OMBRIX_FAULT_LOG");
    if (setting && !armfault(setting)) {
      std::string says = std::string("OMBRIX_FAULT=") + setting + " does not parse\n";
      ssize_t written = ::write(2, says.data(), says.size());
      (void)written;
    }
    // Copied before the variables are removed, which keeps programs started later from inheriting
    // them.
    if (log) seam().log = log;
    ::unsetenv("OMBRIX_FAULT");
    ::unsetenv("OMBRIX_FAULT_LOG");
  }
} fromenvironment;

}  // namespace

// Parses into a temporary first, so a refused setting leaves the current one and its count as they
// were. An empty setting disarms and starts the count again; the log path is kept.
bool armfault(const std::string& setting) {
  Seam parsed;
  if (!setting.empty() && !parse(setting, parsed)) return false;
  Seam& s = seam();
  s.armed = !setting.empty();
  s.anyop = parsed.anyop;
  s.kind = parsed.kind;
  s.target = parsed.target;
  s.err = parsed.err;
  s.count = 0;
  s.fired = false;
  s.firedop.clear();
  return true;
}

// Returns the error to fail with, or 0 to go on. Under "read:1:EIO" an open returns before the
// count, so it does not use up the target.
int fault(Op op, const std::string& dospath) {
  Seam& s = seam();
  if (!s.anyop && op != s.kind) return 0;
  ++s.count;
  if (!s.armed || s.fired || s.count != s.target) return 0;
  s.fired = true;
  s.firedop = std::string(opname(op)) + " " + dospath;
  return s.err;
}

long faultcount() { return seam().count; }
bool faultfired() { return seam().fired; }

}  // namespace internal
}  // namespace dos

#endif  // OMBRIX_FAULT_SEAM
