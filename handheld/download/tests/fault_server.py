#!/usr/bin/env python3
"""A data server for the download tests that misbehaves on request.

    fault_server.py FOLDER

Binds 127.0.0.1 on a free port, prints the port on the first line of its
output and serves FOLDER. Before each answer it reads FOLDER/behaviour (one
word; "normal" when the file is missing) and answers accordingly:

  normal          the file FOLDER/<path>, with a length header (404 if none)
  chunked         the file in chunked encoding
  status-404      404 Not Found
  status-500      500 Internal Server Error
  cut-length      a length header 100 bytes beyond the body, then closes
  cut-chunked     the first chunk of the body, then closes
  bad-chunk       a chunk whose size line is not hexadecimal
  reset           half the body with a length header, then resets the connection
  stall           the headers of the file, then nothing
  stall-body      the headers and half the body, then nothing
  redirect        302 to /moved<path>, which serves the file
  redirect-https  302 to https://... (not followed)
  redirect-loop   302 to a longer path, for ever
  close           closes the connection without an answer
  garbage         a line that is not HTTP, then closes
  huge            a body of 17 MB, announced by a length header
  huge-chunked    a body of 17 MB in chunked encoding

Every request line and its headers are appended to FOLDER/requests.log. A
request line with an absolute URI (as sent to a proxy) is served by its path,
so the server also stands in for an HTTP proxy.
"""
import http.server
import os
import socket
import struct
import sys
import time
import urllib.parse

FOLDER = sys.argv[1] if len(sys.argv) > 1 else "."
STALL_SECONDS = 60
GARBAGE = [b"HTTP/1.1 2x0 Broken\r\n\r\n", b"HTTP/1.1 200 OK\r\nContent-Length: x\r\n\r\nabc",
b"HTTP/9 \r\n\r\n",
           b"THIS IS NOT HTTP\r\n\r\n"]
HUGE_BYTES = 17 * 1024 * 1024


def behaviour():
    try:
        with open(os.path.join(FOLDER, "behaviour"), encoding="ascii") as f:
            return f.read().strip() or "normal"
    except OSError:
        return "normal"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def log_request_text(self):
        with open(os.path.join(FOLDER, "requests.log"), "a", encoding="latin-1") as log:
            log.write(self.requestline + "\n")
            for name, value in self.headers.items():
                log.write(f"{name}: {value}\n")
            log.write("\n")

    def file_body(self, path):
        local = os.path.join(FOLDER, path.lstrip("/"))
        if ".." in path or not os.path.isfile(local):
            return None
        with open(local, "rb") as f:
            return f.read()

    def send_status(self, code, reason=None):
        body = b"no file here\n"
        self.send_response(code, reason)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def send_file(self, body, chunked=False):
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        if chunked:
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for start in range(0, len(body), 700):
                piece = body[start:start + 700]
                self.wfile.write(b"%x\r\n" % len(piece) + piece + b"\r\n")
            self.wfile.write(b"0\r\n\r\n")
        else:
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

    def redirect(self, location):
        self.send_response(302)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        self.log_request_text()
        mode = behaviour()
        path = self.path
        if path.startswith("http://"):
            path = urllib.parse.urlsplit(path).path
        if path.startswith("/moved/"):
            path, mode = path[len("/moved"):], "normal"
        if mode == "close":
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
            return
        if mode == "garbage":
            self.wfile.write(GARBAGE[self.server.garbage_count % len(GARBAGE)])
            self.server.garbage_count += 1
            self.close_connection = True
            return
        if mode.startswith("status-"):
            self.send_status(int(mode[len("status-"):]))
            return
        if mode == "redirect":
            self.redirect("/moved" + path)
            return
        if mode == "redirect-https":
            self.redirect(f"https://127.0.0.1:{self.server.server_port}{path}")
            return
        if mode == "redirect-loop":
            self.redirect(path + "/again")
            return
        if mode == "huge":
            self.send_response(200)
            self.send_header("Content-Length", str(HUGE_BYTES))
            self.end_headers()
            self.write_zeros(HUGE_BYTES, chunked=False)
            return
        if mode == "huge-chunked":
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            self.write_zeros(HUGE_BYTES, chunked=True)
            return

        body = self.file_body(path)
        if body is None:
            self.send_status(404)
            return
        if mode == "chunked":
            self.send_file(body, chunked=True)
        elif mode == "cut-length":
            self.send_response(200)
            self.send_header("Content-Length", str(len(body) + 100))
            self.end_headers()
            self.wfile.write(body)
            self.close_connection = True
        elif mode == "cut-chunked":
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            piece = body[: max(1, len(body) // 2)]
            self.wfile.write(b"%x\r\n" % len(piece) + piece + b"\r\n")
            # The close follows the piece a moment later, as from a server
            # that breaks down while sending.
            time.sleep(0.2)
            self.close_connection = True
        elif mode == "bad-chunk":
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            self.wfile.write(b"10\r\n" + body[:16] + b"\r\nzz\r\n" + body[16:32] + b"\r\n0\r\n\r\n")
            self.close_connection = True
        elif mode == "reset":
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            time.sleep(0.1)
            # Closing with a zero linger time sends a reset instead of a FIN.
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER,
                                       struct.pack("ii", 1, 0))
            self.connection.close()
            self.close_connection = True
        elif mode in ("stall", "stall-body"):
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if mode == "stall-body":
                self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            time.sleep(STALL_SECONDS)
            self.close_connection = True
        else:
            self.send_file(body)

    def write_zeros(self, total, chunked):
        piece = b"0" * 65536
        try:
            while total > 0:
                part = piece[: min(total, len(piece))]
                if chunked:
                    self.wfile.write(b"%x\r\n" % len(part) + part + b"\r\n")
                else:
                    self.wfile.write(part)
                total -= len(part)
            if chunked:
                self.wfile.write(b"0\r\n\r\n")
        except OSError:
            pass  # the client gave up, as it should
        self.close_connection = True


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    garbage_count = 0

    def handle_error(self, request, client_address):
        # Clients that give up (time-outs, aborted transfers) are expected.
        if not isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            super().handle_error(request, client_address)


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_port, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
