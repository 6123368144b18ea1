// Starting programs as DOS finds them, on a POSIX host. There is no command
// interpreter: programs are started directly, never through a shell, so no
// name or argument can run a command of its own.
#ifndef OMBRIX_DOS_PROCESS_H_
#define OMBRIX_DOS_PROCESS_H_

#include <string>
#include <vector>

#include "dos/status.h"

namespace dos {

// Finds the program |name| and runs it with |args| (argument 0 included) in
// the current directory, waiting for it to end.
//
// Lookup: a name that begins with a drive, "\" or "/" is tried only as given
// (a DOS path). Any other name is tried in the current directory first, then
// in each directory of PATH in order (host folders separated by ":"). A name
// without an extension is tried with ".com", then ".exe", then as it stands.
// Every match ignores case.
//
// Gives the program's exit status in |*status|: 0 only for a normal exit
// with code 0, else the exit code, or 128 + the signal that ended it. Fails
// (Op::start, |*status| -1) when the program could not be started;
// notfound() when no candidate file exists.
Status run(const std::string& name, const std::vector<std::string>& args, int* status);

// The host path of the program that run() would start, or "" when no
// candidate exists.
std::string findprogram(const std::string& name);

}  // namespace dos

#endif  // OMBRIX_DOS_PROCESS_H_
