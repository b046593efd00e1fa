/*
 * Checks the update check's portable side against tables of cases: which version files are
 * accepted, how a download is judged against this build, that this build's version reads back
 * through its own text, which addresses the primary site gives, and when the automatic check is
 * due. Each table runs every case through one call and prints the case's name when it fails.
 */
#include "online/update_check.h"

#include <gtest/gtest.h>

#include "settings/app_settings.h"
#include "testing/settings_testutil.h"

namespace {

// A whole published file, CR LF after every line. Most rejected cases change one thing in it. The
// "huge" case appends kVersionFileReadLimit spaces, so it is longer than the limit.
const char kGood[] = "Keywright version file 1\r\nversion 1.5.0\r\npages Downloads/KW/Release\r\n";

ReleaseVersion V(int major, int minor, int patch) {
  ReleaseVersion v;
  v.major = major;
  v.minor = minor;
  v.patch = patch;
  return v;
}

TEST(UpdateCheck, VersionFileReadsOrIsRejected) {
  struct Case {
    const char* name;
    std::string bytes;
    bool accepted;
  } cases[] = {
      {"published", kGood, true},
      {"last line without CR LF", "Keywright version file 1\r\nversion 1.5.0\r\npages Downloads/KW/Release", true},
      {"LF line ends", "Keywright version file 1\nversion 1.5.0\npages Downloads/KW/Release\n", false},
      {"another header", "Keywright version file 2\r\nversion 1.5.0\r\npages Downloads/KW/Release\r\n", false},
      {"an HTML error page", "<html><body>404 Not Found</body></html>", false},
      {"empty", "", false},
      {"no pages line", "Keywright version file 1\r\nversion 1.5.0\r\n", false},
      {"a fourth line", std::string(kGood) + "x\r\n", false},
      {"two-part version", "Keywright version file 1\r\nversion 1.5\r\npages Downloads/KW/Release\r\n", false},
      {"signed version", "Keywright version file 1\r\nversion 1.-5.0\r\npages Downloads/KW/Release\r\n", false},
      {"version beyond 16 bits", "Keywright version file 1\r\nversion 1.65536.0\r\npages Downloads/KW/Release\r\n",
       false},
      {"version with a suffix", "Keywright version file 1\r\nversion 1.5.0-rc1\r\npages Downloads/KW/Release\r\n",
       false},
      {"pages off the site", "Keywright version file 1\r\nversion 1.5.0\r\npages http://elsewhere/x\r\n", false},
      {"pages from the root", "Keywright version file 1\r\nversion 1.5.0\r\npages /Downloads/KW/Release\r\n", false},
      {"pages climbing out", "Keywright version file 1\r\nversion 1.5.0\r\npages Downloads/../../x\r\n", false},
      {"pages with a double slash", "Keywright version file 1\r\nversion 1.5.0\r\npages Downloads//x\r\n", false},
      {"a NUL in a line",
       "Keywright version file 1\r\nversion 1.5.0\r\npages Down" + std::string(1, '\0') + "loads\r\n", false},
      {"huge", std::string(kGood) + std::string(kVersionFileReadLimit, ' '), false},
  };
  // Each case parses into a fresh VersionFile, so no case sees what an earlier one left.
  for (const Case& c : cases) {
    VersionFile file;
    EXPECT_EQ(ParseVersionFile(c.bytes, &file), c.accepted) << c.name;
  }
  // The accepted fields themselves: the pages folder comes back without its line end.
  VersionFile file;
  ASSERT_TRUE(ParseVersionFile(kGood, &file));
  EXPECT_EQ(ReleaseVersionText(file.version), "1.5.0");
  EXPECT_EQ(file.pages, "Downloads/KW/Release");
}

// Against 1.4.0 the parts compare as numbers. So 1.10.0 is Newer, where comparing the texts would
// put "1.10" before "1.4".
TEST(UpdateCheck, AnswerIsJudgedAgainstThisVersion) {
  const ReleaseVersion current = V(1, 4, 0);
  struct Case {
    const char* name;
    bool received;
    std::string published;
    UpdateFinding::Kind kind;
  } cases[] = {
      {"newer patch", true, "1.4.1", UpdateFinding::Newer},
      {"newer minor, lower patch", true, "1.10.0", UpdateFinding::Newer},
      {"newer major", true, "2.0.0", UpdateFinding::Newer},
      {"the same", true, "1.4.0", UpdateFinding::Newest},
      {"older", true, "1.3.9", UpdateFinding::Newest},
      {"no answer", false, "9.0.0", UpdateFinding::CouldNotCheck},
      {"malformed", true, "1.5", UpdateFinding::CouldNotCheck},
  };
  for (const Case& c : cases) {
    // Only the version line differs between cases. "malformed" (two parts) makes the whole file
    // unreadable, so it gives CouldNotCheck even though the site answered. "no answer" gives
    // CouldNotCheck however new its bytes are.
    const std::string bytes =
        "Keywright version file 1\r\nversion " + c.published + "\r\npages Downloads/KW/Release\r\n";
    const UpdateFinding finding = JudgeVersionAnswer(c.received, bytes, current);
    EXPECT_EQ(finding.kind, c.kind) << c.name;
    // Only a Newer finding carries a version to check.
    if (c.kind == UpdateFinding::Newer) {
      EXPECT_EQ(ReleaseVersionText(finding.newer), c.published) << c.name;
    }
  }
}

// The build's version must survive ReleaseVersionText and ParseReleaseVersion unchanged, and must
// be newer than 0.0.0.
TEST(UpdateCheck, ThisVersionIsTheProjectVersion) {
  ReleaseVersion parsed;
  ASSERT_TRUE(ParseReleaseVersion(ReleaseVersionText(ThisVersion()), &parsed));
  EXPECT_EQ(CompareReleaseVersions(parsed, ThisVersion()), 0);
  EXPECT_GT(CompareReleaseVersions(ThisVersion(), V(0, 0, 0)), 0);
}

TEST(UpdateCheck, AddressesComeFromThePrimarySite) {
  // The guard and the scratch directory hold the Settings.xml written here. The expected addresses
  // show that the site's own path "/p" is kept, and the fixed parts follow it.
  kwtest::ScratchDir dir;
  kwtest::SettingsStateGuard state;
  kwtest::WriteBytes(dir.File(u"Settings.xml"),
                     "<KeywrightPro>\r\n<PrimarySiteUrl>http://127.0.0.1:1/p</PrimarySiteUrl>\r\n");
  EXPECT_EQ(VersionFileUrl(), "http://127.0.0.1:1/p/Downloads/KW/version.txt");
  EXPECT_EQ(DownloadPageUrl("Downloads/KW/Release", LangFrench),
            "http://127.0.0.1:1/p/Downloads/KW/Release/FR/Download.htm");
}

// Only the date fields are set.
kwsys::LocalTime Day(int year, int month, int day) {
  kwsys::LocalTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  return t;
}

TEST(UpdateCheck, AutomaticCheckAtMostWeekly) {
  // With today at 2027-01-03, 2026-12-28 lies six days back across the year's end, so no check is
  // due. 2026-12-27 is seven days back, which reaches kAutomaticCheckDays and makes a check due.
  // 2027-02-01 lies after today, so a check is due.
  const kwsys::LocalTime today = Day(2027, 1, 3);
  struct Case {
    const char* name;
    std::string stamp;
    bool due;
  } cases[] = {
      {"never checked", "", true},
      {"checked today", UpdateStampText(today), false},
      {"six days ago, across the new year", UpdateStampText(Day(2026, 12, 28)), false},
      {"seven days ago", UpdateStampText(Day(2026, 12, 27)), true},
      {"a clock set back", UpdateStampText(Day(2027, 2, 1)), true},
      {"garbage", "Keywright update check 1\r\n2026-1x-28\r\n", true},
      {"no month 13", "Keywright update check 1\r\n2026-13-01\r\n", true},
      {"another header", "Keywright update check 2\r\n2027-01-03\r\n", true},
  };
  for (const Case& c : cases) EXPECT_EQ(AutomaticCheckDue(c.stamp, today), c.due) << c.name;
  // The stamp is the header line, then the zero-padded date, each ended by CR LF.
  EXPECT_EQ(UpdateStampText(Day(2027, 1, 3)), "Keywright update check 1\r\n2027-01-03\r\n");
}

}  // namespace
