#include "dnsift/companion.h"

#include "dnsift/failure.h"
#include "dnsift/passes.h"
#include "dos/console.h"
#include "dos/file.h"
#include "dos/find.h"
#include "shared/text.h"

namespace dnsift {

namespace {

const size_t kDirLineLimit = 63;

// |path| when it keeps within the path limit; else the run is refused.
const std::string& within(const std::string& path) {
  if (path.size() > kPathMost)
    throw Refusal("Path " + path + " is longer than 65 characters!\n");
  return path;
}

// Refuses a list name that does not fit or could climb out of the
// companion directory.
void checklistname(const std::string& name, const std::string& from) {
  if (name.size() > kListNameMost)
    throw Refusal("List name " + name + " in " + from +
                  " is longer than 9 characters!\n");
  bool dots = name.find_first_not_of('.') == std::string::npos;
  if (dots || name.find_first_of("\\/:*?") != std::string::npos)
    throw Refusal("List name " + name + " in " + from + " is not a plain name!\n");
}

// Reads one line of at most |limit| characters, cut at a zero byte. False
// at the end; throws HostFailure when the read fails.
bool nextline(dos::File& f, std::string& line, size_t limit) {
  if (!f.readline(line, limit)) {
    check(f.status());
    return false;
  }
  text::cutzero(line);
  return true;
}

// True when the letters A-Z of |line| from |from| up to |end| agree with
// |key| until either is used up.
bool sameletters(const std::string& line, size_t from, size_t end,
                 const std::string& key) {
  size_t k = 0;
  for (size_t i = from; i < end && k < key.size(); ++i) {
    char c = line[i];
    if (c < 'A' || c > 'Z') continue;
    if (c != key[k]) return false;
    ++k;
  }
  return true;
}

}  // namespace

std::optional<std::string> companiondir() {
  std::optional<std::string> set = dos::getenv("KOVANT");
  if (set && !set->empty()) return set;
  std::unique_ptr<dos::File> f;
  std::string line;
  if (!opened(dos::File::open("KOVANT.DIR", dos::Mode::read, true, &f)) ||
      !nextline(*f, line, kDirLineLimit))
    return std::nullopt;
  text::upstring(line);
  text::trimend(line);
  if (skipblank(line) == static_cast<int>(line.size())) return std::nullopt;
  return line;
}

std::string dirjoin(const std::string& dir, const std::string& name) {
  bool closed = !dir.empty() && (dir.back() == '\\' || dir.back() == '/');
  return closed ? dir + name : dir + "\\" + name;
}

bool matchlist(const std::string& line, const std::string& key,
               std::string& listname) {
  if (line.size() < 3) return false;
  size_t i = static_cast<size_t>(skipblank(line));
  if (i < line.size() && line[i] == ';') return false;
  size_t e = line.find('=');
  if (e == std::string::npos) return false;
  std::string upper = line;
  text::upascii(upper);
  if (!sameletters(upper, i, e, key)) return false;
  std::string candidate = copyname(upper.substr(e + 1));
  int from = skipblank(candidate);
  listname = from < 0 ? "" : candidate.substr(static_cast<size_t>(from));
  return true;
}

std::optional<std::string> findlists(const std::string& dir, const std::string& key) {
  std::string path = within(dirjoin(dir, "KOVANT.BBS"));
  std::unique_ptr<dos::File> f;
  if (!opened(dos::File::open(path, dos::Mode::read, true, &f))) return std::nullopt;
  std::string line, listname;
  while (nextline(*f, line, kLineLimit)) {
    if (!matchlist(line, key, listname)) continue;
    if (listname.empty()) return std::nullopt;
    checklistname(listname, path);
    return listname;
  }
  return std::nullopt;
}

std::vector<std::string> requestfiles(const std::string& dir,
                                      const std::string& listname) {
  std::string prefix = within(dirjoin(dir, listname) + "\\");
  std::vector<std::string> paths;
  for (const std::string& name : dos::findfiles(within(prefix + listname + ".D*")))
    paths.push_back(within(prefix + name));
  return paths;
}

bool readrequest(const std::string& path, Entry& into) {
  std::unique_ptr<dos::File> f;
  if (!opened(dos::File::open(path, dos::Mode::read, true, &f))) return false;
  std::string line;
  while (nextline(*f, line, kLineLimit)) {
    if (text::strpos(line, "FileName=") < 0) continue;
    into = Entry{};
    into.name = copyname(line.substr(line.find('=') + 1));
    into.listfile = path;
    normalize(into);
    return true;
  }
  return false;
}

}  // namespace dnsift
