// The DOS directory search (find-first / find-next) on a POSIX host.
#ifndef OMBRIX_DOS_FIND_H_
#define OMBRIX_DOS_FIND_H_

#include <string>
#include <unordered_map>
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

  std::string dospath_;
  std::string hostdir_;
  bool read_ = false;    // the folder was asked for
  bool listed_ = false;  // and its listing was read
  // The entries whose names fold to one name: the first in byte order, and
  // whether there are others (kept in others_ by their own names).
  struct Group {
    std::string first;
    unsigned char type;  // its d_type
    bool several = false;
  };
  bool isfiletype(const std::string& name, unsigned char type) const;

  std::unordered_map<std::string, Group> groups_;          // by the folded name
  std::unordered_map<std::string, unsigned char> others_;  // d_type by name
};

}  // namespace dos

#endif  // OMBRIX_DOS_FIND_H_
