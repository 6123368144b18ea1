// ombrixgen: writes one benchmark scenario (see scenario.h).
//
//   ombrixgen [--shuffled] [--seed S] LINES DIR
//
// DIR's last component must be a DOS name (1 to 8 capitals or digits); its
// parent is drive C: for the programs. The same arguments always give the
// same bytes.
#include <cstdlib>
#include <iostream>
#include <string>

#include "bench/scenario.h"

namespace {

const unsigned long long kMostLines = 2000000;  // what the name ranges hold

int usage() {
  std::cerr << "usage: ombrixgen [--shuffled] [--seed S] LINES DIR\n"
               "  LINES from 1 to 2000000; DIR's last component a DOS name (A-Z, 0-9)\n";
  return 2;
}

bool tonumber(const std::string& text, unsigned long long& n) {
  char* end = nullptr;
  n = std::strtoull(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  bench::Scenario s;
  std::string positional[2];
  int given = 0;
  for (int k = 1; k < argc; ++k) {
    std::string arg = argv[k];
    unsigned long long n = 0;
    if (arg == "--shuffled") {
      s.shuffled = true;
    } else if (arg == "--sorted") {
      s.shuffled = false;
    } else if (arg == "--seed" && k + 1 < argc && tonumber(argv[k + 1], n)) {
      s.seed = n;
      ++k;
    } else if (given < 2 && arg[0] != '-') {
      positional[given++] = arg;
    } else {
      return usage();
    }
  }
  unsigned long long lines = 0;
  if (given != 2 || !tonumber(positional[0], lines) || lines == 0 || lines > kMostLines)
    return usage();
  s.lines = lines;
  s.dir = positional[1];
  if (bench::dosname(s.dir).empty()) return usage();
  return bench::generate(s) ? 0 : 1;
}
