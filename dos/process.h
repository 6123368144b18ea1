// Starting programs as DOS finds them, on a POSIX host. There is no command
// interpreter: programs are started directly, never through a shell, so no
// name or argument can run a command of its own.
#ifndef OMBRIX_DOS_PROCESS_H_
#define OMBRIX_DOS_PROCESS_H_

#include <functional>
#include <string>
#include <vector>

#include "dos/status.h"

namespace dos {

// How a started program is used.
enum class Use {
  batch,        // it runs on its own (a compiler)
  interactive,  // it talks to the user (an editor)
};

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
//
// A DOS program, one that the host cannot run itself, runs inside DOSBox:
// a .com or .bat file (any case) that is neither an ELF file nor a "#!"
// script, or an .exe file that begins with DOS's signature "MZ". DOSBox is
// OMBRIX_DOSBOX (a program, taken whole: it carries no arguments), else
// dosbox on PATH. It reads the settings of the user's config files
// (OMBRIX_DOSBOX_CONF) but not their [autoexec]; it mounts every drive of
// the drive map under its letter, makes the suite's current drive and
// folder current, runs the program and ends. The errorlevel is the status.
// A batch program's output comes to standard output. Without a display
// (neither DISPLAY nor WAYLAND_DISPLAY set) DOSBox has no window: a batch
// run that takes longer than OMBRIX_DOSBOX_TIMEOUT seconds (60 when unset, 0
// for no limit) is stopped and fails (ETIME), and an interactive program is
// not started (ENXIO). No DOSBox fails with ENOEXEC. Each of these failures
// is also said in one line on standard error, once a run, for the user.
Status run(const std::string& name, const std::vector<std::string>& args, int* status,
           Use use = Use::batch);

// What runeach() hands on for each run: its index in the runs, how the start
// went and the exit status, as run() gives them. False to stop there.
using RunDone = std::function<bool(size_t index, const Status& started, int status)>;

// Runs the program |name| once for each argument list of |runs|, in turn,
// each as run() would run it as a batch program, and hands each result to
// |done| as that run ends, before the next starts. A DOS program runs them
// all in one DOSBox session, unless one of them fails to end: the rest then
// go on in a new one.
void runeach(const std::string& name, const std::vector<std::vector<std::string>>& runs,
             const RunDone& done);

// The host path of the program that run() would start, or "" when no
// candidate exists.
std::string findprogram(const std::string& name);

}  // namespace dos

#endif  // OMBRIX_DOS_PROCESS_H_
