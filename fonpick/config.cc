#include "fonpick/config.h"

#include <cerrno>

#include "dos/console.h"
#include "fonpick/number.h"
#include "shared/text.h"

namespace fonpick {

namespace {

const char kConfig[] = "TELIX.CNF";
const char kBaudKey[] = "baud=";
const size_t kLineLimit = 99;

}  // namespace

std::optional<std::string> findbaud(dos::File& cnf) {
  const std::string key = kBaudKey;
  std::string line;
  while (cnf.readline(line, kLineLimit)) {
    text::cutzero(line);
    if (line.compare(0, key.size(), key) == 0) return line.substr(key.size());
  }
  return std::nullopt;
}

std::optional<long> readmaxbaud() {
  std::unique_ptr<dos::File> cnf;
  dos::Status opened = dos::File::open(kConfig, dos::Mode::read, true, &cnf);
  if (!cnf) {
    dos::print(std::string("Couldn't find ") + kConfig + "!\n");
    dos::print("Telix MUST be configured, and you MUST be in Telix' main\n"
               "directory to run this program.\n\n");
    if (!opened.notfound() && opened.errnum() != EISDIR) dos::eprint(opened.message() + "\n");
    return std::nullopt;
  }
  std::optional<std::string> value = findbaud(*cnf);
  // A read that fails is no end of the file.
  dos::Status read = cnf->close();
  if (!read.ok()) {
    dos::eprint(read.message() + "\n");
    return std::nullopt;
  }
  if (!value) {
    dos::print("Max. baudrate not found in the TELIX.CNF file!\n");
    return std::nullopt;
  }
  return scanint(*value).value_or(kDefaultBaud);
}

}  // namespace fonpick
