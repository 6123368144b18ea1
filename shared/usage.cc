#include "shared/usage.h"

#include <string_view>

namespace usage {

namespace {

// The line after the usage text of "--help". A name that holds a "$" is
// quoted, so that it can be typed into a shell as it stands.
std::string manline(const std::string& name) {
  std::string typed = name.find('$') == std::string::npos ? name : "'" + name + "'";
  return "See the manual page: man " + typed + "\n";
}

// Prints the answer to --help or --version. An answer that did not reach
// standard output is a failure, said in one line on standard error.
int answer(const std::string& text) {
  dos::print(text);
  dos::Status written = dos::flushout();
  if (written.ok()) return 0;
  dos::eprint(written.message() + "\n");
  return -1;
}

}  // namespace

std::string line(const std::string& self, const std::string& operands) {
  return "To run: " + self + " " + operands;
}

int refuse(const std::string& text, dos::Stream stream) {
  if (stream == dos::Stream::out)
    dos::print(text);
  else
    dos::eprint(text);
  return -1;
}

std::string self(const std::vector<std::string>& args) {
  return args.empty() ? std::string() : args[0];
}

int start(int argc, char** argv, const Program& program,
          int (*body)(const std::vector<std::string>&)) {
  const std::string_view option = argc == 2 ? argv[1] : "";
  if (option == "--help" || option == "-h") {
    auto help = [&program](const std::vector<std::string>& args) {
      return answer(program.text(args[0]) + "\n" + manline(program.name));
    };
    return dos::guard(argc, argv, help, program.messages, dos::Drives::unused);
  }
  if (option == "--version") {
    auto version = [](const std::vector<std::string>&) {
      return answer(std::string("Ombrix ") + OMBRIX_VERSION + "\n");
    };
    return dos::guard(argc, argv, version, program.messages, dos::Drives::unused);
  }
  return dos::guard(argc, argv, body, program.messages);
}

}  // namespace usage
