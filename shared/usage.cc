#include "shared/usage.h"

namespace usage {

namespace {

// The line after the usage text of "--help". A name that holds a "$" is
// quoted, so that it can be typed into a shell as it stands.
std::string manline(const std::string& name) {
  std::string typed = name.find('$') == std::string::npos ? name : "'" + name + "'";
  return "See the manual page: man " + typed + "\n";
}

}  // namespace

std::string line(const std::string& self, const std::string& operands) {
  return "To run: " + self + " " + operands;
}

int start(int argc, char** argv, const Program& program,
          int (*body)(const std::vector<std::string>&)) {
  auto answer = [&program, body](const std::vector<std::string>& args) {
    if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) {
      dos::print(program.text(args[0]) + "\n" + manline(program.name));
      return 0;
    }
    if (args.size() == 2 && args[1] == "--version") {
      dos::print(std::string("Ombrix ") + OMBRIX_VERSION + "\n");
      return 0;
    }
    return body(args);
  };
  return dos::guard(argc, argv, answer, program.messages);
}

}  // namespace usage
