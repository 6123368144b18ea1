// The road a user's files take: mklist turns a listing into the push list,
// catadd$ files a captured call to the BBS into its catalog, and upsift$
// then lists only what the BBS lacks.
#include <gtest/gtest.h>

#include "testkit/testkit.h"
#include "testkit/texts.h"

namespace {

using testkit::dostext;

TEST(UpsiftRoad, ListsWhatTheCapturedListingLacks) {
  testkit::Scratch s;
  for (const char* d : {"TELIX/UP", "TELIX/DOWN", "TELIX/CAT", "TELIX/LOG"}) s.mkdir(d);
  s.write("TELIX/TELIX.CNF",
          dostext("downdir=\"C:\\TELIX\\DOWN\\\"\nupdir=\"C:\\TELIX\\UP\"\n"));
  for (const char* f : {"TELIX/UP/FILE1.ZIP", "TELIX/DOWN/FILE2.ARC", "TELIX/UP/NEWONE.ZIP"})
    s.write(f, "data");
  const std::string more(31, ' ');
  const std::string listing =
      "FILE1.ZIP    123456  First tool\n"
      "FILE2.ARC    2048  Second one\n" +
      more + "with more text\n"
      "NEWONE.ZIP   999  Brand new\n";
  s.write("TELIX/UPLOADS.LST", dostext(listing));

  testkit::Result made = s.run(testkit::program("mklist"), {"uploads.lst"}, "TELIX");
  EXPECT_EQ(1, made.status) << made.err;
  s.write("TELIX/PUSH.LST", made.out);

  // The BBS shows the first two files of the listing.
  s.write("TELIX/LOG/TEMP.OMX",
          dostext("Welcome to My BBS\nFiles in area 1:\n" +
                  listing.substr(0, listing.find("NEWONE")) + "Press ENTER:\n"));
  testkit::Result added = s.run(testkit::program("catadd$"), {"MYBBS"}, "TELIX");
  EXPECT_EQ(0, added.status);

  testkit::Result r = s.run(testkit::program("upsift$"), {"My", "BBS"}, "TELIX");
  EXPECT_EQ(testkit::kUpsiftStart + testkit::kCheckingMybbs + "Deleted:\nFILE1        FILE2        ",
            r.out);
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(dostext("F:C:\\TELIX\\UP\\NEWONE.ZIP\nD:Brand new\n"), s.read("TELIX/MYBBS.UL"));
}

}  // namespace
