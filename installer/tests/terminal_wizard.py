#!/usr/bin/env python3
"""The text-mode wizard through a pseudo-terminal: installers made by zipwell-pack
with NoGUI=0, run without a display on a terminal, answered as a person would.

Usage: terminal_wizard.py --pack PACK --runner RUNNER --mode (stub|testrun) [unittest args]
"""
import argparse
import fcntl
import os
import pty
import select
import signal
import struct
import subprocess
import sys
import termios
import time
import unittest

from end_to_end import Sandbox

PACK = RUNNER = MODE = None
EXIT_SETUP = "Are you sure you want to exit setup? [y/N] "
LICENSE = "I accept the terms in the license agreement [y/N] "
MORE = "-- More: Enter for the next page, q to go to the question -- "
CREATE = "The target directory doesn't exist. Create it? [Y/n] "


class Terminal:
    """The installer on the far side of a pseudo-terminal of 80 x 24."""

    def __init__(self, command, env, cwd):
        pid, fd = pty.fork()
        if pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
            os.chdir(cwd)
            os.execve(command[0], command, env)
        self.pid, self.fd = pid, fd
        self.output = ""
        self.seen = 0  # what expect() has consumed
        self.status = None

    def read(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.fd, 4096)
        except OSError:  # the installer has ended
            return None
        if not data:
            return None
        self.output += data.decode("utf-8", "replace")
        return True

    def expect(self, text, timeout=30):
        """Waits for text after what was expected before; returns what came before it."""
        end = time.time() + timeout
        while True:
            at = self.output.find(text, self.seen)
            if at >= 0:
                before = self.output[self.seen:at]
                self.seen = at + len(text)
                return before
            if time.time() > end or self.read(0.2) is None:
                raise AssertionError(f"no {text!r} in:\n{self.output[self.seen:]}")

    def answer(self, line):
        os.write(self.fd, line.encode() + b"\n")

    def interrupt(self):
        os.write(self.fd, b"\x03")

    def wait(self, timeout=60):
        """Reads to the end; returns the exit code."""
        end = time.time() + timeout
        while time.time() < end and self.read(0.2) is not None:
            pass
        _, status = os.waitpid(self.pid, 0)
        os.close(self.fd)
        return os.waitstatus_to_exitcode(status)

    def kill(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass


class TextWizard(unittest.TestCase):
    def setUp(self):
        self.box = Sandbox()
        self.addCleanup(self.box.close)
        self.payload = self.box.path("payload")
        os.makedirs(os.path.join(self.payload, "docs"))
        with open(os.path.join(self.payload, "docs", "readme.txt"), "w") as f:
            f.write("read me\n")
        with open(os.path.join(self.payload, "top.txt"), "w") as f:
            f.write("top\n")
        self.target = os.path.join(self.box.temp, "out")

    def start(self, **keys):
        ini = self.box.path("setup.ini")
        keys.setdefault("Name", "Test Package")
        keys.setdefault("DefaultPath", "$temp$/out")
        with open(ini, "w") as f:
            f.write("[ZW]\n" + "".join(f"{k}={v}\n" for k, v in keys.items()))
        installer = self.box.path("setup.run")
        cmd = [PACK, "--config", ini, "--dir", self.payload, "-o", installer]
        if MODE == "testrun":
            stub = self.box.path("stub")
            with open(stub, "wb") as f:
                f.write(b"\x7fELF stand-in stub\n" * 100)
            cmd += ["--stub", stub]
        r = subprocess.run(cmd, capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stderr)
        command = [installer] if MODE == "stub" else [RUNNER, installer]
        terminal = Terminal(command, self.box.env, self.box.root)
        self.addCleanup(terminal.kill)
        return terminal

    def through_license(self, t):
        t.expect("Continue? [Y/n] ")
        t.answer("")
        t.expect(MORE)
        t.answer("q")
        t.expect(LICENSE)

    def assert_extracted(self):
        with open(os.path.join(self.target, "docs", "readme.txt")) as f:
            self.assertEqual(f.read(), "read me\n")

    def test_accepted_license_and_missing_folder_created_after_yes(self):
        t = self.start(Version="2.1", Intro="First\\nSecond", URL="mailto:me@example.com?s=x")
        welcome = t.expect("Continue? [Y/n] ")
        for text in ("Test Package  2.1", "First \nSecond", "me@example.com\n"):
            self.assertIn(text, welcome.replace("\r\n", "\n"))
        self.assertNotIn("?s=x", welcome)
        t.answer("")
        # The licence page by page: the name on its second line, then "q".
        page = t.expect(MORE)
        self.assertIn("END-USER LICENSE AGREEMENT FOR\r\nTest Package\r\n" + "_" * 64, page)
        t.answer("")
        t.expect(MORE)
        t.answer("q")
        t.expect(LICENSE)
        t.answer("y")
        t.expect(f"Folder [{self.target}]: ")
        t.answer("")
        t.expect(CREATE)
        t.answer("y")
        progress = t.expect("The files were extracted to " + self.target + "/")
        self.assertIn("Extracting docs/readme.txt ...", progress)
        self.assertIn("[####################] 100%", progress)
        self.assertEqual(t.wait(), 1)
        self.assert_extracted()

    def test_declined_license_then_exit(self):
        t = self.start()
        self.through_license(t)
        t.answer("")  # the default is No
        t.expect("accept the license agreement.\r\n" + EXIT_SETUP)
        t.answer("n")
        t.expect(LICENSE)  # asked again
        t.answer("n")
        t.expect(EXIT_SETUP)
        t.answer("y")
        self.assertEqual(t.wait(), 1)
        self.assertFalse(os.path.exists(self.target))

    def test_existing_default_folder_and_refused_creation(self):
        t = self.start()
        self.through_license(t)
        t.answer("y")
        t.expect("Folder [")
        missing = os.path.join(self.box.temp, "not", "here")
        t.answer(missing)
        t.expect(CREATE)
        t.answer("n")  # the question comes again
        t.expect(f"Folder [{self.target}]: ")
        os.makedirs(self.target)
        t.answer("")  # an existing folder: nothing asked
        self.assertNotIn("Create it?", t.expect("The files were extracted to"))
        self.assertEqual(t.wait(), 1)
        self.assertFalse(os.path.exists(missing))
        self.assert_extracted()

    def test_ctrl_c_asks_to_exit(self):
        t = self.start()
        t.expect("Continue? [Y/n] ")
        t.interrupt()
        t.expect(EXIT_SETUP)
        t.answer("n")
        t.expect("Continue? [Y/n] ")  # the same question again
        t.interrupt()
        t.expect(EXIT_SETUP)
        t.answer("y")
        self.assertEqual(t.wait(), 1)
        self.assertFalse(os.path.exists(self.target))

    def test_auto_extract_asks_nothing_more(self):
        t = self.start(AutoExtract=1)
        t.expect("Extract the files now? [Y/n] ")
        t.answer("")
        rest = t.expect("The files were extracted to " + self.target + "/")
        self.assertNotIn("license", rest)
        self.assertNotIn("Folder [", rest)
        self.assertEqual(t.wait(), 1)
        self.assert_extracted()

    def test_closed_input_ends_the_installer(self):
        t = self.start()
        t.expect("Continue? [Y/n] ")
        os.write(t.fd, b"\x04")  # Ctrl-D at the start of a line
        self.assertEqual(t.wait(), 1)
        self.assertFalse(os.path.exists(self.target))

    def test_exit_status_tells_a_cancel_from_a_finished_install(self):
        t = self.start(ExitStatus=1)
        t.expect("Continue? [Y/n] ")
        t.interrupt()
        t.expect(EXIT_SETUP)
        t.answer("y")
        self.assertEqual(t.wait(), 2)  # cancelled
        t = self.start(ExitStatus=1, AutoExtract=1)
        t.expect("Extract the files now? [Y/n] ")
        t.answer("")
        t.expect("The files were extracted to")
        self.assertEqual(t.wait(), 0)  # finished
        self.assert_extracted()


def main():
    global PACK, RUNNER, MODE
    parser = argparse.ArgumentParser()
    parser.add_argument("--pack", required=True)
    parser.add_argument("--runner", required=True)
    parser.add_argument("--mode", choices=("stub", "testrun"), required=True)
    args, rest = parser.parse_known_args()
    PACK, RUNNER, MODE = args.pack, args.runner, args.mode
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
