// A program started beside the caller rather than waited for: the host
// bridge runs the suite's programs this way while it keeps serving, and
// ombrix-dosbox keeps a bridge beside DOSBox. Paths here are host paths.
// As with run(), no shell is involved: the program is started directly.
#ifndef OMBRIX_DOS_CHILD_H_
#define OMBRIX_DOS_CHILD_H_

#include <memory>
#include <string>
#include <vector>

#include "dos/status.h"

namespace dos {

// How a child's standard streams are connected.
enum class Wiring {
  inherit,  // all three are the caller's
  input,    // standard input is a pipe from the caller; the outputs are the caller's
  pipes,    // all three are pipes to and from the caller
};

class Child {
 public:
  // Starts |program| (a host path) with |args| (argument 0 included) in the
  // host folder |folder| ("" for the caller's), with |env| ("NAME=value"
  // strings) as its whole environment, with the default handling of every
  // signal. A child with pipes leads a process group of its own, so that
  // stop() also reaches the programs it starts, and (on Linux) gets a
  // termination signal when the caller dies; one that inherits the streams
  // stays in the caller's group, to get the terminal's signals.
  // With an input pipe, the caller passes over SIGPIPE from then on, so
  // that a child that closes its input cannot end the caller. A failure
  // to start is an Op::start failure on |program|; |child| is then empty.
  static Status start(const std::string& program, const std::vector<std::string>& args,
                      const std::string& folder, const std::vector<std::string>& env,
                      Wiring wiring, std::unique_ptr<Child>* child);
  // Stops the child when it still runs, and reaps it.
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Writes what the input pipe takes now of |bytes|, never waiting; gives
  // how many bytes went. Once the child has closed its input, every byte
  // counts as gone.
  size_t feed(const std::string& bytes);
  // Closes the input pipe: the child reads the end of its input.
  void endinput();
  // Appends what standard output and standard error hold now to |out| and
  // |err| (pipes wiring), never waiting.
  void collect(std::string& out, std::string& err);
  // True once the child has ended and, with pipes, both outputs have been
  // read to their end.
  bool done();
  // Waits for the end of the child (reading nothing); the same as status().
  int wait();
  // The exit code (0 to 255) once done(), or -1 when a signal ended it.
  int status() const { return status_; }
  // Asks the child (and its process group, with pipes) to break off, as
  // an interrupt from the terminal does; never waits.
  void interrupt();
  // Asks the child (and its process group, with pipes) to end, as a
  // termination signal does; never waits. A program of the suite puts its
  // files back before it ends (see file.h); a kill leaves them as they are.
  void terminate();
  // True once the child has ended, whatever its outputs still hold; it is
  // then reaped. Never waits.
  bool ended() { return reap(false); }
  // Kills the child (and its process group, with pipes), then reaps it.
  void stop();

 private:
  Child() = default;
  bool reap(bool block);  // true once the child has ended

  int pid_ = -1;
  bool group_ = false;
  bool ended_ = false;
  int status_ = -1;
  int in_ = -1;   // the caller's end of each pipe, -1 when closed or none
  int out_ = -1;
  int err_ = -1;
};

// The current environment as "NAME=value" strings.
std::vector<std::string> environment();

// Sets or removes a variable of the current environment (and so of every
// child started later with environment()).
void setenv(const std::string& name, const std::string& value);
void unsetenv(const std::string& name);

// True once the caller's standard input has reached its end; never waits.
// What arrives on it meanwhile is read and dropped. A program that another
// starts with an input pipe learns so that the other has ended.
bool inputclosed();

// Sleeps |ms| milliseconds (less when a signal arrives).
void nap(int ms);

// From now on, an interrupt, hang-up or termination signal only marks that
// a stop was asked for; stopasked() tells whether one came.
void catchstop();
bool stopasked();

// Makes the caller pass over interrupt and quit signals from the terminal,
// as a shell does while its foreground program runs: the program gets them
// and decides; the caller stays to clean up after it.
void ignoreinterrupts();

}  // namespace dos

#endif  // OMBRIX_DOS_CHILD_H_
