// zipwell-pack's pieces: the block with --set overrides, the configuration
// warnings, the entry times and the --list text.
#include "block_text.h"
#include "config_listing.h"
#include "config_warnings.h"
#include "entry_time.h"
#include "installer_config.h"
#include "string_list.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Parses each text as a --set option would, failing the test with the refusal's reason when one is
// refused; a refused override is still pushed in its default state, so the expected block then
// fails as well.
std::vector<KeyOverride> Overrides(std::initializer_list<const char*> texts) {
    std::vector<KeyOverride> out;
    for (const char* text : texts) {
        KeyOverride o;
        std::string problem;
        EXPECT_TRUE(ParseKeyOverride(text, o, problem)) << text << ": " << problem;
        out.push_back(o);
    }
    return out;
}

// Sets an environment variable for one scope.
class ScopedVariable {
  public:
    // The old value is saved before the change so the destructor can put it back; a null value
    // unsets the variable for the scope.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty saved value is restored by unsetting, which is how a variable that was not set
    // before gets removed again.
    ~ScopedVariable() { old_.empty() ? unsetenv(name_) : setenv(name_, old_.c_str(), 1); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; every caller here passes a
    // string literal.
    const char* name_;
    std::string old_;
};

} // namespace

TEST(BlockText, OverridesReplaceAddAndLeaveOtherSectionsAlone) {
    // The input mixes CR LF endings, a comment, a stale ZipSize, two spellings of NoGUI, an
    // [Other] section and a lower-case [zw]; the expected block has LF endings, ZipSize first with
    // the size given, the keys of both ZW sections in their order and nothing from [Other].
    const std::string ini = "; made by hand\r\n[ZW]\r\nname=Demo\r\nNoGUI=0\r\nZipSize=5\r\n"
                            "NOGUI=1\r\n[Other]\r\nNoGUI=7\r\n[zw]\r\nURL=x\r\n";
    EXPECT_EQ(BlockFromIni(ini, 42, {}),
              "[ZW]\nZipSize=42\n; made by hand\nname=Demo\nNoGUI=0\nNOGUI=1\nURL=x\n");
    // Overrides match keys without regard to case and the last one wins: NoGUI=3 then nogui=1
    // leaves one nogui=1 where NoGUI=0 stood and drops NOGUI=1, URL= empties URL in place, and the
    // new key Version goes at the end.
    EXPECT_EQ(BlockFromIni(ini, 42, Overrides({"NoGUI=3", "Version=2.0", "nogui=1", "URL="})),
              "[ZW]\nZipSize=42\n; made by hand\nname=Demo\nnogui=1\nURL=\nVersion=2.0\n");
    // A value keeps its "=" signs and blanks.
    EXPECT_EQ(BlockFromIni("[ZW]\n", 1, Overrides({"Comm= a=b "})),
              "[ZW]\nZipSize=1\nComm= a=b \n");
}

TEST(BlockText, BadOverridesAreRefused) {
    // Each text is refused for its own reason: no "=", an empty or blank key, a section header or
    // comment as the key, ZipSize in any case (the block always takes it from the size given), and
    // a CR or LF in the value.
    for (const char* text : {"NoGUI", "=1", " =1", "[ZW]=1", ";x=1", "ZipSize=9", "zipsize=9",
                             "Intro=a\nb", "Intro=a\rb"}) {
        KeyOverride o;
        std::string problem;
        EXPECT_FALSE(ParseKeyOverride(text, o, problem)) << text;
        EXPECT_FALSE(problem.empty());
    }
}

TEST(EntryTime, LocalTimeOrCappedUtc) {
    // A POSIX TZ rule: UTC+1, with summer time at UTC+2 from the last Sunday of March to the last
    // Sunday of October; tzset makes the C library read it.
    ScopedVariable zone("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
    const std::time_t summer = 1625154330; // 2021-07-01 15:45:30 UTC
    // DOS date and time: (year-1980)<<9 | month<<5 | day in the high half, hour<<11 | minute<<5 |
    // seconds/2 in the low half; 41 is 2021, 15 is 30 seconds halved, and local is 17:45 against
    // 15:45 UTC in summer time.
    const std::uint32_t utc = ((41u << 9 | 7u << 5 | 1u) << 16) | (15u << 11 | 45u << 5 | 15u);
    const std::uint32_t local = ((41u << 9 | 7u << 5 | 1u) << 16) | (17u << 11 | 45u << 5 | 15u);
    // Without an epoch the entry time is the local time.
    EXPECT_EQ(EntryDosTime(summer, std::nullopt), local);
    EXPECT_EQ(EntryDosTime(summer, summer + 1000), utc);   // before the epoch: kept, as UTC
    EXPECT_EQ(EntryDosTime(summer + 5000, summer), utc);   // after it: capped
    // Times before 1980 cannot be stored, so the epoch start maps to the lowest DOS date, 0x0021
    // being day 1 of month 1 at year offset 0.
    EXPECT_EQ(EntryDosTime(0, std::nullopt), 0x00210000u); // 1970: 1980-01-01 00:00
    // Seconds are stored in two-second steps, so 31 seconds give 15 halves, as 30 do.
    EXPECT_EQ(EntryDosTime(summer + 1, summer + 1), utc);  // odd seconds round down
    tzset();
}

TEST(EntryTime, SourceDateEpoch) {
    std::optional<std::time_t> epoch;
    std::string problem;
    {
        // Unset, the variable is no error and gives no epoch.
        ScopedVariable v("SOURCE_DATE_EPOCH", nullptr);
        EXPECT_TRUE(ReadSourceDateEpoch(epoch, problem));
        EXPECT_FALSE(epoch);
    }
    {
        ScopedVariable v("SOURCE_DATE_EPOCH", "1700000000");
        EXPECT_TRUE(ReadSourceDateEpoch(epoch, problem));
        EXPECT_EQ(epoch, 1700000000);
    }
    // Refused: a negative number, trailing letters, a fraction, a leading blank and a value too
    // large to hold; each problem text names the variable.
    for (const char* bad : {"-5", "12x", "1.5", " 7", "99999999999999999999999"}) {
        ScopedVariable v("SOURCE_DATE_EPOCH", bad);
        EXPECT_FALSE(ReadSourceDateEpoch(epoch, problem)) << bad;
        EXPECT_NE(problem.find("SOURCE_DATE_EPOCH"), std::string::npos);
    }
}

TEST(ConfigWarnings, EachKindOfMistake) {
    const std::vector<std::string> payload = {"bin/", "bin/tool", "data.txt"};
    struct Case {
        const char* keys;
        const char* warning; // a piece of the one expected warning; null for none
    } cases[] = {
        {"Delete=1\nNoGUI=0\nDebug=12\nAutoExtract=1\nOpenFolder=0\nExitStatus=1\n", nullptr},
        {"Delete=yes\n", "Delete=\"yes\" is not a number; the installer reads it as 0"},
        {"NoGUI=1 # silent\n", "NoGUI=\"1 # silent\" is not a number; the installer reads it as 1"},
        {"Debug=99999999999\n", "larger than 2147483647"},
        {"AutoExtract=true\n", "AutoExtract=\"true\" counts as off"},
        {"OpenFolder=TRUE\n", "OpenFolder=\"TRUE\" counts as off"},
        {"ExitStatus=yes\n", "ExitStatus=\"yes\" counts as off"},
        {"DefaultPath=$home$\\.local\\x\n", nullptr},
        {"DefaultPath=/opt/x\n", nullptr},
        {"DefaultPath=%TEMP%/x\n", nullptr},
        {"DefaultPath=$HOME/x\n", "the \"$\" starts no variable"},
        {"DefaultPath=/opt/${HOME}/x\n", "the \"$\" starts no variable"},
        {"DefaultPath=~/x\n", "\"~\" is not expanded"},
        {"DefaultPath=opt/x\n", "DefaultPath \"opt/x\" is relative"},
        {"Exec=$targetdir$\\bin\\tool\n", nullptr},
        {"Exec=$targetdir$/bin/tol\n", "names \"bin/tol\", which is not a file of the payload"},
        {"Exec=%TARGETDIR%\\bin\n", "names \"bin\", which is not a file of the payload"},
        {"Exec=$targetdir$\n", "names the extraction folder itself"},
        {"Exec=/usr/bin/true\n", nullptr},
        {"Exec=~/setup.sh\n", "\"~\" is not expanded"},
        {"Shortcut0=$desktop$\\T.lnk|$targetdir$\\data.txt|\n", nullptr},
        {"Shortcut0=$desktop$\\T.lnk|$targetdir$\\data.txt\n", "Shortcut0=\"$desktop$\\T.lnk|"},
        {"Shortcut0=$desktop$\\T.lnk|$targetdir$\\nothing|\n", "Shortcut0 target"},
        {"Shortcut0=$HOME/T.lnk|/usr/bin/true|\n", "Shortcut0 link \"$HOME/T.lnk\""},
        {"Shortcut0=a/b|/c|\nShortcut2=d/e|/f|\n", "Shortcut2 is never read: the shortcuts end at "
                                                   "Shortcut1"},
        {"Shortcut0=a/b|/c|\nShortcut1=\nShortcut2=d/e|/f|\n", "Shortcut2 is never read"},
        {"Shortcut00=a/b|/c|\n", "Shortcut00 is never read: the shortcuts end at Shortcut0"},
    };
    // Each case gets a block with ZipSize so only its own keys can warn; a case with a warning
    // must produce exactly that one.
    for (const Case& c : cases) {
        std::vector<std::string> warnings =
            ConfigWarnings(std::string("[ZW]\nZipSize=10\n") + c.keys, payload);
        if (c.warning == nullptr) {
            // The streamed message is built only when the check fails, that is when warnings is
            // not empty, so front() is then valid.
            EXPECT_TRUE(warnings.empty()) << c.keys << warnings.front();
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u) << c.keys;
        EXPECT_NE(warnings.front().find(c.warning), std::string::npos)
            << c.keys << " gave: " << warnings.front();
    }
    // A link of 300 characters gives one warning; only the count is checked.
    std::string longShortcut = "Shortcut0=" + std::string(300, 'a') + "|b|\n";
    EXPECT_EQ(ConfigWarnings("[ZW]\n" + longShortcut, payload).size(), 1u);
}

TEST(ConfigListing, ShowsRawValuesAndWhereFilesGo) {
    ScopedVariable home("HOME", "/home/tester");
    // With XDG_DATA_HOME unset the shortcut is expected under HOME/.local/share/applications.
    ScopedVariable data("XDG_DATA_HOME", nullptr);
    // Config() is shared state, so it is reset before the test fills in what the listing reads.
    InstallerConfig& c = Config();
    c = InstallerConfig{};
    c.Name = "Hoop Lane";
    c.Intro = "one\ntwo";
    c.Exec = "$targetdir$\\bin\\register";
    c.ExitStatus = true;
    // targetDir is given already expanded, while the raw DefaultPath goes to the listing, which
    // shows it as written and under it the folder it resolves to with the HOME set above.
    c.DefaultPath = c.targetDir = "/home/tester/.local/share/hoopLane";
    // The second entry lacks the LINK|TARGET| form, so the listing reports it as skipped; the
    // $startmenu$ link is expected as a .desktop file.
    ShortcutList().entries = {"$startmenu$\\Hoop Lane.lnk|$targetdir$\\hoopLane|", "broken|"};
    std::string text = ConfigurationListing("$home$\\.local\\share\\hoopLane");
    for (const char* line : {
             "ExitStatus=1\n; exit code: 0 finished, 2 cancelled, 1 failed\n",
             "Name=Hoop Lane\n",
             "Intro=one\\ntwo\n",
             "DefaultPath=$home$\\.local\\share\\hoopLane\n"
             "; extraction folder: /home/tester/.local/share/hoopLane\n",
             "Exec=$targetdir$\\bin\\register\n"
             "; program: /home/tester/.local/share/hoopLane/bin/register\n",
             "Shortcut0=$startmenu$\\Hoop Lane.lnk|$targetdir$\\hoopLane|\n"
             "; shortcut 0: /home/tester/.local/share/applications/Hoop Lane.desktop -> "
             "/home/tester/.local/share/hoopLane/hoopLane\n",
             "Shortcut1=broken|\n; shortcut 1: skipped (not LINK|TARGET|)\n",
         })
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin:\n" << text;
    // Producing the listing leaves targetDir as it was.
    EXPECT_EQ(c.targetDir, "/home/tester/.local/share/hoopLane");
    // The shortcut list is global; clearing it keeps these entries from reaching later tests.
    ShortcutList().entries.clear();
}
