// The response reader on its own: a table of answers, each fed whole, a byte
// at a time and split in two at every position, must read the same.
#include <gtest/gtest.h>

#include <vector>

#include "download/http_response_reader.h"

namespace {

using S = HttpReadState;

struct Case {
    const char* name;
    QByteArray input;
    bool closed; // the server closes after the input
    HttpReadState state;
    int status; // 0: not checked (no head)
    QByteArray body;
};

// Bytes of a literal, NULs included.
template <std::size_t N> QByteArray Raw(const char (&text)[N]) {
    return QByteArray(text, static_cast<qsizetype>(N - 1));
}

QByteArray Repeat(char c, qsizetype n) {
    return QByteArray(n, c);
}

std::vector<Case> Cases() {
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    return {
        {"length", ok + "Content-Length: 5\r\n\r\nabcde", false, S::Complete, 200, "abcde"},
        {"length, bytes beyond it ignored", ok + "Content-Length: 2\r\n\r\nabcde", false,
         S::Complete, 200, "ab"},
        {"length zero", ok + "Content-Length: 0\r\n\r\n", false, S::Complete, 200, ""},
        {"length, repeated alike", ok + "Content-Length: 3, 3\r\nContent-length: 3\r\n\r\nxyz",
         false, S::Complete, 200, "xyz"},
        {"length, cut short", ok + "Content-Length: 9\r\n\r\nabcde", true, S::CutShort, 200,
         "abcde"},
        {"length, still arriving", ok + "Content-Length: 9\r\n\r\nabcde", false, S::Body, 200,
         "abcde"},
        {"length, not a number", ok + "Content-Length: x\r\n\r\nabc", false, S::Malformed, 0, ""},
        {"length, negative", ok + "Content-Length: -1\r\n\r\n", false, S::Malformed, 0, ""},
        {"length, two values", ok + "Content-Length: 3\r\nContent-Length: 4\r\n\r\n", false,
         S::Malformed, 0, ""},
        {"bare line feeds, CR LF and NUL in the body",
         Raw("HTTP/1.0 200 OK\nContent-Length: 4\n\n\r\n\0z"), false, S::Complete, 200,
         QByteArray("\r\n\0z", 4)},
        {"chunked",
         ok + "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\nA\r\n0123456789\r\n0\r\n\r\n", false,
         S::Complete, 200, "abc0123456789"},
        {"chunked, extensions, upper case hex and trailers",
         ok + "Transfer-Encoding: Chunked\r\n\r\n1F ; name=\"v\";x\r\n" + Repeat('q', 31) +
             "\r\n0;last\r\nExpires: never\r\nX-Sum: 1\r\n\r\n",
         false, S::Complete, 200, Repeat('q', 31)},
        {"chunked, empty", ok + "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n", false, S::Complete,
         200, ""},
        {"chunked, closed inside a chunk", ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nabc", true,
         S::CutShort, 200, "abc"},
        {"chunked, closed between chunks", ok + "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n",
         true, S::CutShort, 200, "abc"},
        {"chunked, closed before the last empty line",
         ok + "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n", true, S::CutShort, 200, "abc"},
        {"chunked, closed inside a trailer",
         ok + "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\nX-A: 1", true, S::CutShort, 200,
         "abc"},
        {"chunked, size not hex", ok + "Transfer-Encoding: chunked\r\n\r\nxyz\r\nabc\r\n", false,
         S::Malformed, 200, ""},
        {"chunked, no size", ok + "Transfer-Encoding: chunked\r\n\r\n\r\nabc\r\n", false,
         S::Malformed, 200, ""},
        {"chunked, size too long",
         ok + "Transfer-Encoding: chunked\r\n\r\n" + Repeat('f', 16) + "\r\n", false, S::Malformed,
         200, ""},
        {"chunked, junk after the size", ok + "Transfer-Encoding: chunked\r\n\r\n3 x\r\nabc\r\n",
         false, S::Malformed, 200, ""},
        {"chunked, data longer than its size",
         ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n0\r\n\r\n", false, S::Malformed, 200,
         "ab"},
        {"chunked, endless extension",
         ok + "Transfer-Encoding: chunked\r\n\r\n3;" + Repeat('e', HttpChunkLineMax), false,
         S::Malformed, 200, ""},
        {"chunked, malformed trailer",
         ok + "Transfer-Encoding: chunked\r\n\r\n1\r\nz\r\n0\r\nno colon\r\n\r\n", false,
         S::Malformed, 200, "z"},
        {"chunked beside a length",
         ok + "Transfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n3\r\nabc\r\n0\r\n\r\n", false,
         S::Malformed, 0, ""},
        {"another transfer coding", ok + "Transfer-Encoding: gzip, chunked\r\n\r\n", false,
         S::Malformed, 0, ""},
        {"until close", ok + "Server: x\r\n\r\nall of it", true, S::Complete, 200, "all of it"},
        {"until close, still arriving", ok + "\r\nsome", false, S::Body, 200, "some"},
        {"no body for 204", "HTTP/1.1 204 No Content\r\n\r\n", false, S::Complete, 204, ""},
        {"interim answers skipped",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early\r\nLink: x\r\n\r\n" + ok +
             "Content-Length: 1\r\n\r\n!",
         false, S::Complete, 200, "!"},
        {"switching protocols", "HTTP/1.1 101 Switching\r\n\r\n", false, S::Malformed, 0, ""},
        {"error status", "HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nno!", false,
         S::Complete, 404, "no!"},
        {"status without reason", "HTTP/1.1 200\r\nContent-Length: 1\r\n\r\nz", false, S::Complete,
         200, "z"},
        {"head incomplete", ok + "Content-Length: 1\r\n", false, S::Head, 0, ""},
        {"closed before the head", ok + "Content-Length: 1\r\n", true, S::Malformed, 0, ""},
        {"closed at once", "", true, S::Malformed, 0, ""},
        {"status not a number", "HTTP/1.1 2x0 Broken\r\n\r\n", false, S::Malformed, 0, ""},
        {"status out of range", "HTTP/1.1 999 What\r\n\r\n", false, S::Malformed, 0, ""},
        {"other version", "HTTP/9 \r\n\r\n", false, S::Malformed, 0, ""},
        {"HTTP/2 text", "HTTP/2 200\r\n\r\n", false, S::Malformed, 0, ""},
        {"not HTTP", "THIS IS NOT HTTP\r\n\r\n", false, S::Malformed, 0, ""},
        {"header without colon", ok + "Broken header\r\n\r\n", false, S::Malformed, 0, ""},
        {"folded header", ok + "X-A: 1\r\n  more\r\n\r\n", false, S::Malformed, 0, ""},
        {"blank before the colon", ok + "X-A : 1\r\n\r\n", false, S::Malformed, 0, ""},
        {"control byte in a value", ok + Raw("X-A: a\0b\r\n\r\n"), false, S::Malformed, 0, ""},
        {"bare CR in a header", ok + "X-A: a\rb\r\n\r\n", false, S::Malformed, 0, ""},
        {"absurdly long header", ok + "X-A: " + Repeat('a', HttpHeadSizeMax) + "\r\n\r\n", false,
         S::Malformed, 0, ""},
        {"absurdly long head, no line end", ok + Repeat('a', HttpHeadSizeMax), false, S::Malformed,
         0, ""},
        {"too many headers",
         ok + QByteArray("X-A: 1\r\n").repeated(HttpHeaderCountMax + 1) + "\r\n", false,
         S::Malformed, 0, ""},
    };
}

struct Outcome {
    HttpReadState state;
    int status;
    QByteArray body;
};

Outcome Read(const Case& c, const std::vector<qsizetype>& cuts) {
    HttpResponseReader reader;
    QByteArray body;
    HttpReadState state = HttpReadState::Head;
    qsizetype from = 0;
    for (qsizetype cut : cuts) {
        state = reader.Feed(c.input.mid(from, cut - from), body);
        from = cut;
    }
    state = reader.Feed(c.input.mid(from), body);
    if (c.closed)
        state = reader.Close();
    return {state, reader.HeadComplete() ? reader.Head().status : 0, body};
}

void Expect(const Case& c, const Outcome& got, const char* how) {
    SCOPED_TRACE(testing::Message() << c.name << " (" << how << ")");
    EXPECT_EQ(got.state, c.state);
    EXPECT_EQ(got.status, c.status);
    EXPECT_EQ(got.body, c.body);
}

} // namespace

TEST(HttpResponseReader, ReadsTheSameWhateverThePieces) {
    for (const Case& c : Cases()) {
        Expect(c, Read(c, {}), "whole");
        std::vector<qsizetype> everyByte;
        for (qsizetype at = 1; at < c.input.size(); ++at)
            everyByte.push_back(at);
        Expect(c, Read(c, everyByte), "a byte at a time");
        // Two pieces at every position (the long inputs only every 97th).
        const qsizetype step = c.input.size() > 2000 ? 97 : 1;
        for (qsizetype at = 1; at < c.input.size(); at += step) {
            const Outcome got = Read(c, {at});
            if (got.state != c.state || got.body != c.body) {
                Expect(c, got, "split");
                ADD_FAILURE() << "split at " << at;
                break;
            }
        }
    }
}

TEST(HttpResponseReader, HeadAndFraming) {
    HttpResponseReader reader;
    QByteArray body;
    reader.Feed(QByteArray("HTTP/1.1 301 Moved  For Good \r\nLocation:  /there \r\n"
                           "Content-Length: 4\r\n\r\n"),
                body);
    ASSERT_TRUE(reader.HeadComplete());
    EXPECT_EQ(reader.Head().status, 301);
    EXPECT_EQ(reader.Head().reason, "Moved  For Good ");
    EXPECT_EQ(reader.Head().Value("location"), "/there");
    EXPECT_EQ(reader.Framing(), HttpBodyFraming::Length);
    EXPECT_EQ(reader.ContentLength(), 4);
    EXPECT_EQ(reader.State(), HttpReadState::Body);
    // Nothing more is taken once the reader failed.
    HttpResponseReader failed;
    EXPECT_EQ(failed.Feed(QByteArray("junk\r\n"), body), HttpReadState::Malformed);
    EXPECT_EQ(failed.Feed(QByteArray("HTTP/1.1 200 OK\r\n\r\n"), body), HttpReadState::Malformed);
    EXPECT_EQ(failed.Close(), HttpReadState::Malformed);
}
