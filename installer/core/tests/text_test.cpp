#include "text.h"

#include <gtest/gtest.h>

TEST(Text, GetFieldNeedsClosingDelimiter) {
    EXPECT_EQ(GetField("link|target|", '|', 0), "link");
    EXPECT_EQ(GetField("link|target|", '|', 1), "target");
    EXPECT_EQ(GetField("link|target|", '|', 2), "");
    EXPECT_EQ(GetField("link|target", '|', 1), "");
}
