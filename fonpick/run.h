// The dial-entry picker: picks a BBS's entries out of Telix's phone
// directory by name and baud rate and writes the dial file DIAL.STR.
//
//   fonpick$ [/Fphonedir] <BBSname>
//
// Reads TELIX.CNF (the "baud=" line), TX.LD and the phone directory
// (TELIX.FON, or phonedir.FON) in the current directory, which must be
// Telix's. Exit status: the number of entries taken (0: no dial file
// written); -1 usage, no TELIX.CNF or no "baud=" line; -2 no phone
// directory; -3 the dial file could not be written.
#ifndef OMBRIX_FONPICK_RUN_H_
#define OMBRIX_FONPICK_RUN_H_

#include <string>
#include <vector>

namespace fonpick {

// The command line taken apart.
struct Command {
  std::string fonpath = "TELIX.FON";
  std::vector<std::string> words;  // the BBS name
};

// The phone directory name (without ".FON") holds 59 characters at most.
const size_t kMostFonName = 59;

// Takes |args| (argument 0 first) apart. A first word of "/F" or "-F" (F in
// either case) and a name names the phone directory: the name is cut before
// its first "." and ".FON" is appended. Every other word is a name word.
Command parsecommand(const std::vector<std::string>& args);

// The whole run; gives the exit status.
int run(const std::vector<std::string>& args);

// The usage text. It names the program FONPICK$, however it was started.
std::string usagetext(const std::string& self);

}  // namespace fonpick

#endif  // OMBRIX_FONPICK_RUN_H_
