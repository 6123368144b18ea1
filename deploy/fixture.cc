#include "deploy/fixture.h"

#include <sstream>

#include "deploy/splitpath.h"

namespace deploy {
namespace test {

namespace {

std::vector<std::string> lowered(std::vector<std::string> names) {
  for (std::string& name : names) lower(name);
  return names;
}

}  // namespace

const std::vector<std::string> kScriptFiles = lowered(scriptfiles());
const std::vector<std::string> kTelixFiles = lowered(telixfiles());

// Holds a long line, a line ending in a bare newline, and text after a 0x1A byte. In the expected
// copy the bare newline becomes CR LF, and the 0x1A and what follows are gone. The literal is
// split after \x1a because the a of "after" would otherwise join the hex escape.
const std::string kFoneBar =
    "if \"%1\"==\"\" goto end\r\n" + std::string(200, 'x') + "\r\nunix line\n:end\r\n\x1a"
    "after the end\r\n";
const std::string kFoneBarCopied =
    "if \"%1\"==\"\" goto end\r\n" + std::string(200, 'x') + "\r\nunix line\r\n:end\r\n";

const std::string kBanner = "\nTelix_Ombrix version 2.1\xE1 installation program.\n";

std::vector<std::string> scripts() {
  std::vector<std::string> out;
  for (const std::string& name : kScriptFiles)
    if (name.find(".slt") != std::string::npos) out.push_back(name);
  return out;
}

std::string content(const std::string& name) {
  std::string low = name;
  lower(low);
  // These bytes include a zero, a 0x1A and unpaired line ends, which a copy made as text would
  // alter. The length 7 is given because the zero would end the string at once.
  if (low == "$ombrix$.dat") return std::string("\0\x1a\r\xE1\n\r\n", 7);
  return "stand-in for " + low + "\r\n";
}

std::string fonehead(const std::string& letter, const std::string& path) {
  return "@echo off\r\n:: MODIFY \"tdisk\" and \"tdir\" to fit your setup:\r\n"
         "set bbsname=\r\nset tdisk=" + letter + "\r\nset tdir=" + path + "\r\n";
}

std::string copyline(const std::string& name, const std::string& to) {
  return "\rCopying \"" + name + "\" to \"" + to + "\"... \033[K\r";
}

Install::Install() {
  s.mkdir("DIST");
  s.mkdir("TELIX");
  s.mkdir("d");
  s.set("OMBRIX_DRIVE_D", s.path("d"));
}

void Install::dist(const std::set<std::string>& missing) {
  std::vector<std::string> names = scriptfiles();
  for (const std::string& name : telixfiles()) names.push_back(name);
  for (const std::string& name : names)
    if (!missing.count(name)) s.write("DIST/" + name, content(name));
  s.write("DIST/FONE.BAR", kFoneBar);
}

void Install::cnf(const std::string& dir, const std::string& editor,
                  const std::string& scriptdir) {
  s.mkdir(dir);
  s.write(dir + "/TELIX.CNF",
          testkit::dostext("baud=38400\nport=1\ndowndir=\"C:\\TELIX\\DOWN\\\"\n"
                           "updir=\"C:\\TELIX\\UP\"\neditor=\"" + editor +
                           "\"\nscriptdir=\"" + scriptdir + "\"\n"));
}

void Install::standin(const std::string& rel, const std::string& tag,
                      const std::string& body) {
  s.write(rel, "#!/bin/sh\necho \"" + tag + " $* @ $(pwd -P)\" >> '" + s.path("calls") +
                   "'\n" + body + "\n");
  s.chmod(rel, 0755);
}

std::vector<std::string> Install::calls() const {
  std::vector<std::string> lines;
  std::istringstream in(s.read("calls"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

testkit::Result Install::deploy(const std::vector<std::string>& args,
                                const std::string& input,
                                const std::string& argv0) const {
  return s.run(testkit::program("deploy"), args, "DIST", input, argv0);
}

}  // namespace test
}  // namespace deploy
