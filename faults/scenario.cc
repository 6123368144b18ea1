#include "faults/scenario.h"

#include "deploy/tables.h"
#include "fonpick/fonwrite.h"

namespace faults {

namespace {

using testkit::dostext;

std::string numbered(const std::string& stem, int i, const std::string& ext) {
  return stem + std::to_string(100000 + i) + ext;
}

// A capture of |size| listing lines with talk between them.
Scenario catadd(int size) {
  std::string capture;
  for (int i = 0; i < size; ++i) {
    capture += numbered("F", i, ".ZIP") + "     1234  05-12-91  the file\r\n";
    if (i % 5 == 0) capture += "More (Y/n)? a line that is no entry\r\n";
  }
  return {"catadd$",
          {{"TELIX/LOG/TEMP.OMX", capture},
           {"TELIX/LOG/MYBBS", "the old log\r\n"},
           {"TELIX/CAT/MYBBS", "OLD.ZIP  1  an old entry\r\n"}},
          {"MYBBS"},
          "TELIX",
          {"TELIX/LOG/MYBBS", "TELIX/CAT/MYBBS"}};
}

// A push list of |size| / 10 files with ten description lines each, half
// of them catalogued.
Scenario upsift(int size) {
  testkit::Files files = {
      {"TELIX/TELIX.CNF", dostext("downdir=\"C:\\TELIX\\DOWN\\\"\nupdir=\"C:\\TELIX\\UP\"\n")},
      {"TELIX/DOWN/", ""},
      {"TELIX/MYBBS.UL", "F:C:\\TELIX\\UP\\THE.OLD\r\n"}};
  std::string push, catalog;
  for (int i = 0; i < std::max(1, size / 10); ++i) {
    std::string name = numbered("U", i, ".ZIP");
    files["TELIX/UP/" + name] = "data";
    push += "F:" + name + "\r\n";
    for (int d = 0; d < 10; ++d) push += "D:line " + std::to_string(d) + " about the file\r\n";
    if (i % 2) catalog += name + "   100  on the board\r\n";
  }
  files["TELIX/PUSH.LST"] = push;
  files["TELIX/CAT/MYBBS"] = catalog;
  return {"upsift$", files, {"MyBBS"}, "TELIX", {}};
}

// A wish list and request files, a download log that names a third of
// them, and a catalog that offers a third.
Scenario dnsift(int size) {
  std::string wishes, log, catalog;
  testkit::Files files = {{"FL/KOVANT.BBS", dostext("My BBS = MYLIST\n")},
                          {"TELIX/MYBBS.DL", "THE.OLD  1  the old list\r\n"}};
  for (int i = 0; i < size; ++i) {
    std::string name = numbered("W", i, ".ZIP");
    if (i < 3)
      files["FL/MYLIST/MYLIST.D0" + std::to_string(i)] = dostext("FileName=" + name + "\n");
    else
      wishes += name + "  a wish\r\n";
    if (i % 3 == 0) log += name + "\r\n";
    if (i % 3 == 1) catalog += name + "   100  on offer\r\n";
  }
  files["TELIX/WISH.LST"] = wishes;
  files["TELIX/DOWNLOAD"] = log;
  files["TELIX/CAT/MYBBS"] = catalog;
  // The download list is emptied first of all, so that no list of an
  // earlier run outlives a run that fails.
  return {"dnsift$", files, {"My", "BBS"}, "TELIX", {}, {"TELIX/MYBBS.DL"}, {{"KOVANT", "C:\\FL"}}};
}

// A phone directory of |size| entries (at most 255), a few of the BBS.
Scenario fonpick(int size) {
  std::vector<fonpick::FonEntry> entries;
  for (int i = 0; i < std::min(size, 255); ++i)
    entries.push_back({i % 50 == 7 ? "My BBS Line " + std::to_string(i) : "Board " + std::to_string(i),
                       "555-" + std::to_string(i), 0, "MYBBS", 'Z'});
  return {"fonpick$",
          {{"TELIX/TELIX.CNF", dostext("baud=38400\n")},
           {"TELIX/TX.LD", dostext("L=9\n")},
           {"TELIX/TELIX.FON", fonpick::fonfile(entries)},
           {"TELIX/DIAL.STR", dostext("Another\n1\nZ\nLOGON\n3 \n")}},
          {"MyBBS"},
          "TELIX",
          {}};
}

// A distribution whose files are |size| lines each, an earlier
// installation with the user's name file, a compiler and an editor.
Scenario deploy(int size) {
  std::string body;
  for (int i = 0; i < size; ++i) body += "line " + std::to_string(i) + " of the file\r\n";
  testkit::Files files = {
      {"TELIX/TELIX.CNF", dostext("editor=\"EDITNAME\"\nscriptdir=\"C:\\TELIX\\SCRIPT\"\n")},
      {"TELIX/NAME.DAT", "the user's names\r\n"},
      {"TELIX/NAME.OLD", "older names\r\n"},
      {"TELIX/myprogs.log", "downloads\r\n"},
      {"TELIX/FONE.BAT", "the old FONE.BAT\r\n"},
      {"TELIX/SCRIPT/fone.bat", "retired\r\n"},
      {"TELIX/SCRIPT/password.slt", "an older script\r\n"},
      {"DIST/FONE.BAR", ":end\r\n"}};
  for (const std::string& name : deploy::scriptfiles()) files["DIST/" + name] = name + "\r\n" + body;
  for (const std::string& name : deploy::telixfiles()) files["DIST/" + name] = name + "\r\n" + body;
  // The template copied as name.new becomes NAME.DAT; when the user's
  // NAME.DAT cannot be kept as NAME.OLD, all three stay.
  return {"deploy", files, {"C:\\TELIX"}, "DIST", {}, {}, {}, "\n", {"TELIX/name.new"}};
}

}  // namespace

const char* const kPrograms[5] = {"catadd$", "upsift$", "dnsift$", "fonpick$", "deploy"};

Scenario scenario(const std::string& program, int size) {
  if (program == "catadd$") return catadd(size);
  if (program == "upsift$") return upsift(size);
  if (program == "dnsift$") return dnsift(size);
  if (program == "fonpick$") return fonpick(size);
  return deploy(size);
}

std::string testname(const std::string& program) {
  std::string name;
  for (char c : program)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) name += c;
  return name;
}

void lay(testkit::Scratch& s, const Scenario& scenario) {
  s.lay(scenario.files);
  for (const auto& kv : scenario.env) s.set(kv.first, kv.second);
  if (scenario.program == "deploy") {
    // The compiler and the editor: programs that end at once with 0.
    for (const char* p : {"TELIX/CS.EXE", "TELIX/EDITNAME"}) {
      s.write(p, "#!/bin/sh\nexit 0\n");
      s.chmod(p, 0755);
    }
  }
}

testkit::Result run(const testkit::Scratch& s, const Scenario& scenario) {
  return s.run(testkit::program(scenario.program), scenario.args, scenario.cwd, scenario.input);
}

WholeRun wholerun(const Scenario& scenario, bool plain) {
  testkit::Scratch laid;
  lay(laid, scenario);
  WholeRun w{laid.snapshot(), {}, {}};
  testkit::Scratch plainly;
  if (plain) {
    plainly.lay(w.before);
    for (const auto& kv : scenario.env) plainly.set(kv.first, kv.second);
  }
  const testkit::Scratch& s = plain ? plainly : laid;
  w.result = run(s, scenario);
  w.after = s.snapshot();
  return w;
}

}  // namespace faults
