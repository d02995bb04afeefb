// Reads an HTTP/1.x response from the bytes of a connection as they arrive:
// the status line, the headers and the body, framed by Content-Length, by
// chunked transfer coding, or (with neither) by the connection's end. A pure
// parser: it is fed bytes in pieces of any size and never touches a socket.
//
// Every way a response can end early is told apart from a complete one: a
// body with fewer bytes than its length, or a chunked body closed before its
// last (zero) chunk and the empty line after the trailers, is CutShort.
// Only a body framed by the connection's end cannot be checked: whatever has
// arrived when the server closes is the whole body.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// Longest status line and header section taken (and the same for the
// trailers of a chunked body); a longer one is Malformed.
inline constexpr qsizetype HttpHeadSizeMax = 64 * 1024;
// Most header fields taken in one response (or trailer section).
inline constexpr int HttpHeaderCountMax = 100;
// Longest chunk-size line, extensions included.
inline constexpr qsizetype HttpChunkLineMax = 4096;

struct HttpResponseHead {
    int status = 0;
    QByteArray reason;
    QList<QPair<QByteArray, QByteArray>> headers; // name as sent, value trimmed

    // The first value of the header `name` (any case); empty when absent.
    QByteArray Value(const char* name) const;
    bool Has(const char* name) const;
    // Every value of `name`, in order, comma-separated lists split up.
    QList<QByteArray> Values(const char* name) const;
};

enum class HttpBodyFraming {
    None,       // no body (204, 304, or a length of zero)
    Length,     // Content-Length bytes
    Chunked,    // chunked transfer coding
    UntilClose, // everything until the server closes the connection
};

enum class HttpReadState {
    Head,      // the status line and headers are arriving
    Body,      // the head is in; the body is arriving
    Complete,  // the whole response has arrived
    Malformed, // not an HTTP/1.x response, or beyond the limits above
    CutShort,  // the connection closed before the body's end
};

class HttpResponseReader {
  public:
    // Takes the next bytes of the connection. Body bytes are appended to
    // `body`. Interim (1xx) answers are skipped. Bytes after the end of a
    // Complete response, and any bytes once Malformed or CutShort, are
    // ignored.
    HttpReadState Feed(const char* data, qsizetype size, QByteArray& body);
    HttpReadState Feed(const QByteArray& bytes, QByteArray& body) {
        return Feed(bytes.constData(), bytes.size(), body);
    }
    // The server closed the connection: Complete when the body was framed
    // by that, CutShort when the head was in and the body unfinished,
    // Malformed when the head never arrived.
    HttpReadState Close();

    HttpReadState State() const;
    // True once the final (non-1xx) head arrived; Head() is then filled in.
    bool HeadComplete() const { return headComplete_; }
    const HttpResponseHead& Head() const { return head_; }
    HttpBodyFraming Framing() const { return framing_; }
    // The announced length for Length framing, else -1.
    qint64 ContentLength() const { return contentLength_; }

  private:
    enum class Phase {
        StatusLine,
        HeaderLine,
        LengthBody,
        ChunkSize,
        ChunkData,
        ChunkDataEnd,
        TrailerLine,
        UntilClose,
        Done,
        Failed,
        Truncated,
    };

    bool CollectLine(const char* data, qsizetype size, qsizetype& at);
    bool TakeStatusLine();
    bool TakeHeaderLine();
    bool EndHead();
    bool TakeChunkSize();
    bool TakeTrailerLine();

    Phase phase_ = Phase::StatusLine;
    HttpResponseHead head_;
    HttpBodyFraming framing_ = HttpBodyFraming::None;
    bool headComplete_ = false;
    QByteArray line_;            // the line being collected, line end included
    qsizetype sectionBytes_ = 0; // bytes of the head (or trailers) so far
    int fieldCount_ = 0;         // header (or trailer) fields so far
    qint64 contentLength_ = -1;
    qint64 remaining_ = 0; // bytes left of the body or of the chunk
};
