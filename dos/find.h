// The DOS directory search (find-first / find-next) on a POSIX host.
#ifndef OMBRIX_DOS_FIND_H_
#define OMBRIX_DOS_FIND_H_

#include <string>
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

}  // namespace dos

#endif  // OMBRIX_DOS_FIND_H_
