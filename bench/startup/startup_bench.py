#!/usr/bin/env python3
"""Start-up benchmark of Hoop Lane.

Starts the real program offscreen on the bundled data several times and
reports the median time from process start to the window's first paint
("shown") and to the end of the last loading stage ("ready").
Goal: shown within 150 ms, ready within 400 ms.

    bench/startup/startup_bench.py [--bin build/release/bin] [--runs 5]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def one_run(binary: Path, env: dict) -> tuple[float, float]:
    start = time.monotonic_ns()
    proc = subprocess.run([str(binary)], env=env, capture_output=True, text=True, timeout=60)
    stamps = {}
    for line in proc.stdout.splitlines():
        parts = line.split()
        if len(parts) == 2 and parts[0] in ("shown", "ready"):
            stamps[parts[0]] = int(parts[1])
    if "shown" not in stamps or "ready" not in stamps:
        sys.exit(f"hoopLane did not report its start-up:\n{proc.stdout}\n{proc.stderr}")
    return (stamps["shown"] - start) / 1e6, (stamps["ready"] - start) / 1e6


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=str(ROOT / "build/release/bin"), help="folder holding hoopLane")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--data", default=str(ROOT / "handheld/resources/data"), help="folder of the data files")
    args = parser.parse_args()

    binary = Path(args.bin) / "hoopLane"
    register = Path(args.bin) / "hoopLaneRegister"
    if not binary.exists() or not register.exists():
        sys.exit(f"build hoopLane and hoopLaneRegister first (looked in {args.bin})")

    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ)
        env.update(XDG_CONFIG_HOME=os.path.join(home, "config"), QT_QPA_PLATFORM="offscreen",
                   XDG_RUNTIME_DIR=home, HOOPLANE_STARTUP_PROBE="1")
        subprocess.run([str(register), os.path.abspath(args.data)], env=env, check=True, capture_output=True)
        one_run(binary, env)  # warm the file cache
        shown, ready = zip(*(one_run(binary, env) for _ in range(args.runs)))

    print(f"hoopLane start-up, median of {args.runs} runs (offscreen, bundled data)")
    print(f"  window shown: {statistics.median(shown):7.1f} ms   (goal 150 ms; runs {', '.join(f'{v:.0f}' for v in shown)})")
    print(f"  ready:        {statistics.median(ready):7.1f} ms   (goal 400 ms; runs {', '.join(f'{v:.0f}' for v in ready)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
