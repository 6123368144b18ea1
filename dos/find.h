// The DOS directory search (find-first / find-next) on a POSIX host.
#ifndef OMBRIX_DOS_FIND_H_
#define OMBRIX_DOS_FIND_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// The names of the plain files that match |pattern|, such as
// "C:\FL\MYLIST\MYLIST.D*": the directory part is a DOS path (path.h), the
// last component the wildcard. "*" and "?" work as in DOS 8.3 names, on the
// base name and on the extension separately (the extension is what follows
// the last "."), ignoring the case of letters: "?" matches one character,
// or none at the end of its part; "*" matches the rest of its part. Only
// plain files are returned (no directories, no hidden dot-files), in byte
// order of their upper-cased names. The names are as stored on disk, without
// their directory. An empty list when nothing matches or the directory is
// missing.
std::vector<std::string> findfiles(const std::string& pattern);

// True when the file name |name| matches the wildcard |pattern| by the rules
// above.
bool wildmatch(const std::string& pattern, const std::string& name);

// The plain files of one folder, read once: for a program that asks after
// many names in the same folder. hasfile() answers what isfile() answers
// for the folder's path and the name: the name as written, else the first
// entry in byte order equal to it ignoring the case of A-Z and a-z, links
// followed; as the folder stood when it was read, on the first question.
class Folder {
 public:
  // |dospath| names the folder and ends in "\" or "/" ("C:\TELIX\UP\").
  explicit Folder(std::string dospath) : dospath_(std::move(dospath)) {}

  // True when |name| names a plain file in the folder. A name that is no
  // single component ("", ".", "..", or one holding "\" or "/"), or a folder
  // that cannot be read, is answered by isfile() itself.
  bool hasfile(const std::string& name);

 private:
  void read();
  // One entry of the listing: its name, at names_[at, at + length), the
  // hash of its name folded, and its d_type.
  struct Entry {
    uint32_t at;
    uint32_t length;
    uint32_t hash;
    unsigned char type;
  };
  std::string_view nameof(const Entry& e) const { return {names_.data() + e.at, e.length}; }
  bool isfiletype(std::string_view name, unsigned char type) const;

  std::string dospath_;
  std::string hostdir_;
  bool read_ = false;    // the folder was asked for
  bool listed_ = false;  // and its listing was read
  std::string names_;            // every entry's name, one after the other
  std::vector<Entry> entries_;   // in the order read
  // The entries by their folded names' hashes, open addressing: the hash
  // and 1 + the entry's index, 0 in a free slot. Entries whose names fold
  // alike stand in one run of slots, so one walk meets them all.
  struct Slot {
    uint32_t hash;
    uint32_t entry;
  };
  std::vector<Slot> slots_;
};

}  // namespace dos

#endif  // OMBRIX_DOS_FIND_H_
