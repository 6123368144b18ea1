/*
 * Takes the raw bytes of a stub's request apart and answers questions about the pieces.
 * readrequest walks the bytes once with a single index and gives a Request only when every part is
 * whole; suiteprogram then fits its path, words its tail and envvalue its environment. No state is
 * kept between calls.
 */
#include "bridge/request.h"

namespace bridge {

namespace {

// In lower case, because suiteprogram lowers a name before it compares.
const char* const kSuite[] = {"fonpick$", "upsift$", "dnsift$", "catadd$",
                              "deploy",   "mkfold",  "mklist"};

// The string that ends in a zero byte at |at|; false when no zero follows.
bool cstring(const std::string& bytes, size_t& at, std::string& out) {
  size_t zero = bytes.find('\0', at);
  if (zero == std::string::npos) return false;
  out = bytes.substr(at, zero - at);
  at = zero + 1;
  return true;
}

bool isletter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

std::optional<Request> readrequest(const std::string& bytes) {
  if (bytes.size() > kRequestMost || bytes.compare(0, 4, "OMB1") != 0) return std::nullopt;
  Request r;
  size_t at = 4;
  if (!cstring(bytes, at, r.path) || !cstring(bytes, at, r.folder) || at >= bytes.size())
    return std::nullopt;
  // Read as unsigned, or a length above 127 could turn into a huge size_t.
  size_t length = static_cast<unsigned char>(bytes[at++]);
  if (bytes.size() - at < length) return std::nullopt;
  r.tail = bytes.substr(at, length);
  at += length;
  std::string var;
  while (true) {
    // An environment that stops without its closing empty string is refused; bytes after that
    // string are not looked at.
    if (!cstring(bytes, at, var)) return std::nullopt;
    if (var.empty()) break;
    r.env.push_back(var);
  }
  // The folder is whole: a drive letter, a colon and a backslash.
  if (r.path.empty() || r.folder.size() < 3 || !isletter(r.folder[0]) || r.folder[1] != ':' ||
      r.folder[2] != '\\')
    return std::nullopt;
  return r;
}

std::string suiteprogram(const std::string& path) {
  // The folder goes first, so that a dot in a folder name is not taken for the start of the
  // extension.
  size_t cut = path.find_last_of("\\/:");
  std::string base = path.substr(cut == std::string::npos ? 0 : cut + 1);
  size_t dot = base.rfind('.');
  // Whatever the extension, it goes: CATADD.COM becomes catadd, which without its $ matches
  // nothing.
  if (dot != std::string::npos) base.erase(dot);
  base = lower(base);
  for (const char* p : kSuite)
    if (base == p) return p;
  return "";
}

bool messagestoerr(const std::string& program) { return program == "mklist"; }

std::vector<std::string> words(const std::string& tail) {
  std::vector<std::string> found;
  size_t i = 0;
  while (i < tail.size()) {
    while (i < tail.size() && (tail[i] == ' ' || tail[i] == '\t')) ++i;
    if (i == tail.size()) break;
    std::string word;
    bool quoted = false;
    for (; i < tail.size(); ++i) {
      char c = tail[i];
      if (c == '"') {
        // A quote switches the state without ending the word, so a"b c"d gives the one word ab cd,
        // and an empty pair gives an empty word.
        quoted = !quoted;
      } else if (!quoted && (c == ' ' || c == '\t')) {
        break;
      } else {
        word += c;
      }
    }
    found.push_back(word);
  }
  return found;
}

std::optional<std::string> envvalue(const std::vector<std::string>& env, const std::string& name) {
  // The = must follow the name at once, so PATH does not match PATHX=1. The first match wins, and
  // NAME= gives an empty value, not nothing.
  for (const std::string& v : env)
    if (v.size() > name.size() && v.compare(0, name.size(), name) == 0 && v[name.size()] == '=')
      return v.substr(name.size() + 1);
  return std::nullopt;
}

}  // namespace bridge
