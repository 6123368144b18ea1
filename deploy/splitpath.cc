/*
 * Takes DOS paths apart and puts them together purely as text, without looking at the disk. Both
 * separators are accepted when reading, but only a backslash is ever added.
 */
#include "deploy/splitpath.h"

#include "shared/text.h"

namespace deploy {

bool isseparator(char c) { return c == '\\' || c == '/'; }

bool isbaredrive(const std::string& path) {
  return path.size() == 2 && path[1] == ':' &&
         text::isletter(static_cast<unsigned char>(path[0]));
}

Parts splitpath(const std::string& path) {
  Parts parts;
  size_t start = 0;
  if (path.size() >= 2 && isbaredrive(path.substr(0, 2))) {
    parts.drive = path.substr(0, 2);
    start = 2;
  }
  size_t sep = path.find_last_of("\\/");
  // For "c:telix\a.b.c", start is 2, the separator is at 7 and the name begins at 8. The last
  // point, at 11, gives base "a.b" and extension ".c".
  size_t name = (sep == std::string::npos || sep < start) ? start : sep + 1;
  parts.dir = path.substr(start, name - start);
  size_t dot = path.rfind('.');
  // A point before the name belongs to a directory, as in "/tmp/ombrix.x7/deploy", and starts no
  // extension.
  if (dot == std::string::npos || dot < name) dot = path.size();
  parts.base = path.substr(name, dot - name);
  parts.ext = path.substr(dot);
  return parts;
}

std::string joinpath(const Parts& parts) {
  std::string path = parts.drive + parts.dir;
  // An empty directory gets no separator, because "C:FONE.BAT" and "C:\FONE.BAT" are different
  // places.
  if (!parts.dir.empty() && !isseparator(parts.dir.back())) path += '\\';
  path += parts.base;
  if (!parts.ext.empty() && parts.ext[0] != '.') path += '.';
  return path + parts.ext;
}

std::string inside(const std::string& dir, const std::string& name) {
  if (!dir.empty() && isseparator(dir.back())) return dir + name;
  return dir + "\\" + name;
}

void lower(std::string& s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
}

}  // namespace deploy
