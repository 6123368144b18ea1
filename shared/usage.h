// What every program says about how to run it: the usage line, and the
// answers to "--help", "-h" and "--version".
//
// A usage text begins with "To run: " and ends without a line end; a
// program prints it, on its own stream, when its command line lacks what it
// needs. "--help" or "-h" as the only argument prints the usage text, a
// line end and the line that names the manual page; "--version" prints the
// suite's name and version. Both go to standard output (a person asked for
// them; no script passes them), end with exit status 0 and touch no file.
// An answer that standard output cannot take (a full disk) is no answer:
// the reason goes to standard error in one line, and the status is -1.
#ifndef OMBRIX_SHARED_USAGE_H_
#define OMBRIX_SHARED_USAGE_H_

#include <string>
#include <vector>

#include "dos/console.h"

namespace usage {

// "To run: <self> <operands>", with no line end.
std::string line(const std::string& self, const std::string& operands);

// What a program tells about itself.
struct Program {
  const char* name;  // its name, which its manual page carries too
  // Its usage text, given argument 0 as the host passed it.
  std::string (*text)(const std::string& self);
  // Where its messages go (the memory message too).
  dos::Stream messages = dos::Stream::out;
};

// Prints |text|, a usage text, on |stream| for a command line that lacks
// what the program needs, and gives the failure code -1.
int refuse(const std::string& text, dos::Stream stream = dos::Stream::out);

// argument 0 of |args|, or "" when there is none.
std::string self(const std::vector<std::string>& args);

// A program's main: answers "--help", "-h" or "--version" when one of them
// is the only argument, and otherwise runs |body| under dos::guard. Gives
// the exit status.
int start(int argc, char** argv, const Program& program,
          int (*body)(const std::vector<std::string>&));

}  // namespace usage

#endif  // OMBRIX_SHARED_USAGE_H_
