/*
 * Unit tests for the byte-level text helpers' edge cases. They cover fields that count only when a
 * delimiter closes them, 1-based search results with 0 for no match, and replacement limited by a
 * room size. They also cover case folding of a-z only and substring extraction that clamps
 * out-of-range requests.
 */
#include "text.h"

#include <gtest/gtest.h>

// Field n must be followed by a delimiter. In "link|target" the second field runs unclosed to the
// end, so it is empty. In "||", field 1 exists, but it is empty.
TEST(Text, GetFieldNeedsClosingDelimiter) {
    EXPECT_EQ(GetField("link|target|", '|', 0), "link");
    EXPECT_EQ(GetField("link|target|", '|', 1), "target");
    EXPECT_EQ(GetField("link|target|", '|', 2), "");
    EXPECT_EQ(GetField("link|target", '|', 1), "");
    EXPECT_EQ(GetField("a|", '|', 5), ""); // n beyond the text's length
    EXPECT_EQ(GetField("||", '|', 1), "");
}

// Start -7 is treated as 0 and finds "a" at index 0, reported as 1. Start 6 equals the length and
// gives 0. Start 5 finds the last "c" at index 5, reported as 6.
TEST(Text, FindFrom) {
    struct Case {
        int start;
        const char* text;
        const char* pattern;
        int expected;
    } cases[] = {
        {0, "abcabc", "bc", 2}, {2, "abcabc", "bc", 5}, {-7, "abcabc", "a", 1},
        {6, "abcabc", "c", 0},  {0, "abcabc", "", 0},   {0, "abc", "x", 0},
        {5, "abcabc", "c", 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindFrom(c.start, c.text, c.pattern), c.expected) << c.text << " " << c.start;
}

// Room bounds the result size strictly: "b" to "bb" in "abc" gives 4 bytes. That is refused with
// room 4, accepted with room 5, and a refusal leaves the buffer untouched.
TEST(Text, ReplaceFirstRespectsRoom) {
    std::string buffer = "a$b$";
    EXPECT_TRUE(ReplaceFirst(buffer, "$", "%", 260));
    EXPECT_EQ(buffer, "a%b$");
    EXPECT_FALSE(ReplaceFirst(buffer, "x", "y", 260)); // absent
    EXPECT_FALSE(ReplaceFirst(buffer, "$", "$", 260)); // old equals new
    std::string full = "abc";
    EXPECT_FALSE(ReplaceFirst(full, "b", "bb", 4)); // 4 bytes would need room 5
    EXPECT_EQ(full, "abc");
    EXPECT_TRUE(ReplaceFirst(full, "b", "bb", 5));
    EXPECT_EQ(full, "abbc");
}

// Results are exactly -1, 0 or 1, and a prefix sorts before the longer text, as "ab" before "abc".
TEST(Text, CompareNoCase) {
    EXPECT_EQ(CompareNoCase("%Desktop%", "%desktop%"), 0);
    EXPECT_NE(CompareNoCase("1", "FALSE"), 0);
    EXPECT_EQ(CompareNoCase("abc", "abd"), -1);
    EXPECT_EQ(CompareNoCase("abd", "ABC"), 1);
    EXPECT_EQ(CompareNoCase("ab", "abc"), -1);
    EXPECT_EQ(CompareNoCase("", ""), 0);
    // Bytes above 0x7F compare as signed values: below every ASCII letter.
    EXPECT_EQ(CompareNoCase("\xE9", "A"), -1);
    // Only a-z fold: "[" (0x5B) sorts after "Z" but "{" is not folded to "[".
    EXPECT_NE(CompareNoCase("{", "["), 0);
}

// MidOf takes a 1-based position, so position 2, length 3 of "abcdef" is "bcd". A length running
// past the end is cut, and a start past the end gives an empty result.
TEST(Text, LeftRightMidReverse) {
    EXPECT_EQ(LeftOf("setup.exe", 5), "setup");
    EXPECT_EQ(LeftOf("ab", 5), "ab");
    EXPECT_EQ(RightOf("setup.exe", 3), "exe");
    EXPECT_EQ(RightOf("ab", 5), "ab");
    EXPECT_EQ(MidOf("abcdef", 2, 3), "bcd");
    EXPECT_EQ(MidOf("abcdef", 0, 2), "ab");
    EXPECT_EQ(MidOf("abcdef", 5, 10), "ef");
    EXPECT_EQ(MidOf("abcdef", 9, 1), "");
    std::string text = "abc";
    ReverseText(text);
    EXPECT_EQ(text, "cba");
    std::string empty;
    ReverseText(empty);
    EXPECT_EQ(empty, "");
}
