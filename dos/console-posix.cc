#include "dos/console.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include "dos/codepage.h"
#include "dos/dosbox.h"

namespace dos {

namespace {

const char kMemoryMessage[] = "Fatal error - Memory exhausted!\n";

// True when the locale's character set is UTF-8 (see console.h).
bool utf8locale() {
  const char* locale = nullptr;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    locale = std::getenv(name);
    if (locale && *locale) break;
  }
  if (!locale) return false;
  const char* dot = std::strchr(locale, '.');
  if (!dot) return false;
  std::string charset(dot + 1, std::strcspn(dot + 1, "@"));
  for (char& c : charset)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return charset == "UTF-8" || charset == "UTF8";
}

// True when what goes to |f| is shown to a person in UTF-8.
bool showsutf8(std::FILE* f) {
  static const bool out = ::isatty(1) && utf8locale();
  static const bool err = ::isatty(2) && utf8locale();
  return f == stdout ? out : err;
}

int outlost = 0;  // why a byte given to writeout() did not reach standard output

void put(std::FILE* f, const std::string& text) {
  if (showsutf8(f)) {
    std::string shown = toutf8(text);
    std::fwrite(shown.data(), 1, shown.size(), f);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), f);
}

}  // namespace

void print(const std::string& text) { put(stdout, text); }

void eprint(const std::string& text) {
  std::fflush(stdout);
  put(stderr, text);
}

void writeout(std::string_view bytes) {
  if (showsutf8(stdout)) {  // a person reads it: shown as print() shows text
    put(stdout, std::string(bytes));
    return;
  }
  if (std::fflush(stdout) != 0 && !outlost) outlost = errno ? errno : EIO;
  for (size_t done = 0; done < bytes.size();) {
    ssize_t w = ::write(1, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (!outlost) outlost = w < 0 ? errno : ENOSPC;
      return;
    }
    done += static_cast<size_t>(w);
  }
}

Status flushout() {
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout))
    return Status::error(Op::write, "standard output", errno);
  if (outlost) return Status::error(Op::write, "standard output", outlost);
  return Status();
}

int readchar() {
  std::fflush(stdout);
  int c = std::getchar();
  return c == EOF ? -1 : c;
}

std::optional<std::string> getenv(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  if (!v) return std::nullopt;
  return std::string(v);
}

int guard(int argc, char** argv,
          const std::function<int(const std::vector<std::string>&)>& body,
          Stream stream, Drives drives) {
  // Output that goes to a file or a pipe (a push list, a long report)
  // leaves in large blocks; a terminal keeps the library's own buffering.
  if (!::isatty(1)) std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
  try {
    std::string fault = drives == Drives::used ? drivemapfault() : std::string();
    if (!fault.empty()) {
      eprint(fault + "\n");
      return -1;
    }
    std::vector<std::string> args(argv, argv + argc);
    int status = body(args);
    std::fflush(stdout);
    return status;
  } catch (const std::bad_alloc&) {
    // Written straight to the descriptor: no memory may be left for stdio.
    std::fflush(stdout);
    int fd = stream == Stream::out ? 1 : 2;
    ssize_t ignored = ::write(fd, kMemoryMessage, sizeof kMemoryMessage - 1);
    (void)ignored;
    return -1;
  } catch (const std::exception& e) {
    eprint(std::string("Fatal error - ") + e.what() + "\n");
    return -1;
  }
}

}  // namespace dos
