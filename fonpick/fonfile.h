// Telix's binary phone directory: a 64-byte header, then one 86-byte record
// per entry, entry 1 first. Only the fields below are used.
//
//   header offset 6    1 byte    number of entries (0 to 255)
//   record offset 0    25 bytes  entry name, ends at a zero byte or the field end
//   record offset 25   15 bytes  phone number, ends likewise
//   record offset 42   1 byte    baud code
//   record offset 46   14 bytes  script name, zero-terminated, 13 characters at most
//   record offset 67   1 byte    a one-character setting of the entry
#ifndef OMBRIX_FONPICK_FONFILE_H_
#define OMBRIX_FONPICK_FONFILE_H_

#include <string>

#include "dos/file.h"

namespace fonpick {

const size_t kHeaderSize = 64;
const size_t kRecordSize = 86;

// The fields of one record.
struct Entry {
  std::string name;    // at most 25 bytes, no zero byte
  std::string number;  // at most 15 bytes, no zero byte
  unsigned char baud = 0;
  std::string script;  // at most 13 bytes, no zero byte
  char setting = 0;    // any byte, zero included
};

// Reads exactly |size| bytes into |block|; false when the file ends first.
bool readblock(dos::File& f, size_t size, std::string& block);

// The number of entries that a 64-byte header announces.
int entrycount(const std::string& header);

// The fields of an 86-byte record. A script name field without a zero byte
// in its first 13 bytes is cut to those 13: the bytes after the field are
// never taken for part of the name.
Entry parseentry(const std::string& record);

// |name| cut before its first "D:" (capital D and colon).
std::string cutname(const std::string& name);

// True when |key| occurs in the letters of |name| cut before its first
// "D:", each folded; an empty key matches no name.
bool matchname(const std::string& name, const std::string& key);

}  // namespace fonpick

#endif  // OMBRIX_FONPICK_FONFILE_H_
