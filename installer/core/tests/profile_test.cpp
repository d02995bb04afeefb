/*
 * Checks the profile reader on one block of text holding a [ZW] section. ParseProfileSection
 * gathers the keys of the named section, and ReadProfileText and ReadProfileInt look up one key,
 * falling back to a default. The block mixes CRLF and LF line ends and contains quoting, empty and
 * blank values, a duplicate key, a line without '=', another section, and a second section with
 * the same name in lower case.
 */
#include "profile.h"

#include <gtest/gtest.h>

namespace {
const char* kBlock = "[ZW]\r\n"
                     "Name =  \"Quoted Name\"  \r\n"
                     "version='1.2'\n"
                     "Author=\"unbalanced'\n"
                     "Empty=\n"
                     "Blank=   \n"
                     "ZipSize=1234xyz\n"
                     "Delete=x1\n"
                     "Huge=99999999999999\n"
                     "Dup=first\n"
                     "Dup=second\n"
                     "NoEquals\n"
                     "[Other]\n"
                     "Hidden=1\n"
                     "[zw]\n"
                     "Later=yes\n";

// The block is parsed once on first use and shared by every test. Section names match without
// regard to case, so keys under [zw] join those under [ZW].
const ProfileSection& Block() {
    static const ProfileSection keys = ParseProfileSection(kBlock, "ZW");
    return keys;
}
} // namespace

TEST(Profile, TextValues) {
    struct Case {
        const char* key;
        const char* expected;
    } cases[] = {
        {"Name", "Quoted Name"},     // blanks and one pair of quotes removed
        {"VERSION", "1.2"},          // key case ignored, single quotes
        {"Author", "\"unbalanced'"}, // quotes kept unless they pair
        {"Empty", ""},
        {"Blank", ""},
        {"Dup", "first"},       // the first match wins
        {"Hidden", "fallback"}, // other sections do not count
        {"Later", "yes"},       // section names match regardless of case
        {"NoEquals", "fallback"},
        {"Missing", "fallback"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadProfileText(Block(), c.key, "fallback", 254), c.expected) << c.key;
}

// The last argument is the room in bytes, and text is cut to fit it. A cut never splits a UTF-8
// sequence: abcé with room 4 gives abc. A fallback exactly as long as the room is returned whole.
TEST(Profile, TextIsCutToItsRoom) {
    EXPECT_EQ(ReadProfileText(ParseProfileSection("[ZW]\nName=abcdef\n", "ZW"), "Name", "", 4),
              "abcd");
    // Never inside a UTF-8 sequence: "é" is two bytes.
    EXPECT_EQ(
        ReadProfileText(ParseProfileSection("[ZW]\nName=abc\xC3\xA9z\n", "ZW"), "Name", "", 4),
        "abc");
    EXPECT_EQ(ReadProfileText(ParseProfileSection("[ZW]\nA=1\n", "ZW"), "AutoExtract", "FALSE", 5),
              "FALSE");
}

// Digits are read up to the first other character, a value without leading digits gives 0, an
// out-of-range value is clamped to INT32_MAX, and one pair of quotes is removed first.
TEST(Profile, IntegerValues) {
    EXPECT_EQ(ReadProfileInt(Block(), "ZipSize"), 1234);
    EXPECT_EQ(ReadProfileInt(Block(), "Delete"), 0);
    EXPECT_EQ(ReadProfileInt(Block(), "Missing"), 0);
    EXPECT_EQ(ReadProfileInt(Block(), "Huge"), INT32_MAX);
    EXPECT_EQ(ReadProfileInt(ParseProfileSection("[ZW]\nNoGUI=\"7\"\n", "ZW"), "NoGUI"), 7);
}

TEST(Profile, ZeroByteEndsTheLine) {
    // The explicit length of 22 keeps the zero byte inside the string; the test expects that byte
    // to end Name's value while URL on the next line is still read.
    std::string block("[ZW]\nName=ab\0cd\nURL=u\n", 22);
    ProfileSection keys = ParseProfileSection(block, "ZW");
    EXPECT_EQ(ReadProfileText(keys, "Name", "", 254), "ab");
    EXPECT_EQ(ReadProfileText(keys, "URL", "", 254), "u");
}
