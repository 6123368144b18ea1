#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dos/console.h"
#include "dos/dosbox.h"
#include "dos/internal/dosboxrun.h"
#include "dos/internal/resolve.h"

namespace dos {

namespace {

bool isblank(char c) { return c == ' ' || c == '\t'; }

std::string trim(const std::string& s) {
  size_t from = 0, to = s.size();
  while (from < to && (isblank(s[from]) || s[from] == '\r')) ++from;
  while (to > from && (isblank(s[to - 1]) || s[to - 1] == '\r')) --to;
  return s.substr(from, to - from);
}

// The words of a command line: runs of non-blanks, where a double-quoted
// stretch keeps its blanks and loses its quotes.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isblank(line[i])) ++i;
    if (i == line.size()) break;
    std::string word;
    bool quoted = false;
    for (; i < line.size() && (quoted || !isblank(line[i])); ++i) {
      if (line[i] == '"')
        quoted = !quoted;
      else
        word += line[i];
    }
    out.push_back(word);
  }
  return out;
}

// The drive letter that a mount command names ("d" or "d:"), upper case;
// 0 for anything else, Z: included (DOSBox keeps it for itself).
char driveword(const std::string& word) {
  if (word.empty() || word.size() > 2 || (word.size() == 2 && word[1] != ':')) return 0;
  char d = internal::upper(word[0]);
  return (d >= 'A' && d < 'Z') ? d : 0;
}

// Options of mount and imgmount that take a value.
bool takesvalue(const std::string& option) {
  static const char* const kValued[] = {"-T", "-LABEL", "-SIZE", "-FREESIZE", "-USECD", "-FS"};
  for (const char* v : kValued)
    if (option == v) return true;
  return false;
}

std::string folderof(const std::string& file) {
  size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : file.substr(0, slash);
}

// |folder| as DOSBox would find it: "~" is |home|, a relative folder lies
// in |confdir|.
std::string hostfolder(const std::string& folder, const std::string& confdir,
                       const std::string& home) {
  if (folder == "~") return home;
  if (folder.compare(0, 2, "~/") == 0) return internal::join(home, folder.substr(2));
  if (!folder.empty() && folder[0] == '/') return folder;
  return internal::join(confdir, folder);
}

void command(const std::string& line, const std::string& conf, const std::string& home,
             Mounts& mounts) {
  std::vector<std::string> w = words(line[0] == '@' ? line.substr(1) : line);
  if (w.empty()) return;
  std::string verb = internal::upper(w[0]);
  bool image = verb == "IMGMOUNT";
  if (verb != "MOUNT" && !image) return;
  bool unmount = false;
  bool overlay = false;
  std::vector<std::string> positional;
  for (size_t i = 1; i < w.size(); ++i) {
    std::string option = internal::upper(w[i]);
    if (option.empty() || option[0] != '-') {
      positional.push_back(w[i]);
    } else if (option == "-U") {
      unmount = true;
    } else if (takesvalue(option) && i + 1 < w.size()) {
      if (option == "-T" && internal::upper(w[i + 1]) == "OVERLAY") overlay = true;
      ++i;
    }
  }
  if (positional.empty() || overlay) return;
  char d = driveword(positional[0]);
  if (!d) return;
  if (unmount) {
    if (!image) mounts.erase(d);
    return;
  }
  if (positional.size() < 2) return;
  auto known = mounts.find(d);
  if (known != mounts.end() && known->second.conf == conf) return;
  Mount m;
  m.folder = hostfolder(positional[1], folderof(conf), home);
  m.image = image;
  m.conf = conf;
  mounts[d] = m;
}

std::string homefolder() {
  std::optional<std::string> home = getenv("HOME");
  if (home && !home->empty()) return *home;
  struct passwd* pw = getpwuid(getuid());
  return pw && pw->pw_dir ? pw->pw_dir : "/";
}

// Reads the whole file; false with errno set when it cannot be read.
bool readall(const std::string& path, std::string& text) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      errno = err;
      return false;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

bool issection(const std::string& line) { return !line.empty() && line[0] == '['; }

bool isautoexec(const std::string& section) {
  size_t close = section.find(']');
  return internal::upper(section.substr(1, close == std::string::npos ? std::string::npos
                                                                      : close - 1)) == "AUTOEXEC";
}

// The lines of a config file's |text| that lie outside its [autoexec]
// sections.
std::string settingsof(const std::string& text) {
  std::string out;
  bool autoexec = false;
  for (size_t i = 0; i < text.size();) {
    size_t end = text.find('\n', i);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(i, end - i);
    i = end + 1;
    std::string trimmed = trim(line);
    if (issection(trimmed)) autoexec = isautoexec(trimmed);
    if (!autoexec) out += line + "\n";
  }
  return out;
}

// The mounts of the files that OMBRIX_DOSBOX_CONF names, read once for each
// value the variable takes.
struct ConfMap {
  std::string setting;  // the variable's value they were read for
  Mounts mounts;
  std::string settings;  // the files' lines outside [autoexec], in order
  std::string fault;  // the first file that could not be read, and why
};

const ConfMap& confmap() {
  static ConfMap map;
  static bool read = false;
  std::string setting = getenv("OMBRIX_DOSBOX_CONF").value_or("");
  if (read && setting == map.setting) return map;
  read = true;
  map = ConfMap();
  map.setting = setting;
  std::string home = homefolder();
  for (size_t i = 0; i <= setting.size();) {
    size_t end = setting.find(':', i);
    if (end == std::string::npos) end = setting.size();
    std::string file = setting.substr(i, end - i);
    i = end + 1;
    if (file.empty()) continue;
    std::string text;
    if (!readall(file, text)) {
      if (map.fault.empty())
        map.fault = "Couldn't read the DOSBox config file " + file + " (OMBRIX_DOSBOX_CONF): " +
                    strerror(errno);
      continue;
    }
    // A config named from the current directory keeps its folder when a
    // program changes directory later.
    if (file[0] != '/') {
      char* real = realpath(file.c_str(), nullptr);
      if (real) {
        file = real;
        free(real);
      }
    }
    readmounts(text, file, home, map.mounts);
    map.settings += settingsof(text);
  }
  return map;
}

}  // namespace

void readmounts(const std::string& text, const std::string& conf, const std::string& home,
                Mounts& mounts) {
  bool autoexec = false;
  for (size_t i = 0; i < text.size();) {
    size_t end = text.find('\n', i);
    if (end == std::string::npos) end = text.size();
    std::string line = trim(text.substr(i, end - i));
    i = end + 1;
    if (line.empty() || line[0] == '#' || line[0] == '%') continue;
    if (issection(line)) {
      autoexec = isautoexec(line);
      continue;
    }
    if (autoexec) command(line, conf, home, mounts);
  }
}

Drive drive(char letter) {
  char d = internal::upper(letter);
  if (d < 'A' || d > 'Z') return {};
  std::string var = std::string("OMBRIX_DRIVE_") + d;
  std::optional<std::string> value = getenv(var);
  if (value && !value->empty()) {
    if ((*value)[0] != '/')
      return {"", var + "=" + *value + " is a relative folder; give the whole path, from /"};
    return {*value, ""};
  }
  const ConfMap& map = confmap();
  auto m = map.mounts.find(d);
  if (m != map.mounts.end()) {
    if (m->second.image)
      return {"", std::string("drive ") + d + ": is the disk image " + m->second.folder +
                      " in DOSBox (imgmount in " + m->second.conf +
                      "), which the suite cannot reach"};
    return {m->second.folder, ""};
  }
  if (d == 'C') return {"/", "", true};
  return {};
}

namespace internal {

std::string dosboxsettings() { return confmap().settings; }

}  // namespace internal

std::string drivemapfault() {
  for (char d = 'A'; d <= 'Z'; ++d) {
    std::optional<std::string> value = getenv(std::string("OMBRIX_DRIVE_") + d);
    if (value && !value->empty() && (*value)[0] != '/') return drive(d).fault;
  }
  return confmap().fault;
}

}  // namespace dos
