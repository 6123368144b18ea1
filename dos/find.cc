#include "dos/find.h"

#include "dos/internal/resolve.h"

namespace dos {

namespace {

// Splits a name at its last "." into base name and extension.
void split(const std::string& name, std::string& base, std::string& ext) {
  size_t dot = name.rfind('.');
  base = dot == std::string::npos ? name : name.substr(0, dot);
  ext = dot == std::string::npos ? "" : name.substr(dot + 1);
}

bool matchpart(const std::string& pattern, const std::string& part) {
  size_t j = 0;
  for (char p : pattern) {
    if (p == '*') return true;
    if (p == '?') {
      if (j < part.size()) ++j;  // at the end "?" matches nothing
      continue;
    }
    if (j >= part.size() || internal::upper(p) != internal::upper(part[j])) return false;
    ++j;
  }
  return j == part.size();
}

}  // namespace

bool wildmatch(const std::string& pattern, const std::string& name) {
  std::string pbase, pext, nbase, next;
  split(pattern, pbase, pext);
  split(name, nbase, next);
  return matchpart(pbase, nbase) && matchpart(pext, next);
}

}  // namespace dos
