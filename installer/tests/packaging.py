#!/usr/bin/env python3
"""End-to-end tests of what package makers use: --set, reproducible output,
warnings and --strict, --list with expanded paths, and the ExitStatus key.

Usage: packaging.py --pack PACK --runner RUNNER --mode (stub|testrun) [unittest args]
"""
import os
import shutil
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import end_to_end as e2e  # noqa: E402  (the sandbox and the installer helpers)


def pack_cmd(ini, folder, out, stub, *extra):
    cmd = [e2e.PACK, "--config", ini, "--dir", folder, "-o", out]
    if stub:
        cmd += ["--stub", stub]
    return cmd + list(extra)


class Packaging(e2e.Case):
    def make_payload(self, root, order, mtime):
        """A payload with a program, a folder and data, created in the given order."""
        files = {"bin/tool": b"#!/bin/sh\nexit 0\n", "data/a.txt": b"a\n", "data/b.txt": b"b\n",
                 "readme.txt": b"hello\n"}
        os.makedirs(root)
        for name in order:
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(files[name])
            os.chmod(path, 0o755 if name.startswith("bin/") else 0o644)
        for dirpath, dirnames, filenames in os.walk(root):
            for n in dirnames + filenames:
                os.utime(os.path.join(dirpath, n), (mtime, mtime))
        return root

    def packed(self, ini, folder, out, *extra, env=None, expect=0):
        r = subprocess.run(pack_cmd(ini, folder, out, self.stub, *extra), capture_output=True,
                           text=True, env=env or self.box.env)
        self.assertEqual(r.returncode, expect, r.stderr)
        return r

    def test_same_payload_gives_the_same_bytes(self):
        now = time.time()
        a = self.make_payload(self.box.path("a"), ["readme.txt", "data/b.txt", "data/a.txt",
                                                   "bin/tool"], now - 3600)
        b = self.make_payload(self.box.path("b"), ["bin/tool", "data/a.txt", "data/b.txt",
                                                   "readme.txt"], now)
        if os.geteuid() == 0:  # owners leave no trace either
            for dirpath, dirnames, filenames in os.walk(b):
                for n in dirnames + filenames:
                    os.chown(os.path.join(dirpath, n), 12345, 12345)
        ini = self.write_ini(NoGUI=1, Name="Repro")
        env = dict(self.box.env, SOURCE_DATE_EPOCH=str(int(now - 7200)))
        self.packed(ini, a, self.box.path("one.run"), env=env)
        time.sleep(1.1)
        self.packed(ini, b, self.box.path("two.run"), env=dict(env, TZ="UTC"))
        with open(self.box.path("one.run"), "rb") as f1, open(self.box.path("two.run"), "rb") as f2:
            self.assertEqual(f1.read(), f2.read())
        # Times after the epoch are capped at it; earlier ones are kept.
        older = self.make_payload(self.box.path("c"), ["readme.txt", "data/a.txt", "data/b.txt",
                                                       "bin/tool"], now - 3 * 86400)
        self.packed(ini, older, self.box.path("three.run"), env=env)
        with open(self.box.path("three.run"), "rb") as f3, open(self.box.path("one.run"), "rb") as f1:
            self.assertNotEqual(f3.read(), f1.read())
        r = self.packed(ini, a, self.box.path("bad.run"),
                        env=dict(env, SOURCE_DATE_EPOCH="yesterday"), expect=2)
        self.assertIn("SOURCE_DATE_EPOCH", r.stderr)

    def test_set_makes_the_silent_variant_of_one_configuration(self):
        folder = self.make_payload(self.box.path("p"), ["readme.txt", "data/a.txt", "data/b.txt",
                                                        "bin/tool"], time.time())
        ini = self.box.path("setup.ini")
        with open(ini, "w") as f:
            f.write("[ZW]\nName=Tool\nNoGUI=0\nDefaultPath=$temp$\\tool\n[Notes]\nNoGUI=5\n")
        window = self.box.path("window.run")
        silent = self.box.path("silent.run")
        self.packed(ini, folder, window)
        self.packed(ini, folder, silent, "--set", "NoGUI=1", "--set", "ExitStatus=1",
                    "--set", "version=2.0")
        listing = subprocess.run([e2e.PACK, "--list", silent], capture_output=True, text=True,
                                 env=self.box.env).stdout
        self.assertIn("NoGUI=1\n", listing)
        self.assertIn("Version=2.0\n", listing)
        self.assertIn("Name=Tool\n", listing)
        self.assertIn("NoGUI=0\n", subprocess.run([e2e.PACK, "--list", window],
                                                  capture_output=True, text=True,
                                                  env=self.box.env).stdout)
        r = self.run_installer(silent)
        self.assertEqual(r.returncode, 0, r.stderr)  # ExitStatus=1: finished
        with open(os.path.join(self.box.temp, "tool", "readme.txt"), "rb") as f:
            self.assertEqual(f.read(), b"hello\n")
        for bad in (["--set"], ["--set", "NoGUI"], ["--set", "ZipSize=1"]):
            r = subprocess.run(pack_cmd(ini, folder, self.box.path("x.run"), self.stub, *bad),
                               capture_output=True, text=True, env=self.box.env)
            self.assertEqual(r.returncode, 2, bad)
            self.assertIn("usage:", r.stderr)

    def test_warnings_and_strict(self):
        folder = self.make_payload(self.box.path("p"), ["readme.txt", "data/a.txt", "data/b.txt",
                                                        "bin/tool"], time.time())
        ini = self.box.path("setup.ini")
        with open(ini, "w") as f:
            f.write("[ZW]\nNoGUI=true\nOpenFolder=yes\nDefaultPath=$HOME/tool\n"
                    "Exec=$targetdir$\\bin\\tools\nShortcut0=$desktop$\\Tool.lnk|x\n"
                    "Shortcut2=$desktop$\\Other.lnk|$targetdir$\\readme.txt|\n")
        out = self.box.path("warned.run")
        r = self.packed(ini, folder, out)
        self.assertTrue(os.path.exists(out))
        warnings = [line for line in r.stderr.splitlines() if "warning:" in line]
        self.assertEqual(len(warnings), 6, r.stderr)
        for piece in ('NoGUI="true" is not a number', 'OpenFolder="yes" counts as off',
                      'DefaultPath "$HOME/tool": the "$" starts no variable',
                      'names "bin/tools", which is not a file of the payload',
                      "Shortcut0=", "Shortcut2 is never read"):
            self.assertIn(piece, r.stderr)
        strict = self.box.path("strict.run")
        r = self.packed(ini, folder, strict, "--strict", expect=2)
        self.assertFalse(os.path.exists(strict))
        self.assertIn("--strict: no installer written (6 warnings)", r.stderr)
        # A clean configuration passes --strict silently.
        clean = self.write_ini(NoGUI=1, DefaultPath="$home$\\tool", Exec="$targetdir$\\bin\\tool")
        r = self.packed(clean, folder, strict, "--strict")
        self.assertEqual(r.stderr, "")

    def test_list_shows_where_files_go(self):
        folder = self.make_payload(self.box.path("p"), ["readme.txt", "data/a.txt", "data/b.txt",
                                                        "bin/tool"], time.time())
        ini = self.write_ini(DefaultPath="$home$\\.local\\share\\tool",
                             Exec="$targetdir$\\bin\\tool",
                             Shortcut0="$startmenu$\\Tool.lnk|$targetdir$\\bin\\tool|")
        out = self.box.path("tool.run")
        self.packed(ini, folder, out)
        r = subprocess.run([e2e.PACK, "--list", out], capture_output=True, text=True,
                           env=self.box.env)
        self.assertEqual(r.returncode, 0, r.stderr)
        home = self.box.home
        self.assertIn("DefaultPath=$home$\\.local\\share\\tool\n"
                      f"; extraction folder: {home}/.local/share/tool\n", r.stdout)
        self.assertIn(f"; program: {home}/.local/share/tool/bin/tool\n", r.stdout)
        self.assertIn(f"; shortcut 0: {home}/.local/share/applications/Tool.desktop -> "
                      f"{home}/.local/share/tool/bin/tool\n", r.stdout)
        self.assertIn("ExitStatus=0\n; exit code: 1 on every path\n", r.stdout)

    def test_the_example_in_the_repository(self):
        example = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "example")
        out = self.box.path("mytool-setup.run")
        r = self.packed(os.path.join(example, "setup.ini"), os.path.join(example, "payload"), out,
                        "--strict")
        self.assertEqual(r.stderr, "")
        r = self.run_installer(out)
        self.assertEqual(r.returncode, 0, r.stderr)
        folder = os.path.join(self.box.home, ".local", "opt", "mytool")
        with open(os.path.join(folder, "bin", "setup.log")) as f:
            self.assertEqual(f.read(), "setup.sh ran with 2 arguments:\n  [--quiet]\n"
                                       "  [My Settings.ini]\n")
        launcher = os.path.join(self.box.home, ".local", "share", "applications", "My Tool.desktop")
        with open(launcher) as f:
            self.assertIn(f'Exec="{folder}/bin/mytool"\n', f.read())


def main():
    import argparse
    parser = argparse.ArgumentParser()
    parser.add_argument("--pack", required=True)
    parser.add_argument("--runner", required=True)
    parser.add_argument("--mode", choices=("stub", "testrun"), required=True)
    args, rest = parser.parse_known_args()
    e2e.PACK, e2e.RUNNER, e2e.MODE = args.pack, args.runner, args.mode
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
