// The dial file DIAL.STR, which tells the calling script what was picked.
//
// A DOS text file (CR LF) of these lines:
//   1  the entry name
//   2  the number of entries taken, in decimal
//   3  the entry's one-character setting, the byte itself
//   4  the script name, or "LOGON" when it is empty
//   5  for a voice entry (script name "VOICE" in any case) the phone number
//      spelled out with the long-distance codes; otherwise every entry
//      number taken, each in decimal followed by one blank
//   6  for a voice entry only, an empty line
// Lines 1 and 3 to 6 are those of the last entry taken.
#ifndef OMBRIX_FONPICK_DIAL_H_
#define OMBRIX_FONPICK_DIAL_H_

#include <string>
#include <vector>

#include "fonpick/codes.h"
#include "fonpick/failure.h"

namespace fonpick {

// The entries taken: their numbers in directory order and what the last one
// holds.
struct Selection {
  std::vector<int> numbers;
  std::string name;  // cut before its first "D:"
  std::string number;
  std::string script;
  char setting = 0;
};

// The lines of the dial file for |sel|, with "\n" line ends.
std::string dialtext(const Selection& sel, const Codes& codes);

// Writes the dial file DIAL.STR in the current directory (emptying one that
// exists). Fails when the file cannot be created or not be written whole;
// a file written only in part is deleted, so that no script dials from half
// a dial file.
Outcome writedial(const Selection& sel, const Codes& codes);

}  // namespace fonpick

#endif  // OMBRIX_FONPICK_DIAL_H_
