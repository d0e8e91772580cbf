#!/usr/bin/env python3
"""Slow clients and a latency probe for the configuration server bench.

Holds COUNT connections open, spread over ADDRESSES loopback addresses (by default one each, so a
per-address cap does not refuse them), each sending one header line every INTERVAL seconds and never
finishing its head, or with --body a whole head that announces a 16 KiB body and then one body byte
every INTERVAL seconds; a connection the server cuts is opened again. Meanwhile it makes ordinary order
requests, each on a new connection, and prints their latency: p50, p99 and max in milliseconds, and how
many failed.

    slow_clients.py PORT [--count 500] [--addresses N] [--body] [--interval 3] [--seconds 15] [--rate 100]
"""
import argparse
import selectors
import socket
import threading
import time

REQUEST = (b"POST /sdk/banner.aspx HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           b"Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 11\r\n\r\nAppId=1113&")
HEAD_START = b"POST /sdk/banner.aspx HTTP/1.1\r\nHost: 127.0.0.1\r\n"
BODY_HEAD = (b"POST /sdk/banner.aspx HTTP/1.1\r\nHost: 127.0.0.1\r\n"
             b"Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 16384\r\n\r\n")


def source_address(index):
    # 127.1.0.1, 127.1.0.2, ...: every one of them reaches a server on 127.0.0.1 through the loopback.
    return "127.1.%d.%d" % (index // 250, index % 250 + 1)


class SlowClients(threading.Thread):
    def __init__(self, port, count, interval, addresses, body):
        super().__init__(daemon=True)
        self.port, self.count, self.interval = port, count, interval
        self.addresses = addresses or count
        self.start_bytes = BODY_HEAD if body else HEAD_START
        self.trickle = (lambda line, index: b"x") if body else (
            lambda line, index: b"X-Slow-%d: %d\r\n" % (line, index))
        self.selector = selectors.DefaultSelector()
        self.sockets = {}
        self.cut = 0
        self.ready = threading.Event()
        self.stopping = False

    def open(self, index):
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.bind((source_address(index % self.addresses), 0))
        s.connect(("127.0.0.1", self.port))
        s.sendall(self.start_bytes)
        s.setblocking(False)
        self.selector.register(s, selectors.EVENT_READ, index)
        self.sockets[index] = s

    def reopen(self, index):
        s = self.sockets.pop(index)
        self.selector.unregister(s)
        s.close()
        self.cut += 1
        self.open(index)

    def run(self):
        for i in range(self.count):
            self.open(i)
        self.ready.set()
        line = 0
        next_line = time.monotonic() + self.interval
        while not self.stopping:
            for key, _ in self.selector.select(timeout=max(0.0, next_line - time.monotonic())):
                try:
                    data = key.fileobj.recv(4096)
                except OSError:
                    data = b""
                if not data:
                    self.reopen(key.data)
            if time.monotonic() >= next_line:
                line += 1
                for index in list(self.sockets):
                    try:
                        self.sockets[index].send(self.trickle(line, index))
                    except OSError:
                        self.reopen(index)
                next_line += self.interval


def one_request(port):
    start = time.perf_counter()
    with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
        s.sendall(REQUEST)
        reply = b""
        while b"\r\n\r\n" not in reply:
            chunk = s.recv(4096)
            if not chunk:
                return None
            reply += chunk
    return (time.perf_counter() - start) * 1000 if reply.startswith(b"HTTP/1.1 200") else None


def percentile(values, fraction):
    return values[min(len(values) - 1, int(fraction * len(values)))]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port", type=int)
    parser.add_argument("--count", type=int, default=500)
    parser.add_argument("--addresses", type=int, default=0)
    parser.add_argument("--body", action="store_true")
    parser.add_argument("--interval", type=float, default=3)
    parser.add_argument("--seconds", type=float, default=15)
    parser.add_argument("--rate", type=float, default=100)
    args = parser.parse_args()

    slow = SlowClients(args.port, args.count, args.interval, args.addresses, args.body)
    slow.start()
    slow.ready.wait()
    latencies, failed = [], 0
    end = time.monotonic() + args.seconds
    while time.monotonic() < end:
        try:
            took = one_request(args.port)
        except OSError:
            took = None
        if took is None:
            failed += 1
        else:
            latencies.append(took)
        time.sleep(1 / args.rate)
    slow.stopping = True
    latencies.sort()
    if not latencies:
        print("requests=0 failed=%d" % failed)
        return
    print("slow=%d requests=%d failed=%d p50_ms=%.2f p99_ms=%.2f max_ms=%.2f slow_cut=%d" % (
        args.count, len(latencies), failed, percentile(latencies, 0.5), percentile(latencies, 0.99),
        latencies[-1], slow.cut))


if __name__ == "__main__":
    main()
