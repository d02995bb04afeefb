#!/usr/bin/env python3
"""Benchmarks of zipwell's silent install against unzip and bsdtar.

Builds the payloads, packs them with zipwell-pack, and prints:
  (a) a large payload (about 100 MB of text and random data, a zip of about 53 MB),
  (b) 6,000 small files,
each extracted by a silent zipwell install, `unzip -o -q` and `bsdtar -xf` from the
same zip, alternating, median of 5 runs; the start-up time of an installer whose
marker sits near offset 500000; and the peak memory of installs of a 20 MB and a
1 GB payload (the 1 GB payload is made in the work folder and removed afterwards).

Usage: bench_installer.py [--build build/release] [--work DIR] [--runs 5] [--no-1g]
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))

WORDS = (b"the a of to and in is it you that he was for on are with as his they be at one "
         b"have this from or had by word but what some we can out other were all there when "
         b"up use your how said an each she which do their time if will way about many then "
         b"them write would like so these her long make thing see him two has look more day "
         b"could go come did number sound no most people my over know water than call first "
         b"who may down side been now find any new work part take get place made live where "
         b"after back little only round man year came show every good me give our under name "
         b"installer archive extraction folder configuration block season standings roster").split()


def text_bytes(rnd, size):
    """Readable text of about size bytes: words, line breaks, some numbers."""
    out = []
    total = 0
    while total < size:
        line = b" ".join(rnd.choices(WORDS, k=rnd.randint(6, 14)))
        line += b" %d\n" % rnd.randint(0, 99999)
        out.append(line)
        total += len(line)
    return b"".join(out)[:size]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def make_large_payload(root):
    """About 100 MB: 78 MB of text in 39 files, 22 MB of random data in 4 files."""
    rnd = random.Random(1)
    block = text_bytes(rnd, 4 << 20)
    for i in range(39):
        # Shuffled slices of a text block: compresses like real text, fast to make.
        start = rnd.randrange(0, len(block) - (2 << 20))
        part = block[start:start + (2 << 20)]
        write(os.path.join(root, "text", "doc%02d.txt" % i), part)
    for i in range(4):
        write(os.path.join(root, "data", "blob%d.bin" % i), os.urandom(11 << 19))


def make_small_files(root, count=6000):
    """count small files of 100 bytes to 4 KB in 60 folders."""
    rnd = random.Random(2)
    block = text_bytes(rnd, 1 << 20)
    for i in range(count):
        size = rnd.randint(100, 4096)
        start = rnd.randrange(0, len(block) - size)
        write(os.path.join(root, "dir%02d" % (i % 60), "file%04d.txt" % i),
              block[start:start + size])


def make_sized_payload(root, size):
    """size bytes in files of up to 256 MB, half text, half random data."""
    rnd = random.Random(3)
    text = text_bytes(rnd, 8 << 20)
    left, n = size, 0
    while left > 0:
        this = min(left, 256 << 20)
        path = os.path.join(root, "part%02d.bin" % n)
        os.makedirs(root, exist_ok=True)
        with open(path, "wb") as f:
            done = 0
            while done < this:
                piece = min(8 << 20, this - done)
                f.write(text[:piece] if (done // (8 << 20)) % 2 == 0 else os.urandom(piece))
                done += piece
        left -= this
        n += 1


def pack(tool, payload, out, target, stub=None):
    ini = out + ".ini"
    with open(ini, "w") as f:
        f.write("[ZW]\nName=Benchmark\nNoGUI=1\nDefaultPath=%s\n" % target)
    cmd = [tool, "--config", ini, "--dir", payload, "-o", out]
    if stub:
        cmd += ["--stub", stub]
    subprocess.run(cmd, check=True)


def cut_zip(installer, zip_path):
    """The archive part of an installer, as a plain zip file."""
    with open(installer, "rb") as f:
        data = f.read()
    marker = data.index(b"[ZW]", 20000)
    start = data.index(b"PK\x03\x04", marker + 4)
    with open(zip_path, "wb") as f:
        f.write(data[start:])


def run_measured(cmd):
    """Wall-clock seconds and CPU seconds (user + system) of one run of cmd,
    spawned directly with its output discarded."""
    devnull = os.open(os.devnull, os.O_WRONLY)
    try:
        start = time.perf_counter()
        pid = os.posix_spawnp(cmd[0], cmd, os.environ,
                              file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1)])
        _, _, usage = os.wait4(pid, 0)
        return time.perf_counter() - start, usage.ru_utime + usage.ru_stime
    finally:
        os.close(devnull)


def timed(cmd):
    return run_measured(cmd)[0]


def peak_memory_kib(cmd):
    """Maximum resident set of cmd, measured by GNU time (the child's own figure,
    not the Python process it was forked from)."""
    r = subprocess.run(["/usr/bin/time", "-f", "%M"] + cmd, capture_output=True, text=True)
    return int(r.stderr.strip().splitlines()[-1])


def compare(name, installer, zip_path, target, runs):
    tools = {
        "zipwell": [installer],
        "unzip": ["unzip", "-o", "-q", zip_path, "-d", target],
        "bsdtar": ["bsdtar", "-xf", zip_path, "-C", target],
    }
    times = {k: [] for k in tools}
    order = list(tools)
    for run in range(runs + 1):  # the first round warms the caches and is dropped
        for tool in order:
            shutil.rmtree(target, ignore_errors=True)
            os.makedirs(target)
            subprocess.run(["sync"])
            t = timed(tools[tool])
            if run > 0:
                times[tool].append(t)
        order = order[1:] + order[:1]  # alternate who goes first
    shutil.rmtree(target, ignore_errors=True)
    print("%s (zip %.1f MB)" % (name, os.path.getsize(zip_path) / 1e6))
    for tool, ts in times.items():
        print("  %-8s median %.3f s   (runs: %s)" % (
            tool, statistics.median(ts), " ".join("%.3f" % t for t in ts)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(REPO, "build", "release"))
    parser.add_argument("--work", default=None)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--no-1g", action="store_true", help="skip the 1 GB memory run")
    args = parser.parse_args()

    tool = os.path.join(args.build, "bin", "zipwell-pack")
    stub = os.path.join(args.build, "bin", "zipwell")
    for needed in (tool, stub):
        if not os.path.exists(needed):
            sys.exit("missing %s: build the release preset first" % needed)
    for needed in ("unzip", "bsdtar"):
        if shutil.which(needed) is None:
            sys.exit("missing %s (packages unzip, libarchive-tools)" % needed)

    work = args.work or tempfile.mkdtemp(prefix="zw-bench-")
    os.makedirs(work, exist_ok=True)
    target = os.path.join(work, "out")
    print("work folder:", work)
    try:
        # (a) and (b)
        for name, maker in (("(a) large payload", make_large_payload),
                            ("(b) 6,000 small files", make_small_files)):
            payload = os.path.join(work, "payload-" + maker.__name__)
            if not os.path.isdir(payload):
                maker(payload)
            installer = payload + ".run"
            zip_path = payload + ".zip"
            pack(tool, payload, installer, target)
            cut_zip(installer, zip_path)
            compare(name, installer, zip_path, target, args.runs)

        # Start-up: a tiny installer with the marker at 20000 and near 500000.
        tiny = os.path.join(work, "tiny")
        write(os.path.join(tiny, "one.txt"), b"one\n")
        padded = os.path.join(work, "stub-padded")
        with open(stub, "rb") as f:
            image = f.read()
        with open(padded, "wb") as f:
            f.write(image + b"\0" * (499900 - len(image)))
        near = os.path.join(work, "tiny-near-500000.run")
        early = os.path.join(work, "tiny-at-20000.run")
        pack(tool, tiny, near, target, stub=padded)
        pack(tool, tiny, early, target)
        samples = {"true (process start)": ["true"], "marker at 20000": [early],
                   "marker near 500000": [near]}
        wall = {k: [] for k in samples}
        cpu = {k: [] for k in samples}
        for _ in range(50):
            for k, cmd in samples.items():
                w, c = run_measured(cmd)
                wall[k].append(w)
                cpu[k].append(c)
        shutil.rmtree(target, ignore_errors=True)
        base_wall = statistics.median(wall["true (process start)"])
        base_cpu = statistics.median(cpu["true (process start)"])
        print("start-up, silent install of a one-file installer (median of 50)")
        for k in samples:
            w, c = statistics.median(wall[k]), statistics.median(cpu[k])
            print("  %-22s wall %.2f ms (%+.2f beyond process start), CPU %.2f ms (%+.2f)" % (
                k, w * 1000, (w - base_wall) * 1000, c * 1000, (c - base_cpu) * 1000))

        # Peak memory: 20 MB and 1 GB payloads.
        print("peak memory of a silent install (maximum resident set)")
        sizes = [("20 MB", 20 << 20)] + ([] if args.no_1g else [("1 GB", 1 << 30)])
        for label, size in sizes:
            payload = os.path.join(work, "payload-%d" % size)
            make_sized_payload(payload, size)
            installer = payload + ".run"
            pack(tool, payload, installer, target)
            shutil.rmtree(payload)
            shutil.rmtree(target, ignore_errors=True)
            kib = peak_memory_kib([installer])
            print("  %-6s payload: %6.1f MB" % (label, kib / 1024))
            shutil.rmtree(target, ignore_errors=True)
            os.remove(installer)
            os.remove(installer + ".ini")
    finally:
        if args.work is None:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
