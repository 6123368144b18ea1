// The console, the environment and the one place where a failed allocation
// ends a program.
//
// Messages end their lines with the host's line end (LF); carriage returns
// and ESC sequences that a message holds are written as they stand.
//
// Text is code page 865. Where standard output or standard error is a
// terminal and the locale's character set is UTF-8, what goes there is
// shown in UTF-8: each byte from 0x80 up becomes its code page 865
// character (0xE1 shows as ß). The locale is the first of LC_ALL, LC_CTYPE
// and LANG that is set and not empty, as POSIX orders them; its character
// set is what follows the "." up to an "@", "UTF-8" or "utf8" in any case.
// The environment is read rather than the C library's locale, so that a
// terminal shows UTF-8 even where that locale is not installed. Output that
// goes to a file or a pipe keeps its bytes exactly.
#ifndef OMBRIX_DOS_CONSOLE_H_
#define OMBRIX_DOS_CONSOLE_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/status.h"

namespace dos {

// Writes |text| to standard output or standard error as it stands.
void print(const std::string& text);
void eprint(const std::string& text);
// Writes |bytes| to standard output as they stand, past the buffer of
// print() (which is flushed first): for output that a program builds in
// large blocks, a file format such as a push list. On a terminal it is
// shown as print() shows text.
void writeout(std::string_view bytes);
// Flushes standard output; fails when anything written to it, by print()
// or writeout(), was lost.
Status flushout();

// Reads one byte from standard input (after flushing standard output, so
// that a question is on the screen first); -1 at the end of input.
int readchar();

// The value of an environment variable, or nothing when it is not set.
std::optional<std::string> getenv(const std::string& name);

// Where the memory message goes.
enum class Stream { out, err };

// Whether a run reaches files through the drive map.
enum class Drives { used, unused };

// Runs |body| with the command line as words (argument 0 first), once the
// drive map can be used: when it cannot (see drivemapfault()), says why in
// one line on standard error and gives -1 at once. A run that uses no drive
// (|drives| unused: an answer to --help) skips that check. A failed
// allocation anywhere in it prints "Fatal error - Memory exhausted!\n" on
// |stream| and gives -1; any other exception that leaves |body| prints
// "Fatal error - <what it says>" on standard error and gives -1. Either way
// the run's files are closed as they are dropped: locked ones rolled back,
// whole ones not put in place (see file.h). The result is the program's
// exit status; the host keeps its low eight bits, as DOS did.
int guard(int argc, char** argv,
          const std::function<int(const std::vector<std::string>&)>& body,
          Stream stream = Stream::out, Drives drives = Drives::used);

}  // namespace dos

#endif  // OMBRIX_DOS_CONSOLE_H_
