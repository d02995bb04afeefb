#!/usr/bin/env python3
"""End-to-end tests of zipwell: real installers made by zipwell-pack, run silently.

Usage: end_to_end.py --pack PACK --runner RUNNER --mode (stub|testrun) [unittest args]

In "stub" mode the installers are made on the real zipwell stub and run as they
are; in "testrun" mode (sanitizer builds, whose stub is too large) they are made
on a small stand-in stub and run through `zipwell-testrun INSTALLER`.
"""
import argparse
import os
import random
import shutil
import stat
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

PACK = RUNNER = MODE = None

EXTRACT_FAILED = "Could not extract the current file."
OPEN_FAILED = "Could not read SFX info. It's likely corrupt."
ENTRY_FAILED = "Could not get file info. This archive is likely corrupted."
# A fixed zone with summer time, so that local-time conversions are exercised
# without depending on the machine's zone.
TZ = "CET-1CEST,M3.5.0,M10.5.0/3"


class Sandbox:
    """A temporary folder that stands in for the user's home and temporary folders."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="zw-e2e-")
        self.home = os.path.join(self.root, "home")
        self.temp = os.path.join(self.root, "temp")
        # PATH holds only this folder, with a fake xdg-open that records its
        # arguments (one a line, then "END") in $ZW_OPENED.
        self.bin = os.path.join(self.root, "bin")
        self.opened = os.path.join(self.root, "opened.txt")
        for d in (self.home, self.temp, self.bin):
            os.makedirs(d)
        opener = os.path.join(self.bin, "xdg-open")
        with open(opener, "w") as f:
            f.write('#!/bin/sh\nprintf \'%s\\n\' "$@" END > "$ZW_OPENED"\n')
        os.chmod(opener, 0o755)
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY") and not k.startswith("XDG_")}
        env.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_RUNTIME_DIR": os.path.join(self.root, "runtime"),
            "TEMP": self.temp,
            "TMPDIR": self.temp,
            "TZ": TZ,
            "QT_QPA_PLATFORM": "offscreen",
            "PATH": self.bin,
            "ZW_OPENED": self.opened,
        })
        self.env = env

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def close(self):
        shutil.rmtree(self.root, ignore_errors=True)


class Case(unittest.TestCase):
    def setUp(self):
        self.box = Sandbox()
        self.addCleanup(self.box.close)
        self.stub = None
        if MODE == "testrun":
            # Stand-in image: the installer file's own image plays no part there.
            self.stub = self.box.path("stub")
            with open(self.stub, "wb") as f:
                f.write(b"\x7fELF stand-in stub\n" * 100)

    # -- helpers ---------------------------------------------------------------
    def write_ini(self, **keys):
        path = self.box.path("setup.ini")
        with open(path, "w", encoding="utf-8") as f:
            f.write("[ZW]\n")
            for k, v in keys.items():
                f.write(f"{k}={v}\n")
        return path

    def pack(self, ini, *, folder=None, zip_path=None, out=None, stub=None, expect=0):
        out = out or self.box.path("installer.bin")
        cmd = [PACK, "--config", ini]
        cmd += ["--dir", folder] if folder else ["--zip", zip_path]
        cmd += ["-o", out]
        stub = stub or self.stub
        if stub:
            cmd += ["--stub", stub]
        r = subprocess.run(cmd, capture_output=True, text=True, env=self.box.env)
        self.assertEqual(r.returncode, expect, r.stderr)
        return out, r

    def run_installer(self, installer):
        cmd = [installer] if MODE == "stub" else [RUNNER, installer]
        r = subprocess.run(cmd, capture_output=True, text=True, env=self.box.env,
                           cwd=self.box.root, timeout=120)
        return r

    def expect_failure(self, installer, *texts):
        r = self.run_installer(installer)
        self.assertEqual(r.returncode, 1, r.stderr)
        self.assertIn("Zipwell Error", r.stderr)
        self.assertIn("An error prevents this program from continuing:", r.stderr)
        for t in texts:
            self.assertIn(t, r.stderr)
        return r

    def zip_installer(self, entries, out_dir, **keys):
        """An installer whose archive Python's zipfile writes from (ZipInfo, bytes) pairs."""
        zpath = self.box.path("payload.zip")
        with zipfile.ZipFile(zpath, "w") as z:
            for info, data in entries:
                z.writestr(info, data)
        ini = self.write_ini(NoGUI=1, DefaultPath=out_dir, **keys)
        installer, _ = self.pack(ini, zip_path=zpath)
        return installer

    @staticmethod
    def archive_region(data):
        start = data.index(b"[ZW]", 20000)
        return data.index(b"PK\x03\x04", start + 4)

    def patch(self, installer, old, new, count=None):
        """Replaces old by new (same length) in the installer's archive."""
        self.assertEqual(len(old), len(new))
        with open(installer, "rb") as f:
            data = bytearray(f.read())
        at = self.archive_region(data)
        head, tail = bytes(data[:at]), bytes(data[at:])
        found = tail.count(old)
        self.assertGreater(found, 0)
        tail = tail.replace(old, new) if count is None else tail.replace(old, new, count)
        with open(installer, "wb") as f:
            f.write(head + tail)


def make_tree(root, large=False):
    """A source folder with the kinds of entries an installer carries. large adds
    files of a few megabytes and 400 small ones, so that the archive passes 1 MiB
    and the installer decodes whole members on its second thread."""
    rnd = random.Random(42)
    files = {
        "readme.txt": b"Read me first.\n",
        "empty.dat": b"",
        "docs/manual.txt": b"".join(b"line %d of the manual\n" % i for i in range(20000)),
        "docs/deep/er/note.md": "Notiz \u00fcber \u00c4nderungen\n".encode(),
        "bin/start.sh": b"#!/bin/sh\necho started\n",
        "bin/tool": bytes(rnd.getrandbits(8) for _ in range(200000)),
        "data/with space.bin": bytes(rnd.getrandbits(8) for _ in range(70000)),
        "data/\u00fcnicode-\u00e9.txt": b"accents\n",
    }
    if large:
        # Above 2 MiB, decoded members live in mapped buffers that are reused.
        files["data/large.bin"] = rnd.randbytes(2500000)
        files["data/large2.bin"] = rnd.randbytes(2200000)
        files["data/large3.txt"] = b"".join(b"row %d of a large text\n" % i for i in range(120000))
        for i in range(400):
            files["many/d%d/f%03d.txt" % (i % 9, i)] = b"small file %d\n" % i * (1 + i % 50)
    for rel, content in files.items():
        p = os.path.join(root, rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "wb") as f:
            f.write(content)
    os.makedirs(os.path.join(root, "empty-folder"))
    os.chmod(os.path.join(root, "bin/start.sh"), 0o755)
    os.chmod(os.path.join(root, "bin/tool"), 0o750)
    os.chmod(os.path.join(root, "readme.txt"), 0o600)
    # Modification times: old, recent, odd seconds, summer and winter.
    stamps = [
        (1999, 12, 31, 23, 59, 59), (2005, 7, 1, 12, 0, 1), (2021, 1, 15, 8, 30, 0),
        (2024, 2, 29, 6, 7, 8), (1985, 6, 1, 0, 0, 0), (2010, 10, 10, 10, 10, 10),
        (2019, 3, 3, 3, 3, 3), (2030, 11, 30, 22, 22, 22),
    ]
    for (rel, _), st in zip(sorted(files.items()), stamps):
        t = time.mktime(st + (0, 0, -1))
        os.utime(os.path.join(root, rel), (t, t))
    return files


def tree_listing(root):
    out = {}
    for dirpath, dirnames, filenames in os.walk(root):
        for d in dirnames:
            rel = os.path.relpath(os.path.join(dirpath, d), root)
            out[rel + "/"] = None
        for name in filenames:
            p = os.path.join(dirpath, name)
            st = os.lstat(p)
            with open(p, "rb") as f:
                out[os.path.relpath(p, root)] = (f.read(), st.st_mode, int(st.st_mtime))
    return out


class RoundTrip(Case):
    def test_silent_run_reproduces_the_folder(self):
        self.check_round_trip(large=False)

    def test_large_installer_reproduces_the_folder(self):
        self.check_round_trip(large=True)

    def check_round_trip(self, large):
        os.environ["TZ"] = TZ
        time.tzset()
        src = self.box.path("src")
        os.makedirs(src)
        make_tree(src, large)
        out = self.box.path("target", "sub folder")
        ini = self.write_ini(Name="Round Trip", NoGUI=1, DefaultPath=out)
        installer, _ = self.pack(ini, folder=src)
        self.assertTrue(os.access(installer, os.X_OK))

        for attempt in ("fresh", "over the existing files"):
            r = self.run_installer(installer)
            self.assertEqual(r.returncode, 1, r.stderr)
            self.assertEqual(r.stderr, "", attempt)
            want, got = tree_listing(src), tree_listing(out)
            self.assertEqual(sorted(want), sorted(got), attempt)
            for rel, w in want.items():
                if w is None:
                    continue
                g = got[rel]
                self.assertEqual(g[0], w[0], rel)
                self.assertEqual(stat.S_IMODE(g[1]), stat.S_IMODE(w[1]), rel)
                self.assertEqual(g[2], w[2] - w[2] % 2, rel)  # MS-DOS times have 2 s steps

    def test_backslashes_missing_folders_and_bad_dates(self):
        out = self.box.path("out")
        when = (2015, 5, 6, 7, 8, 10)
        entries = [
            (zipfile.ZipInfo("docs\\readme.txt", when), b"backslash\n"),
            (zipfile.ZipInfo("a/b/c.txt", when), b"no folder entries\n"),
            (zipfile.ZipInfo("empty\\", when), b""),
            (zipfile.ZipInfo("undated.txt", (1980, 0, 0, 0, 0, 0)), b"date 0\n"),
        ]
        installer = self.zip_installer(entries, out)
        before = time.time()
        r = self.run_installer(installer)
        self.assertEqual((r.returncode, r.stderr), (1, ""))
        with open(os.path.join(out, "docs", "readme.txt"), "rb") as f:
            self.assertEqual(f.read(), b"backslash\n")
        with open(os.path.join(out, "a", "b", "c.txt"), "rb") as f:
            self.assertEqual(f.read(), b"no folder entries\n")
        self.assertTrue(os.path.isdir(os.path.join(out, "empty")))
        # An MS-DOS date of 0 does not convert: the file keeps the time it was written.
        self.assertGreaterEqual(os.path.getmtime(os.path.join(out, "undated.txt")), before - 2)

    def test_list_and_test_read_the_installer(self):
        src = self.box.path("src")
        os.makedirs(os.path.join(src, "docs"))
        with open(os.path.join(src, "docs", "readme.txt"), "w") as f:
            f.write("hello\n")
        ini = self.box.path("setup.ini")
        with open(ini, "w") as f:
            f.write("; comment\r\n[ZW]\r\nZipSize=99\r\nIntro=Hello\\nworld\r\nShortcut0=a\r\n"
                    "Shortcut2=c\r\n[Other]\r\nName=not this one\r\n")
        installer, _ = self.pack(ini, folder=src)
        r = subprocess.run([PACK, "--list", installer], capture_output=True, text=True,
                           env=self.box.env)
        self.assertEqual(r.returncode, 0, r.stderr)
        size = os.path.getsize(installer) - self.archive_region(open(installer, "rb").read())
        self.assertIn(f"ZipSize={size}\n", r.stdout)
        self.assertIn("Name=Unnamed Archive\n", r.stdout)
        self.assertIn("Intro=Hello \\nworld\n", r.stdout)
        self.assertIn("Shortcut0=a\n", r.stdout)
        self.assertNotIn("Shortcut2", r.stdout)
        self.assertRegex(r.stdout, r"\n +0  stored +\S+ \S+  docs/\n")
        self.assertRegex(r.stdout, r"\n +6  deflated +\S+ \S+  docs/readme.txt\n")
        r = subprocess.run([PACK, "--test", installer], capture_output=True, text=True,
                           env=self.box.env)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertIn("2 entries tested, 0 faults", r.stdout)

        # A wrong CRC-32 is a fault for --test.
        crc = zipfile_crc(b"hello\n")
        self.patch(installer, crc, bytes([crc[0] ^ 1]) + crc[1:])
        r = subprocess.run([PACK, "--test", installer], capture_output=True, text=True,
                           env=self.box.env)
        self.assertEqual(r.returncode, 1, r.stdout)
        self.assertIn("FAULT  docs/readme.txt: CRC-32 mismatch", r.stdout)


def zipfile_crc(data):
    import zlib
    return zlib.crc32(data).to_bytes(4, "little")


class Failures(Case):
    """The failures of the extraction each give their text and exit code 1."""

    def setUp(self):
        super().setUp()
        self.out = self.box.path("out")
        text = b"".join(b"row %d\n" % i for i in range(4000))
        self.text = text
        first = zipfile.ZipInfo("first.txt", (2020, 1, 2, 3, 4, 6))
        first.compress_type = zipfile.ZIP_DEFLATED
        second = zipfile.ZipInfo("second.txt", (2020, 1, 2, 3, 4, 6))
        second.compress_type = zipfile.ZIP_STORED
        self.installer = self.zip_installer([(first, text), (second, b"stored data\n")],
                                            self.out)

    def test_intact_installer_succeeds(self):
        r = self.run_installer(self.installer)
        self.assertEqual((r.returncode, r.stderr), (1, ""))
        with open(os.path.join(self.out, "first.txt"), "rb") as f:
            self.assertEqual(f.read(), self.text)

    def test_truncated_installer_never_ends_quietly(self):
        # An interrupted download: every cut either leaves a whole tree or stops
        # with the installer's error; it never ends quietly with files missing.
        with open(self.installer, "rb") as f:
            data = f.read()
        cut_installer = self.box.path("cut.bin")
        for cut in range(1, 41):
            with self.subTest(cut=cut):
                shutil.rmtree(self.out, ignore_errors=True)
                with open(cut_installer, "wb") as f:
                    f.write(data[:-cut])
                os.chmod(cut_installer, 0o755)
                r = self.run_installer(cut_installer)
                self.assertEqual(r.returncode, 1, r.stderr)
                if r.stderr:
                    self.assertIn("Zipwell Error: An error prevents this program from continuing:",
                                  r.stderr)
                    self.assertTrue(OPEN_FAILED in r.stderr or ENTRY_FAILED in r.stderr,
                                    r.stderr)
                    continue
                with open(os.path.join(self.out, "first.txt"), "rb") as f:
                    self.assertEqual(f.read(), self.text)
                with open(os.path.join(self.out, "second.txt"), "rb") as f:
                    self.assertEqual(f.read(), b"stored data\n")
                self.assertEqual(sorted(os.listdir(self.out)), ["first.txt", "second.txt"])

    def test_zip_size_too_small(self):
        with open(self.installer, "rb") as f:
            data = f.read()
        at = data.index(b"ZipSize=") + 8
        end = data.index(b"\n", at)
        data = data[:at] + b"0" * (end - at) + data[end:]
        with open(self.installer, "wb") as f:
            f.write(data)
        self.expect_failure(self.installer, OPEN_FAILED)
        self.assertFalse(os.path.exists(os.path.join(self.out, "first.txt")))

    def modify(self, change):
        """Lets change(data, archive_start) edit the installer's bytes in place."""
        with open(self.installer, "rb") as f:
            data = bytearray(f.read())
        change(data, self.archive_region(data))
        with open(self.installer, "wb") as f:
            f.write(data)

    def test_damaged_central_directory_record(self):
        def change(data, at):
            second = data.index(b"PK\x01\x02", data.index(b"PK\x01\x02", at) + 4)
            data[second + 3] = 9
        self.modify(change)
        self.expect_failure(self.installer, ENTRY_FAILED)
        self.assertTrue(os.path.exists(os.path.join(self.out, "first.txt")))

    def test_local_header_disagrees(self):
        def change(data, at):
            header = data.index(b"second.txt", at) - 30
            data[header + 8] = 12  # the local header claims method 12
        self.modify(change)
        self.expect_failure(self.installer, ENTRY_FAILED)
        self.assertFalse(os.path.exists(os.path.join(self.out, "second.txt")))

    def test_damaged_deflate_data(self):
        with open(self.installer, "rb") as f:
            data = bytearray(f.read())
        at = self.archive_region(data)
        data[at + 30 + len("first.txt")] = 0xFF  # invalid block type
        with open(self.installer, "wb") as f:
            f.write(data)
        self.expect_failure(self.installer, ENTRY_FAILED)

    def test_crc_mismatch_keeps_the_written_file(self):
        crc = zipfile_crc(self.text)
        self.patch(self.installer, crc, bytes([crc[0] ^ 0x55]) + crc[1:])
        self.expect_failure(self.installer, EXTRACT_FAILED)
        with open(os.path.join(self.out, "first.txt"), "rb") as f:
            self.assertEqual(f.read(), self.text)

    def test_output_file_cannot_be_created(self):
        os.makedirs(os.path.join(self.out, "second.txt"))
        self.expect_failure(self.installer, EXTRACT_FAILED, "Is a directory")


class Hostile(Case):
    """Entry names that point outside the extraction folder write nothing there."""

    def check_refused(self, name, reason):
        out = self.box.path("nest", "out")
        placeholder = "q" * len(name)
        info = zipfile.ZipInfo(placeholder, (2020, 1, 1, 0, 0, 0))
        first = zipfile.ZipInfo("fine.txt", (2020, 1, 1, 0, 0, 0))
        installer = self.zip_installer([(first, b"ok\n"), (info, b"evil\n")], out)
        self.patch(installer, placeholder.encode(), name.encode())
        r = self.expect_failure(installer, EXTRACT_FAILED, reason)
        self.assertIn(name, r.stderr)
        return out

    def test_parent_components(self):
        for name in ("../x", "..\\x", "a/../../x", "a/b/.."):
            with self.subTest(name=name):
                out = self.check_refused(name, 'contains a ".." component')
                self.assertEqual(sorted(os.listdir(os.path.dirname(out))), ["out"])
                self.assertEqual(sorted(os.listdir(out)), ["fine.txt"])

    def test_absolute_and_drive_names(self):
        target = os.path.join(tempfile.gettempdir(), "zw-e2e-absolute-%d" % os.getpid())
        self.assertFalse(os.path.exists(target))
        self.addCleanup(lambda: os.path.exists(target) and os.remove(target))
        self.check_refused(target, "is an absolute path")
        self.assertFalse(os.path.exists(target))
        self.check_refused("/tmp/x", "is an absolute path")
        self.check_refused("\\x", "is an absolute path")
        self.check_refused("C:x", "names a drive")

    def test_symbolic_link_entry_becomes_a_plain_file(self):
        out = self.box.path("out")
        link = zipfile.ZipInfo("link", (2020, 1, 1, 0, 0, 0))
        link.create_system = 3
        link.external_attr = (stat.S_IFLNK | 0o777) << 16
        installer = self.zip_installer([(link, b"/etc/passwd")], out)
        r = self.run_installer(installer)
        self.assertEqual((r.returncode, r.stderr), (1, ""))
        p = os.path.join(out, "link")
        self.assertFalse(os.path.islink(p))
        with open(p, "rb") as f:
            self.assertEqual(f.read(), b"/etc/passwd")

    @staticmethod
    def unix_entry(name, mode):
        info = zipfile.ZipInfo(name, (2020, 1, 1, 0, 0, 0))
        info.create_system = 3
        info.external_attr = mode << 16
        return info

    def test_folder_entries_leave_existing_folders_alone(self):
        out = self.box.path("out")
        os.makedirs(os.path.join(out, "private"))
        os.chmod(out, 0o700)
        os.chmod(os.path.join(out, "private"), 0o700)
        entries = [(self.unix_entry(name, stat.S_IFDIR | 0o777), b"")
                   for name in ("./", "private/", "")]
        entries += [(self.unix_entry("new/", stat.S_IFDIR | 0o750), b""),
                    (self.unix_entry(".", stat.S_IFREG | 0o666), b"")]
        installer = self.zip_installer(entries, out)
        r = self.run_installer(installer)
        self.assertEqual((r.returncode, r.stderr), (1, ""))
        self.assertEqual(stat.S_IMODE(os.stat(out).st_mode), 0o700)
        self.assertEqual(stat.S_IMODE(os.stat(os.path.join(out, "private")).st_mode), 0o700)
        self.assertEqual(stat.S_IMODE(os.stat(os.path.join(out, "new")).st_mode), 0o750)
        self.assertEqual(sorted(os.listdir(out)), ["new", "private"])

    def test_default_folder_keeps_its_mode(self):
        # $curdir$, run from a private home folder: "./" must not open it to all.
        work = self.box.root
        os.chmod(work, 0o700)
        entries = [(self.unix_entry("./", stat.S_IFDIR | 0o777), b""),
                   (self.unix_entry("zw-default.txt", stat.S_IFREG | 0o644), b"x")]
        zpath = self.box.path("payload.zip")
        with zipfile.ZipFile(zpath, "w") as z:
            for info, data in entries:
                z.writestr(info, data)
        installer, _ = self.pack(self.write_ini(NoGUI=1), zip_path=zpath)
        r = self.run_installer(installer)
        self.assertEqual((r.returncode, r.stderr), (1, ""))
        self.assertEqual(stat.S_IMODE(os.stat(work).st_mode), 0o700)
        self.assertTrue(os.path.isfile(os.path.join(work, "zw-default.txt")))

    def test_planted_file_link_is_replaced_not_followed(self):
        out = self.box.path("out")
        os.makedirs(out)
        victim = self.box.path("victim.txt")
        with open(victim, "w") as f:
            f.write("precious\n")
        os.symlink(victim, os.path.join(out, "a.txt"))
        installer = self.zip_installer([(zipfile.ZipInfo("a.txt"), b"new\n")], out)
        r = self.run_installer(installer)
        self.assertEqual((r.returncode, r.stderr), (1, ""))
        with open(victim) as f:
            self.assertEqual(f.read(), "precious\n")
        self.assertFalse(os.path.islink(os.path.join(out, "a.txt")))
        with open(os.path.join(out, "a.txt"), "rb") as f:
            self.assertEqual(f.read(), b"new\n")

    def test_planted_folder_link_stops_the_installer(self):
        for name in ("docs/guide.txt", "docs/", "docs/deeper/"):
            with self.subTest(name=name):
                out = self.box.path("out-" + name.replace("/", "_"))
                elsewhere = self.box.path("elsewhere-" + name.replace("/", "_"))
                os.makedirs(out)
                os.makedirs(elsewhere)
                os.chmod(elsewhere, 0o700)
                os.symlink(elsewhere, os.path.join(out, "docs"))
                entry = self.unix_entry(name, (stat.S_IFDIR | 0o777) if name.endswith("/")
                                        else (stat.S_IFREG | 0o644))
                installer = self.zip_installer([(entry, b"guide\n")], out)
                r = self.expect_failure(installer, EXTRACT_FAILED, "symbolic link", '"docs"')
                self.assertEqual(os.listdir(elsewhere), [])
                self.assertEqual(stat.S_IMODE(os.stat(elsewhere).st_mode), 0o700)
                self.assertTrue(os.path.islink(os.path.join(out, "docs")))

    def test_set_id_bits_are_never_applied(self):
        out = self.box.path("out")
        info = zipfile.ZipInfo("tool", (2020, 1, 1, 0, 0, 0))
        info.create_system = 3
        info.external_attr = (stat.S_IFREG | stat.S_ISUID | stat.S_ISGID | stat.S_ISVTX
                              | 0o755) << 16
        installer = self.zip_installer([(info, b"#!/bin/sh\n")], out)
        r = self.run_installer(installer)
        self.assertEqual((r.returncode, r.stderr), (1, ""))
        self.assertEqual(stat.S_IMODE(os.stat(os.path.join(out, "tool")).st_mode), 0o755)

    def test_over_long_path_is_refused(self):
        out = self.box.path("out")
        name = "n" * 120 + "/" + "m" * 120
        info = zipfile.ZipInfo(name, (2020, 1, 1, 0, 0, 0))
        installer = self.zip_installer([(info, b"x")], out)
        self.expect_failure(installer, EXTRACT_FAILED, "longer than 259")


CANNOT_EXECUTE = "Error: %s could not be executed.\n"
# A script that records its current folder, its arguments and the files of its
# own folder (while the installer waits for it) in $ZW_RECORD.
RECORD_SCRIPT = b"""#!/bin/sh
{
  printf 'cwd=%s\\n' "$(pwd)"
  for a in "$@"; do printf 'arg=[%s]\\n' "$a"; done
  for f in "${0%/*}"/*; do printf 'file=%s\\n' "${f##*/}"; done
} > "$ZW_RECORD"
"""


def entry(name, mode=None):
    info = zipfile.ZipInfo(name, (2020, 1, 1, 0, 0, 0))
    if mode is not None:
        info.create_system = 3
        kind = stat.S_IFDIR if name.endswith("/") else stat.S_IFREG
        info.external_attr = (kind | mode) << 16
    return info


class Finishing(Case):
    """Shortcuts, the configured program or document, and the clean-up."""

    def setUp(self):
        super().setUp()
        self.out = self.box.path("out")
        self.record = self.box.path("record.txt")
        self.box.env["ZW_RECORD"] = self.record

    def read(self, path):
        with open(path, encoding="utf-8") as f:
            return f.read()

    def opened(self):
        """What the fake xdg-open was given, waiting for it a while (not waited for)."""
        deadline = time.time() + 20
        while time.time() < deadline:
            if os.path.exists(self.box.opened):
                lines = self.read(self.box.opened).splitlines()
                if lines and lines[-1] == "END":
                    return lines[:-1]
            time.sleep(0.05)
        return None

    def listing(self, root):
        return sorted(os.path.relpath(os.path.join(d, n), root)
                      for d, dirs, files in os.walk(root) for n in dirs + files)

    def test_shortcuts_from_the_highest_number_down(self):
        src = self.box.path("src")
        os.makedirs(os.path.join(src, "bin"))
        with open(os.path.join(src, "bin", "app"), "w") as f:
            f.write("#!/bin/sh\n")
        os.chmod(os.path.join(src, "bin", "app"), 0o755)
        with open(os.path.join(src, "read me.txt"), "w") as f:
            f.write("hello\n")
        ini = self.write_ini(
            NoGUI=1, DefaultPath=self.out,
            Shortcut0="$startmenu$\\Zipwell Test\\App.lnk|%targetdir%\\bin\\app|",
            Shortcut1="$desktop$\\New\\Deeper\\Read me.LNK|%targetdir%\\read me.txt|",
            # Made before Shortcut0, which then writes over it.
            Shortcut2="$startmenu$\\Zipwell Test\\App.lnk|%targetdir%\\read me.txt|",
            # The target's folder is made even though the target is not there.
            Shortcut3="$desktop$\\Later|$temp$\\later\\tool|",
            # Fields not closed by "|": nothing is made.
            Shortcut4="$temp$\\unclosed|$temp$\\unclosed-target",
            Shortcut5="|$temp$\\empty-link|")
        installer, _ = self.pack(ini, folder=src)
        r = self.run_installer(installer)
        self.assertEqual((r.returncode, r.stderr), (1, ""))

        apps = os.path.join(self.box.home, ".local", "share", "applications", "Zipwell Test")
        desktop = os.path.join(self.box.home, "Desktop")
        app = os.path.join(apps, "App.desktop")
        readme = os.path.join(desktop, "New", "Deeper", "Read me.desktop")
        self.assertEqual(self.read(app),
                         "[Desktop Entry]\nType=Application\nName=App\n"
                         f'Exec="{self.out}/bin/app"\nPath={self.out}/bin\n')
        self.assertEqual(self.read(readme),
                         "[Desktop Entry]\nType=Link\nName=Read me\n"
                         f"URL=file://{self.out}/read%20me.txt\n")
        self.assertLessEqual(os.stat(readme).st_mtime_ns, os.stat(app).st_mtime_ns)
        for path in (app, readme, os.path.join(desktop, "Later")):
            self.assertEqual(stat.S_IMODE(os.stat(path).st_mode), 0o755, path)
        self.assertTrue(os.path.isdir(self.box.path("temp", "later")))
        self.assertEqual(sorted(os.listdir(self.box.temp)), ["later"])
        self.assertEqual(sorted(os.listdir(apps)), ["App.desktop"])  # no temporary files left
        validate = shutil.which("desktop-file-validate", path=os.environ.get("PATH"))
        if validate:
            for path in (app, readme):
                v = subprocess.run([validate, path], capture_output=True, text=True)
                self.assertEqual(v.returncode, 0, v.stdout + v.stderr)

    def program_installer(self, extra_entries=(), **keys):
        entries = [
            (entry("bin/", 0o755), b""),
            (entry("bin/record.sh", 0o755), RECORD_SCRIPT),
            (entry("docs/"), b""),
            (entry("docs/a.txt"), b"a\n"),
            (entry("loose/b/c.txt"), b"no folder entries\n"),
        ] + list(extra_entries)
        keys.setdefault("Exec", "%targetdir%\\bin\\record.sh")
        return self.zip_installer(entries, self.out, **keys)

    def test_program_gets_its_arguments_and_is_waited_for_before_the_clean_up(self):
        os.makedirs(self.out)
        with open(os.path.join(self.out, "already-there.txt"), "w") as f:
            f.write("mine\n")
        sync = self.box.path("sync manager")
        os.makedirs(sync)
        self.box.env["ACTIVESYNC"] = sync  # the sync manager's folder becomes current
        installer = self.program_installer(
            Comm="\"two  words\" 'single $HOME' plain\\ blank \"\" 'it''s' *", Delete=1)
        r = self.run_installer(installer)
        self.assertEqual((r.returncode, r.stderr), (1, ""))
        lines = self.read(self.record).splitlines()
        self.assertEqual(lines[0], "cwd=" + sync)
        self.assertEqual([l for l in lines if l.startswith("arg=")],
                         ["arg=[two  words]", "arg=[single $HOME]", "arg=[plain blank]",
                          "arg=[]", "arg=[its]", "arg=[*]"])
        self.assertEqual([l for l in lines if l.startswith("file=")], ["file=record.sh"])
        # Removed after the program ended: what the archive wrote. Kept: the file
        # that was there before (and so the folder), folders without an entry.
        self.assertEqual(self.listing(self.out), ["already-there.txt", "loose", "loose/b"])
        self.assertFalse(os.path.exists(self.box.opened))

    def test_without_delete_everything_stays(self):
        for delete in (0, 2):
            with self.subTest(Delete=delete):
                installer = self.program_installer(Delete=delete)
                r = self.run_installer(installer)
                self.assertEqual((r.returncode, r.stderr), (1, ""))
                self.assertTrue(os.path.exists(self.record))
                self.assertIn("docs/a.txt", self.listing(self.out))
                shutil.rmtree(self.out)
                os.remove(self.record)

    def test_document_is_opened_and_the_clean_up_starts_at_once(self):
        installer = self.zip_installer([(entry("Read Me.HTML"), b"<p>hi</p>\n")], self.out,
                                       Exec="%targetdir%\\Read Me.HTML", Delete=1)
        r = self.run_installer(installer)
        self.assertEqual((r.returncode, r.stderr), (1, ""))
        self.assertEqual(self.opened(), [os.path.join(self.out, "Read Me.HTML")])
        self.assertFalse(os.path.exists(self.out))

    def test_missing_program_starts_nothing_and_cleans_nothing(self):
        installer = self.program_installer(Exec="%targetdir%\\missing.exe", Delete=1)
        r = self.run_installer(installer)
        self.assertEqual((r.returncode, r.stderr), (1, ""))
        self.assertIn("docs/a.txt", self.listing(self.out))
        self.assertFalse(os.path.exists(self.record))
        self.assertFalse(os.path.exists(self.box.opened))

    def test_program_that_cannot_be_started_is_reported_and_cleaned_up(self):
        broken = (entry("bin/broken.sh", 0o755), b"#!/nonexistent/interpreter\n")
        long_comm = "x" * 254
        cases = [
            ("%targetdir%\\bin\\broken.sh", 'a "b c"', "/bin/broken.sh a \"b c\""),
            ("%targetdir%\\bin\\record.sh", "'unclosed", "/bin/record.sh 'unclosed"),
            # Longer than 259 bytes: refused whole, never cut.
            ("%targetdir%\\bin\\record.sh", long_comm, "/bin/record.sh " + long_comm),
        ]
        for exec_, comm, shown in cases:
            with self.subTest(Exec=exec_, Comm=comm[:20]):
                installer = self.program_installer([broken], Exec=exec_, Comm=comm, Delete=1)
                r = self.run_installer(installer)
                self.assertEqual(r.returncode, 1)
                self.assertEqual(r.stderr, CANNOT_EXECUTE % (self.out + shown))
                self.assertFalse(os.path.exists(self.record))
                self.assertEqual(self.listing(self.out), ["loose", "loose/b"])
                shutil.rmtree(self.out)

    def test_folder_replaced_by_a_link_leads_nowhere_outside(self):
        outside = self.box.path("outside")
        os.makedirs(outside)
        with open(os.path.join(outside, "a.txt"), "w") as f:
            f.write("not the installer's\n")
        swap = (b"#!/bin/sh\n/bin/rm -r \"${0%/*}/../docs\" && "
                b"/bin/ln -s \"$ZW_OUTSIDE\" \"${0%/*}/../docs\" && printf swapped > \"$ZW_RECORD\"\n")
        self.box.env["ZW_OUTSIDE"] = outside
        installer = self.program_installer([(entry("bin/swap.sh", 0o755), swap)],
                                           Exec="%targetdir%\\bin\\swap.sh", Delete=1)
        r = self.run_installer(installer)
        self.assertEqual((r.returncode, r.stderr), (1, ""))
        self.assertEqual(self.read(self.record), "swapped")
        self.assertEqual(os.listdir(outside), ["a.txt"])
        self.assertEqual(self.listing(self.out), ["loose", "loose/b"])


class PackRefusals(Case):
    """zipwell-pack refuses, with exit code 2 and one line, what the installer can't read."""

    def setUp(self):
        super().setUp()
        self.src = self.box.path("src")
        os.makedirs(self.src)
        with open(os.path.join(self.src, "a.txt"), "w") as f:
            f.write("a\n")

    def refused(self, r, text):
        self.assertEqual(r.returncode, 2)
        lines = r.stderr.strip().splitlines()
        self.assertEqual(len(lines), 1, r.stderr)
        self.assertIn(text, lines[0])

    def test_stub_problems(self):
        ini = self.write_ini(NoGUI=1)
        big = self.box.path("big-stub")
        with open(big, "wb") as f:
            f.write(b"\0" * 500001)
        _, r = self.pack(ini, folder=self.src, stub=big, expect=2)
        self.refused(r, "500000")
        marked = self.box.path("marked-stub")
        with open(marked, "wb") as f:
            f.write(b"\0" * 25000 + b"[ZW]" + b"\0" * 10)
        _, r = self.pack(ini, folder=self.src, stub=marked, expect=2)
        self.refused(r, "marker")
        # A marker before 20000 is harmless.
        early = self.box.path("early-stub")
        with open(early, "wb") as f:
            f.write(b"[ZW]" + b"\0" * 100)
        self.pack(ini, folder=self.src, stub=early, expect=0)

    def test_block_problems(self):
        ini = self.write_ini(NoGUI=1, Intro="x" * 800000)
        _, r = self.pack(ini, folder=self.src, expect=2)
        self.refused(r, "800004")
        with open(ini, "wb") as f:
            f.write(b"[ZW]\nName=PK\x03\x04\n")
        _, r = self.pack(ini, folder=self.src, expect=2)
        self.refused(r, "local file header")

    def test_archive_problems(self):
        ini = self.write_ini(NoGUI=1)
        many = self.box.path("many.zip")
        with zipfile.ZipFile(many, "w") as z:
            for i in range(65536):
                z.writestr("%05d" % i, b"")
        bz = self.box.path("method12.zip")
        with zipfile.ZipFile(bz, "w") as z:
            z.writestr("a.txt", b"a" * 100)
        with open(bz, "rb") as f:
            data = bytearray(f.read())
        for signature, method_at in ((b"PK\x03\x04", 8), (b"PK\x01\x02", 10)):
            at = data.index(signature)
            data[at + method_at] = 12  # as a bzip2 member would say
        with open(bz, "wb") as f:
            f.write(data)
        parent = self.box.path("parent.zip")
        with zipfile.ZipFile(parent, "w") as z:
            z.writestr(zipfile.ZipInfo("../evil"), b"x")
        absolute = self.box.path("absolute.zip")
        with zipfile.ZipFile(absolute, "w") as z:
            z.writestr(zipfile.ZipInfo("/abs/evil"), b"x")
        local64 = self.box.path("local64.zip")
        with zipfile.ZipFile(local64, "w") as z:
            with z.open("big", "w", force_zip64=True) as f:
                f.write(b"small, with zip64 sizes in its local header\n")
        empty = self.box.path("empty.zip")
        zipfile.ZipFile(empty, "w").close()
        cases = [(many, "zip64"), (bz, "method 12"), (parent, '"../evil" contains a ".." component'),
                 (absolute, '"/abs/evil" is an absolute path'), (local64, "local header"),
                 (empty, "local file header")]
        for path, text in cases:
            with self.subTest(zip=os.path.basename(path)):
                _, r = self.pack(ini, zip_path=path, expect=2)
                self.refused(r, text)

    def test_more_than_65535_entries(self):
        many = self.box.path("many")
        os.makedirs(many)
        for i in range(65536):
            os.close(os.open(os.path.join(many, "%05d" % i), os.O_CREAT | os.O_WRONLY, 0o644))
        ini = self.write_ini(NoGUI=1)
        _, r = self.pack(ini, folder=many, expect=2)
        self.refused(r, "65535")

    def test_output_inside_the_folder_is_not_packed(self):
        ini = self.write_ini(NoGUI=1)
        out = os.path.join(self.src, "inside.run")
        for attempt in ("first", "again over the earlier installer"):
            self.pack(ini, folder=self.src, out=out)
            r = subprocess.run([PACK, "--list", out], capture_output=True, text=True,
                               env=self.box.env)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertIn("a.txt\n1 entries\n", r.stdout, attempt)
            self.assertNotIn("inside.run", r.stdout, attempt)
        self.assertEqual(sorted(os.listdir(self.src)), ["a.txt", "inside.run"])

    def test_usage_errors(self):
        for args in ([], ["--config"], ["--config", "x.ini", "-o", "out"],
                     ["--config", "x.ini", "--dir", "a", "--zip", "b", "-o", "out"],
                     ["--bogus"]):
            r = subprocess.run([PACK] + args, capture_output=True, text=True)
            self.assertEqual(r.returncode, 2, args)
            self.assertIn("usage:", r.stderr)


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
