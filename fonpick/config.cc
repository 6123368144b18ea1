/*
 * Opens the configuration file, scans it for the baud line and then closes it, in that order,
 * because the status of the close decides whether a missing line can be believed.
 */
#include "fonpick/config.h"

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
    // Only the first five characters count: " baud=2400" is passed over, while "baud=2400" gives
    // "2400".
    if (line.compare(0, key.size(), key) == 0) return line.substr(key.size());
  }
  return std::nullopt;
}

Outcome readmaxbaud(long* baud) {
  std::unique_ptr<dos::File> cnf;
  dos::Status opened = dos::File::open(kConfig, dos::Mode::read, true, &cnf);
  if (!cnf) return {Failure::noconfig, kConfig, "", unlessmissing(opened)};
  std::optional<std::string> value = findbaud(*cnf);
  // A read that fails is no end of the file.
  dos::Status read = cnf->close();
  if (!read.ok()) return Outcome::fromhost(read);
  if (!value) return {Failure::nobaud, kConfig};
  *baud = scanint(*value).value_or(kDefaultBaud);
  return Outcome();
}

}  // namespace fonpick
