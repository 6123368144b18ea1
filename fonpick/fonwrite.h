// Writes phone directories in Telix's binary layout, for the sample
// directory of the demo and for the tests. Written apart from the reader,
// with the offsets spelled out, so that one checks the other.
#ifndef OMBRIX_FONPICK_FONWRITE_H_
#define OMBRIX_FONPICK_FONWRITE_H_

#include <string>
#include <vector>

namespace fonpick {

// One entry to write. Texts longer than their fields are cut to them; a
// script name of 14 characters fills its field with no zero byte.
struct FonEntry {
  std::string name;    // 25 bytes at offset 0
  std::string number;  // 15 bytes at offset 25
  unsigned char baud;  // offset 42
  std::string script;  // 14 bytes at offset 46
  char setting;        // offset 67
};

// A 64-byte header announcing |count| entries (offset 6).
std::string fonheader(unsigned char count);

// An 86-byte record; unused bytes are zero.
std::string fonrecord(const FonEntry& e);

// A whole directory: the header announcing every entry, then the records.
std::string fonfile(const std::vector<FonEntry>& entries);

}  // namespace fonpick

#endif  // OMBRIX_FONPICK_FONWRITE_H_
