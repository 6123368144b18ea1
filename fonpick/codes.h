// The long-distance codes of TX.LD and the phone numbers they spell out.
//
// TX.LD is a text file of code lines: the first character is the code
// character to replace in a phone number, the second a separator (not
// used), the rest the replacement text. Four code lines are read, in file
// order; when two have the same code character, the first wins.
#ifndef OMBRIX_FONPICK_CODES_H_
#define OMBRIX_FONPICK_CODES_H_

#include <array>
#include <string>

#include "fonpick/failure.h"

namespace fonpick {

// The four code lines; a line that the file does not have stays empty, and
// an empty line matches nothing.
using Codes = std::array<std::string, 4>;

// Removes from the end of |s| every byte of 0x20 or below (unsigned), up to
// the last byte above 0x20.
void cutblanks(std::string& s);

// Reads the code lines from the text file |path|: each read takes 11
// characters at most (a longer line goes on as the next code line), is seen
// up to a zero byte and cut with cutblanks(), into |codes|. A missing file
// gives four empty lines; it is no error. A file that is there but cannot
// be opened or read is the failure given.
Outcome readcodes(const std::string& path, Codes& codes);

// |number| spelled out: each character that is the code character of a code
// line is replaced by that line's replacement (an empty one deletes it);
// any other blank or "-" is dropped; every other character stays.
std::string expandnum(const std::string& number, const Codes& codes);

}  // namespace fonpick

#endif  // OMBRIX_FONPICK_CODES_H_
