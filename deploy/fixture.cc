#include "deploy/fixture.h"

#include <sstream>

namespace deploy {
namespace test {

// The order matters: tests build the expected copy lines from it, and scripts() the compiling
// order. The first five are not scripts, which leaves 35 of 40.
const std::vector<std::string> kFile1 = {
    "readme.omx",   "globals.txt",  "tlx_omx.new",  "tlx_omx.hst",  "tlx_omx.doc",
    "password.slt", "megamail.slt", "markmail.slt", "grabmail.slt", "joinconf.slt",
    "newfiles.slt", "conflist.slt", "dialback.slt", "mbbsreg.slt",  "opusreg.slt",
    "getname.slt",  "putline.slt",  "updownf.slt",  "display.slt",  "rbbsreg.slt",
    "wildcat.slt",  "tagline.slt",  "escape.slt",   "global.slt",   "mailup.slt",
    "pcbreg.slt",   "logoff.slt",   "dnload.slt",   "upload.slt",   "dchar.slt",
    "logon.slt",    "qdial.slt",    "ring.slt",     "exit.slt",     "quit.slt",
    "mbbs.slt",     "rbbs.slt",     "opus.slt",     "pcb.slt",      "ssl.slt"};

const std::vector<std::string> kFile2 = {
    "name.new",    "$ombrix$.dat", "fonpick$.exe", "upsift$.exe", "dnsift$.exe",
    "catadd$.exe", "compile.exe",  "deploy.exe",   "mkfold.exe",  "mklist.exe"};

// Holds a long line, a bare LF and text after a Ctrl-Z. The literal is split after \x1a because
// the "a" of "after" would otherwise be read as another hex digit.
const std::string kFoneBar =
    "if \"%1\"==\"\" goto end\r\n" + std::string(200, 'x') + "\r\nunix line\n:end\r\n\x1a"
    "after the end\r\n";
// The bare LF has become CR LF, and everything from the Ctrl-Z on is gone.
const std::string kFoneBarCopied =
    "if \"%1\"==\"\" goto end\r\n" + std::string(200, 'x') + "\r\nunix line\r\n:end\r\n";

const std::string kBanner = "\nTelix_Ombrix version 2.1\xE1 installation program.\n";

std::vector<std::string> scripts() {
  std::vector<std::string> out;
  for (const std::string& name : kFile1)
    if (name.find(".slt") != std::string::npos) out.push_back(name);
  return out;
}

// Lowering the name first gives GLOBALS.TXT and globals.txt the same bytes.
std::string content(const std::string& name) {
  std::string low = name;
  for (char& c : low)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  // A zero byte, a Ctrl-Z and a bare LF: a copy made as text would change these bytes. The length
  // 7 is needed because the literal starts with a zero.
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

// Names are matched by exact spelling: "globals.txt" in |missing| would leave GLOBALS.TXT in
// place.
void Install::dist(const std::set<std::string>& missing) {
  const char* names[] = {
      "README.OMX",   "GLOBALS.TXT",  "TLX_OMX.NEW",  "TLX_OMX.HST",  "TLX_OMX.DOC",
      "PASSWORD.SLT", "MEGAMAIL.SLT", "MARKMAIL.SLT", "GRABMAIL.SLT", "JOINCONF.SLT",
      "NEWFILES.SLT", "CONFLIST.SLT", "DIALBACK.SLT", "MBBSREG.SLT",  "OPUSREG.SLT",
      "GETNAME.SLT",  "PUTLINE.SLT",  "UPDOWNF.SLT",  "DISPLAY.SLT",  "RBBSREG.SLT",
      "WILDCAT.SLT",  "TAGLINE.SLT",  "ESCAPE.SLT",   "GLOBAL.SLT",   "MAILUP.SLT",
      "PCBREG.SLT",   "LOGOFF.SLT",   "DNLOAD.SLT",   "UPLOAD.SLT",   "DCHAR.SLT",
      "LOGON.SLT",    "QDIAL.SLT",    "RING.SLT",     "EXIT.SLT",     "QUIT.SLT",
      "MBBS.SLT",     "RBBS.SLT",     "OPUS.SLT",     "PCB.SLT",      "SSL.SLT",
      "name.new",     "$OMBRIX$.DAT", "fonpick$.exe", "upsift$.exe",  "dnsift$.exe",
      "catadd$.exe",  "compile.exe",  "deploy.exe",   "mkfold.exe",   "mklist.exe"};
  for (const char* name : names)
    if (!missing.count(name)) s.write(std::string("DIST/") + name, content(name));
  s.write("DIST/FONE.BAR", kFoneBar);
}

void Install::cnf(const std::string& dir, const std::string& editor,
                  const std::string& scriptdir) {
  // The editor line must precede the scriptdir line, since the installer looks for the second key
  // only after the first.
  s.mkdir(dir);
  s.write(dir + "/TELIX.CNF",
          testkit::dostext("baud=38400\nport=1\ndowndir=\"C:\\TELIX\\DOWN\\\"\n"
                           "updir=\"C:\\TELIX\\UP\"\neditor=\"" + editor +
                           "\"\nscriptdir=\"" + scriptdir + "\"\n"));
}

void Install::standin(const std::string& rel, const std::string& tag,
                      const std::string& body) {
  // |body| comes last, so its exit status becomes the program's.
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
