// Helpers for end-to-end tests: a scratch folder that is its own drive C:
// (and further drives below it), and a way to run a built program there and
// collect its output, exit status and files.
#ifndef OMBRIX_TESTKIT_TESTKIT_H_
#define OMBRIX_TESTKIT_TESTKIT_H_

#include <csignal>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

// The host path of a built program of the suite, by its exact name
// ("catadd$").
std::string program(const std::string& name);

// What a run gave.
struct Result {
  int status;       // the exit status (low eight bits), or -1 for a signal
  std::string out;  // standard output
  std::string err;  // standard error
};

// The files below a folder, by relative path with "/": each file's bytes;
// a folder is its path with a closing "/" and no bytes; a symbolic link is
// "-> " and its target, never what it points at.
using Files = std::map<std::string, std::string>;

// What a run is expected to change in a snapshot: each path takes the
// bytes given, or is gone when the value is nothing.
using Changes = std::map<std::string, std::optional<std::string>>;

// |files| with |changes| applied: what a snapshot after the run must equal.
Files changed(Files files, const Changes& changes);

// |a| with |b| applied over it: where both name a path, |b| has the last
// word.
Changes plus(Changes a, const Changes& b);

// The paths in which |got| and |want| differ, one line each, saying how
// (only in one of them, or other bytes, with both sizes); "" when equal.
std::string difference(const Files& got, const Files& want);

// A scratch folder, removed with everything in it when the object goes.
// Paths given to its members are relative to its root, with "/".
class Scratch {
 public:
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const std::string& root() const { return root_; }
  std::string path(const std::string& rel) const;

  void write(const std::string& rel, const std::string& bytes);  // with parents
  std::string read(const std::string& rel) const;  // "" when missing
  bool exists(const std::string& rel) const;
  void mkdir(const std::string& rel);  // with parents
  void chmod(const std::string& rel, int mode);
  // The permission bits of |rel| (as chmod takes them); -1 when missing.
  int mode(const std::string& rel) const;
  // Makes |rel| a symbolic link to the host path |target| (such as
  // /dev/full, a file that takes no byte).
  void symlink(const std::string& rel, const std::string& target);
  // Every file below |rel| (see Files): for checking that nothing else
  // changed.
  Files snapshot(const std::string& rel = "") const;
  // Lays out |files| below |rel| as a snapshot shows them: folders, files
  // with their bytes and symbolic links.
  void lay(const Files& files, const std::string& rel = "");

  // The environment of every run: OMBRIX_DRIVE_C is the scratch root, PATH
  // is /usr/bin:/bin; set() adds or replaces a variable, unset() drops one.
  void set(const std::string& name, const std::string& value);
  void unset(const std::string& name);

  // Limits on every later run, in bytes; 0 lifts a limit. |limitmemory| caps
  // the child's address space, so that an allocation past it fails.
  // |limitfilesize| caps the size any file that the child writes may reach:
  // the write that would pass it kills the child (SIGXFSZ), which stops a
  // program at a known point of its output; without |kill| that write fails
  // instead, as on a disk that fills up there.
  void limitmemory(size_t bytes) { memory_ = bytes; }
  void limitfilesize(size_t bytes, bool kill = true) {
    filesize_ = bytes;
    killpast_ = kill;
  }
  // Every later run is sent |signal| (SIGKILL unless another is named) once it has run
  // |microseconds|, unless it has ended by then; 0 lets runs end by
  // themselves. For stopping a program at some point of a long run: what a
  // test asserts is the state of the files afterwards, never the time. The
  // run starts with the signals that end a run in their default action, as
  // from a shell in a terminal.
  void killafter(long microseconds, int signal = SIGKILL) {
    killafter_ = microseconds;
    killsignal_ = signal;
  }
  // Arms the fault seam of the test build for every later run: |spec| as
  // OMBRIX_FAULT takes it ("N:ERR" or "OP:N:ERR", such as "read:2:EIO");
  // "" disarms it.
  void fault(const std::string& spec);
  // What the seam logged at the end of the last run: "<count> failed <op>
  // <path>" or "<count> unreached"; "" when it logged nothing (a run that
  // was killed).
  std::string faultlog() const;

  // With |on|, later runs write standard output and standard error to two
  // terminals, each its own pseudo-terminal that passes bytes as written;
  // the result holds what each received.
  void terminal(bool on) { terminal_ = on; }

  // Runs |program| (a host path) with |args| (argument 0 excluded; it is
  // |argv0|, or the program path when empty) in the folder |cwd| below the
  // root, with |input| on standard input. When |outfile| names a host file
  // (such as /dev/full), standard output goes there instead and the
  // result's |out| stays empty.
  Result run(const std::string& program, const std::vector<std::string>& args,
             const std::string& cwd = "", const std::string& input = "",
             const std::string& argv0 = "",
             const std::string& outfile = "") const;

  // One run of several started at once by together().
  struct Job {
    std::string program;  // a host path
    std::vector<std::string> args;
    std::string cwd = "";
  };
  // Starts every job at once, each as run() would, and gives their results
  // in the order of |jobs| once all have ended.
  std::vector<Result> together(const std::vector<Job>& jobs) const;

 private:
  std::string faultpath() const;  // the seam's log, beside the root

  std::string root_;
  std::map<std::string, std::string> env_;
  size_t memory_ = 0;
  size_t filesize_ = 0;
  bool killpast_ = true;
  long killafter_ = 0;
  int killsignal_ = SIGKILL;
  bool terminal_ = false;
};

// True in a build with AddressSanitizer, which needs more address space
// than a run under a memory limit may have.
bool sanitized();

// |text| with each "\n" as CR LF: the bytes of a DOS text file.
std::string dostext(const std::string& text);

// |size| bytes of noise drawn from |seed|: the same bytes on every run.
std::string noise(size_t size, unsigned seed);

// noise() without the Ctrl-Z byte, so that a reader of DOS text files sees
// all of it rather than the bytes before the first Ctrl-Z.
std::string textnoise(size_t size, unsigned seed);

// Every byte value from 1 to 255 in order (a command-line word cannot hold
// a zero byte).
std::string allbytes();

}  // namespace testkit

#endif  // OMBRIX_TESTKIT_TESTKIT_H_
