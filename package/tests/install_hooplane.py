#!/usr/bin/env python3
"""End-to-end test of Hoop Lane's own installer.

Runs the silent variant into a temporary home, checks what it left (the files,
the install folder in the settings, the launcher, which must validate), then
starts the installed Hoop Lane through its launcher's command offscreen until it
has loaded its data (the start-up probe).

Usage: install_hooplane.py --installer FILE --runner ZIPWELL_TESTRUN --pack ZIPWELL_PACK
                           --mode (stub|testrun) [unittest args]
"""
import argparse
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

ARGS = None
PAYLOAD = ["Roster.dat", "Season.dat", "Standings.dat", "hoopLane", "hoopLane.png",
           "hoopLaneRegister"]


def desktop_exec(text):
    """The Exec value of a desktop entry, split as the launcher splits it."""
    for line in text.splitlines():
        if line.startswith("Exec="):
            value = line[len("Exec="):].replace("\\\\", "\\")
            return shlex.split(value)
    return None


class HoopLaneInstaller(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="hooplane-setup-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.home = os.path.join(self.root, "home")
        os.makedirs(self.home)
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY") and not k.startswith("XDG_")}
        env.update(HOME=self.home, TEMP=self.root, TMPDIR=self.root, QT_QPA_PLATFORM="offscreen",
                   XDG_RUNTIME_DIR=os.path.join(self.root, "runtime"))
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        self.env = env
        self.folder = os.path.join(self.home, ".local", "share", "hoopLane")
        self.settings = os.path.join(self.home, ".config", "Vestrel", "hoopLane.conf")
        self.launcher = os.path.join(self.home, ".local", "share", "applications",
                                     "Hoop Lane.desktop")

    def install(self):
        cmd = [ARGS.installer] if ARGS.mode == "stub" else [ARGS.runner, ARGS.installer]
        return subprocess.run(cmd, capture_output=True, text=True, env=self.env, cwd=self.root,
                              timeout=120)

    def test_installs_registers_and_starts(self):
        # Settings the user already has stay as they are.
        os.makedirs(os.path.dirname(self.settings))
        with open(self.settings, "w") as f:
            f.write("[General]\nTeam=7\nIndex=3\nOffSet=1\n")

        r = self.install()
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)  # ExitStatus=1: finished
        self.assertEqual(sorted(os.listdir(self.folder)), PAYLOAD)
        self.assertTrue(os.access(os.path.join(self.folder, "hoopLane"), os.X_OK))

        with open(self.settings) as f:
            settings = f.read()
        self.assertIn(f"Install={self.folder}\n", settings)
        for kept in ("Team=7", "Index=3", "OffSet=1"):
            self.assertIn(kept, settings)

        with open(self.launcher) as f:
            entry = f.read()
        self.assertIn("Type=Application\nName=Hoop Lane\n", entry)
        self.assertIn(f"Icon={self.folder}/hoopLane.png\n", entry)
        validate = shutil.which("desktop-file-validate")
        if validate:
            v = subprocess.run([validate, self.launcher], capture_output=True, text=True)
            self.assertEqual(v.returncode, 0, v.stdout + v.stderr)
            self.assertEqual(v.stdout.strip(), "", v.stdout)
        elif os.environ.get("HOOPLANE_REQUIRE_VALIDATOR"):
            self.fail("desktop-file-validate is not installed")

        # The launcher's command starts the installed program, which loads the
        # installed data.
        command = desktop_exec(entry)
        self.assertEqual(command, [os.path.join(self.folder, "hoopLane")])
        probe = subprocess.run(command, capture_output=True, text=True, timeout=120,
                               env=dict(self.env, HOOPLANE_STARTUP_PROBE="1"),
                               cwd=self.folder)
        self.assertEqual(probe.returncode, 0, probe.stdout + probe.stderr)
        self.assertRegex(probe.stdout, r"(?m)^shown \d+$")
        self.assertRegex(probe.stdout, r"(?m)^ready \d+$")

    def test_installing_again_replaces_the_files_and_keeps_the_settings(self):
        self.assertEqual(self.install().returncode, 0)
        with open(os.path.join(self.folder, "Standings.dat"), "a") as f:
            f.write("left over\n")
        r = self.install()
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(os.path.join(self.folder, "Standings.dat")) as f:
            self.assertNotIn("left over", f.read())
        with open(self.settings) as f:
            self.assertEqual(f.read().count("Install="), 1)

    def test_listing_tells_where_it_goes(self):
        r = subprocess.run([ARGS.pack, "--list", ARGS.installer], capture_output=True, text=True,
                           env=self.env)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("Name=Hoop Lane\n", r.stdout)
        self.assertIn("NoGUI=1\n", r.stdout)
        self.assertIn(f"; extraction folder: {self.folder}\n", r.stdout)
        self.assertIn(f"; program: {self.folder}/hoopLaneRegister\n", r.stdout)
        self.assertIn(f"; shortcut 0: {self.launcher} -> {self.folder}/hoopLane\n", r.stdout)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--installer", required=True)
    parser.add_argument("--runner", required=True)
    parser.add_argument("--pack", required=True)
    parser.add_argument("--mode", choices=("stub", "testrun"), required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
