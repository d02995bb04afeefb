// The pieces of the extraction on their own: the entry-name rule, the MS-DOS time
// conversion and the mode bits.
#include "dos_time.h"
#include "entry_mode.h"
#include "entry_name.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

TEST(EntryName, UnsafeNames) {
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"readme.txt", ""},
        {"docs/readme.txt", ""},
        {"docs\\readme.txt", ""},
        {"a..b/..c", ""}, // ".." only as a whole component
        {"./a", ""},
        {"", ""},
        {"/etc/passwd", "is an absolute path"},
        {"\\x", "is an absolute path"},
        {"C:x", "names a drive"},
        {"z:/x", "names a drive"},
        {"1:x", ""},
        {"..", "contains a \"..\" component"},
        {"../x", "contains a \"..\" component"},
        {"a\\..\\x", "contains a \"..\" component"},
        {"a/b/..", "contains a \"..\" component"},
        {"a/../b/", "contains a \"..\" component"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnsafeEntryName(c.name), c.reason) << '"' << c.name << '"';
}

TEST(EntryName, KindAndComponents) {
    using Parts = std::vector<std::string>;
    const struct {
        const char* name;
        bool folder;
        Parts parts;
    } cases[] = {
        {"a.txt", false, {"a.txt"}},
        {"docs/", true, {"docs"}},
        {"docs\\", true, {"docs"}},
        {"a\\b/c.txt", false, {"a", "b", "c.txt"}},
        {"a//./b/", true, {"a", "b"}},
        // The extraction folder itself.
        {"", true, {}},
        {"./", true, {}},
        {".", false, {}},
        {"././", true, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsFolderEntry(c.name), c.folder) << '"' << c.name << '"';
        EXPECT_EQ(NameComponents(c.name), c.parts) << '"' << c.name << '"';
    }
}

TEST(EntryMode, BitsOfUnixEntriesOnly) {
    const struct {
        std::uint32_t madeBy;
        std::uint32_t mode; // high 16 bits of the external attributes
        mode_t permissions;
        bool link;
    } cases[] = {
        {3 << 8 | 20, S_IFREG | 0755, 0755, false},
        {3 << 8 | 30, S_IFREG | 04755, 0755, false}, // set-user-ID never
        {3 << 8, S_IFREG | 07777, 0777, false},      // nor set-group-ID and sticky
        {3 << 8, S_IFDIR | 0750, 0750, false},
        {3 << 8, S_IFLNK | 0777, 0777, true},
        {3 << 8, 0, 0, false},                   // carries no bits
        {0 << 8 | 20, S_IFREG | 0755, 0, false}, // made on MS-DOS: attributes mean else
        {0 << 8, S_IFLNK | 0777, 0, false},
        {10 << 8, S_IFREG | 0644, 0, false},
    };
    for (const auto& c : cases) {
        EntryInfo info;
        info.versionMadeBy = c.madeBy;
        info.externalAttributes = c.mode << 16 | 0x20; // an MS-DOS archive bit below
        EXPECT_EQ(PermissionBits(info), c.permissions) << std::oct << c.mode;
        EXPECT_EQ(IsSymbolicLink(info), c.link) << std::oct << c.mode;
    }
}

namespace {

std::uint32_t Dos(int year, int month, int day, int hour, int minute, int second) {
    std::uint32_t date = static_cast<std::uint32_t>((year - 1980) << 9 | month << 5 | day);
    std::uint32_t time = static_cast<std::uint32_t>(hour << 11 | minute << 5 | second / 2);
    return date << 16 | time;
}

// Sets TZ for one test and puts the old value back.
class ZoneForTest {
  public:
    explicit ZoneForTest(const char* zone) {
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneForTest() {
        if (old_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", old_.c_str(), 1);
        tzset();
    }

  private:
    std::string old_;
};

} // namespace

TEST(DosTime, LocalTimeWithTheOffsetOfItsOwnDate) {
    ZoneForTest zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const struct {
        std::uint32_t dos;
        std::time_t utc; // expected seconds since 1970, UTC
    } cases[] = {
        // 12:00 in January is 11:00 UTC (winter), 12:00 in July 10:00 UTC (summer),
        // whatever the season when the installer runs.
        {Dos(2021, 1, 15, 12, 0, 0), 1610708400},    {Dos(2021, 7, 15, 12, 0, 0), 1626343200},
        {Dos(1980, 1, 1, 0, 0, 0), 315529200},       {Dos(2024, 2, 29, 23, 59, 58), 1709247598},
        {Dos(2107, 12, 31, 23, 59, 58), 4354815598}, // the last MS-DOS moment
        {Dos(2021, 6, 15, 13, 45, 31), 1623757530},  // 2-second steps
    };
    for (const auto& c : cases) {
        std::time_t out = 0;
        ASSERT_TRUE(DosTimeToUnix(c.dos, out)) << std::hex << c.dos;
        EXPECT_EQ(out, c.utc) << std::hex << c.dos;
    }
}

TEST(DosTime, FieldsThatFormNoMomentAreRefused) {
    ZoneForTest zone("UTC0");
    const std::uint32_t invalid[] = {
        0, // date 0: day 0, month 0
        Dos(2021, 13, 1, 0, 0, 0),
        Dos(2021, 0, 1, 0, 0, 0),
        Dos(2021, 2, 30, 0, 0, 0),
        Dos(2021, 2, 29, 0, 0, 0),
        Dos(2100, 2, 29, 0, 0, 0),
        Dos(2021, 4, 31, 0, 0, 0),
        Dos(2021, 1, 1, 24, 0, 0),
        Dos(2021, 1, 1, 0, 60, 0),
        Dos(2021, 1, 1, 0, 0, 60),
    };
    for (std::uint32_t dos : invalid) {
        std::time_t out = 12345;
        EXPECT_FALSE(DosTimeToUnix(dos, out)) << std::hex << dos;
    }
    std::time_t out = 0;
    EXPECT_TRUE(DosTimeToUnix(Dos(2000, 2, 29, 0, 0, 0), out)); // 2000 is a leap year
    EXPECT_EQ(out, 951782400);
}
