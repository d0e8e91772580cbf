#!/usr/bin/env python3
"""Malformed requests and what the configuration server answers them.

Sends each request of a fixed table on a connection of its own and prints, per request, the status lines
of every reply that came back before the server closed the connection or fell silent for a second, so a
request answered twice or read two ways shows. With --log FILE (the server's stdout), the request log
lines that arrived meanwhile are printed beside each case.

    malformed.py PORT [--log FILE]
"""
import argparse
import socket
import time

LONG_PATH = b"/" + b"a" * 20000
CASES = [
    ("well formed", b"GET /android/jsads1.aspx HTTP/1.1\r\nHost: x\r\n\r\n"),
    ("NUL in the path", b"GET /android/jsads1.aspx\x00x HTTP/1.1\r\nHost: x\r\n\r\n"),
    ("%00 in the path", b"GET /android/jsads1.aspx%00x HTTP/1.1\r\nHost: x\r\n\r\n"),
    ("bytes past ASCII in the path", b"GET /\xc3\xa9\x1b[31m HTTP/1.1\r\nHost: x\r\n\r\n"),
    ("two Content-Length values",
     b"POST /sdk/banner.aspx HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nContent-Length: 5\r\n\r\nhello"),
    ("the same Content-Length twice",
     b"POST /sdk/banner.aspx HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nContent-Length: 0\r\n\r\n"),
    ("a space before a colon", b"GET /android/jsads1.aspx HTTP/1.1\r\nHost: x\r\nContent-Length : 5\r\n\r\n"),
    ("HTTP/1.1 without Host", b"GET /android/jsads1.aspx HTTP/1.1\r\n\r\n"),
    ("HTTP/1.0 without Host", b"GET /android/jsads1.aspx HTTP/1.0\r\n\r\n"),
    ("Content-Length: -1", b"POST /sdk/banner.aspx HTTP/1.1\r\nHost: x\r\nContent-Length: -1\r\n\r\n"),
    ("Content-Length: 0x10", b"POST /sdk/banner.aspx HTTP/1.1\r\nHost: x\r\nContent-Length: 0x10\r\n\r\n"),
    ("Content-Length: +5", b"POST /sdk/banner.aspx HTTP/1.1\r\nHost: x\r\nContent-Length: +5\r\n\r\nhello"),
    ("Content-Length: 2^64",
     b"POST /sdk/banner.aspx HTTP/1.1\r\nHost: x\r\nContent-Length: 18446744073709551616\r\n\r\n"),
    ("Content-Length: 16385", b"POST /sdk/banner.aspx HTTP/1.1\r\nHost: x\r\nContent-Length: 16385\r\n\r\n"),
    ("Content-Length with chunked",
     b"POST /sdk/banner.aspx HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n"
     b"0\r\n\r\n"),
    ("a 20 000 byte path", b"GET " + LONG_PATH + b" HTTP/1.1\r\nHost: x\r\n\r\n"),
    ("a 40 000 byte header", b"GET / HTTP/1.1\r\nHost: x\r\nX-Big: " + b"b" * 40000 + b"\r\n\r\n"),
    ("HTTP/2.0", b"GET / HTTP/2.0\r\nHost: x\r\n\r\n"),
    ("HTTP/1.7", b"GET / HTTP/1.7\r\nHost: x\r\n\r\n"),
    ("a TLS hello", bytes.fromhex("160301007a0100007603035f") + b"\x00" * 64 + b"\r\n\r\n"),
    ("a bare line feed", b"GET /android/jsads1.aspx HTTP/1.1\nHost: x\n\n"),
]


def exchange(port, data):
    with socket.create_connection(("127.0.0.1", port), timeout=3) as s:
        s.settimeout(1)
        try:
            s.sendall(data)
        except OSError:
            pass
        got = b""
        end = time.monotonic() + 3
        while time.monotonic() < end:
            try:
                chunk = s.recv(65536)
            except socket.timeout:
                break
            except OSError:
                break
            if not chunk:
                break
            got += chunk
    return got


def status_lines(reply):
    return [line.decode("latin-1") for line in reply.split(b"\r\n") if line.startswith(b"HTTP/")]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port", type=int)
    parser.add_argument("--log")
    args = parser.parse_args()
    log = open(args.log, "rb") if args.log else None
    if log:
        log.seek(0, 2)
    for name, data in CASES:
        lines = status_lines(exchange(args.port, data))
        answer = " | ".join(lines) if lines else "(closed, no reply)"
        print("%-30s %s" % (name, answer))
        if log:
            time.sleep(0.05)
            for entry in log.read().decode("latin-1").splitlines():
                print("%-30s   log: %s" % ("", entry.split(" ", 1)[-1]))


if __name__ == "__main__":
    main()
