/*
 * Checks StringList as a stack of texts: Push adds on top and reports refusal, Top and Pop work on
 * the newest entry. A list entry holds at most 255 bytes, while the shared ExtractedList accepts
 * 259.
 */
#include "string_list.h"

#include <gtest/gtest.h>

TEST(StringList, LastInFirstOut) {
    StringList list;
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_TRUE(list.Push("docs/"));
    EXPECT_TRUE(list.Push("docs/readme.txt"));
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.Top(), "docs/readme.txt");
    list.Pop();
    EXPECT_EQ(list.Top(), "docs/");
    list.Pop();
    EXPECT_EQ(list.Count(), 0u);
}

TEST(StringList, TextLongerThanAnEntryIsRefused) {
    StringList list;
    EXPECT_TRUE(list.Push(std::string(255, 'a')));
    EXPECT_FALSE(list.Push(std::string(256, 'a')));
    EXPECT_EQ(list.Count(), 1u);
    // The extracted list holds every name the extraction accepts.
    EXPECT_TRUE(ExtractedList().Push(std::string(259, 'n')));
    EXPECT_FALSE(ExtractedList().Push(std::string(260, 'n')));
}
