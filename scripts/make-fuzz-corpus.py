#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets.

    scripts/make-fuzz-corpus.py

Each target's seeds go to <module>/fuzz/corpus/<target>/ (the folder is emptied
first). The output depends only on this script and the bundled league data, so a
second run changes nothing. Inputs that a fuzzer finds worth keeping are not
stored here: scripts/run-fuzzers.sh keeps them in the build folder.
"""

import hashlib
import io
import pathlib
import shutil
import zipfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
INSTALLER_CORPUS = ROOT / "installer" / "fuzz" / "corpus"
LEAGUE_CORPUS = ROOT / "handheld" / "data" / "fuzz" / "corpus"
LEAGUE_DATA = ROOT / "handheld" / "resources" / "data"

DATE = (2004, 11, 2, 19, 30, 0)


def write_seeds(folder, seeds):
    if folder.exists():
        shutil.rmtree(folder)
    folder.mkdir(parents=True)
    for name, data in seeds.items():
        (folder / name).write_bytes(data)


def make_zip(members, comment=b""):
    """members: (name, bytes or None for a folder, method, unix mode, entry comment)."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as archive:
        for name, data, method, mode, entry_comment in members:
            info = zipfile.ZipInfo(name, date_time=DATE)
            info.compress_type = method
            info.create_system = 3  # Unix, so that the mode is read
            info.external_attr = mode << 16
            info.comment = entry_comment
            if data is None:
                info.external_attr |= 0x10  # the folder attribute
                data = b""
            archive.writestr(info, data)
        archive.comment = comment
    return out.getvalue()


STORED = zipfile.ZIP_STORED
DEFLATED = zipfile.ZIP_DEFLATED

SMALL_TREE = make_zip([
    ("docs/", None, STORED, 0o40755, b""),
    ("docs/guide.txt", b"Read me first.\n" * 4, DEFLATED, 0o100644, b""),
    ("app.sh", b"#!/bin/sh\necho hello\n", STORED, 0o100755, b""),
])


def noise(size):
    """Bytes that deflate cannot shrink, the same on every run."""
    out = bytearray()
    counter = 0
    while len(out) < size:
        out += hashlib.sha256(counter.to_bytes(4, "little")).digest()
        counter += 1
    return bytes(out[:size])


def archive_seeds():
    repeated = bytes(range(256)) * 40
    # Members larger than the reader's 64 KiB input buffer (read in several pieces).
    large = noise(66000)
    return {
        "large-stored.zip": make_zip([("big.bin", large, STORED, 0o100644, b"")]),
        "large-deflated.zip": make_zip([("big.bin", large, DEFLATED, 0o100644, b"")]),
        "small-tree.zip": SMALL_TREE,
        "stored.zip": make_zip([("a.txt", b"alpha\n", STORED, 0o100644, b""),
                                ("b.txt", b"", STORED, 0o100644, b"")]),
        "deflated-comments.zip": make_zip(
            [("data.bin", repeated, DEFLATED, 0o100600, b"entry comment"),
             ("back\\slash.txt", b"x" * 300, DEFLATED, 0o100644, b"")],
            comment=b"archive comment"),
        "folders.zip": make_zip([("./", None, STORED, 0o40777, b""),
                                 ("a/", None, STORED, 0o40700, b""),
                                 ("a/b/", None, STORED, 0o40755, b""),
                                 ("a/b/c.txt", b"c\n", STORED, 0o100644, b"")]),
        # An archive behind other bytes, as inside an installer.
        "prefixed.zip": b"\x7fELF" + bytes(200) + SMALL_TREE,
        "empty.zip": make_zip([]),
    }


def installer_tail(keys, archive=SMALL_TREE, zip_size=None):
    """An installer file from offset 20000 on: the block, then the archive."""
    if zip_size is None:
        zip_size = len(archive)
    block = b"[ZW]\r\n" + keys.replace(b"@ZIPSIZE@", str(zip_size).encode())
    return block + archive


def config_seeds():
    every_key = (b"ZipSize=@ZIPSIZE@\r\nDelete=1\r\nNoGUI=1\r\nDebug=0\r\nName=Demo\r\n"
                 b"Version=2.0\r\nExec=%targetdir%\\app.sh\r\nComm=-q\r\n"
                 b"DefaultPath=$temp$\\\\demo\\\r\nIntro=Welcome\\nto the demo\r\n"
                 b"AutoExtract=1\r\nOpenFolder=0\r\nURL=http://example.org\r\n"
                 b"Author=Someone\r\nShortcut0=%desktop%,Demo,%targetdir%\\app.sh\r\n"
                 b"Shortcut1=%startmenu%,Demo Guide,%targetdir%\\docs\\guide.txt\r\n")
    return {
        "every-key": installer_tail(every_key),
        "silent": installer_tail(b"ZipSize=@ZIPSIZE@\r\nNoGUI=1\r\nDefaultPath=$curdir$/out\r\n"),
        "no-keys": installer_tail(b""),
        "quoted-sections": installer_tail(
            b"; comment\r\n[Other]\r\nName=not this\r\n[zw]\r\nName = \"Quoted\" \r\n"
            b"ZipSize=@ZIPSIZE@\r\n"),
        "no-archive": b"[ZW]\r\nName=Demo\r\n",
        "long-path": installer_tail(b"DefaultPath=" + b"a/" * 140 + b"\r\n"),
        "wrong-zipsize": installer_tail(b"ZipSize=99999\r\n"),
    }


def path_seeds():
    texts = [
        "$temp$\\demo", "%desktop%/Demo", "$curdir$/out/../x", "%targetdir%\\bin",
        "%quicklaunch%", "$programfiles$\\Vestrel", "%sysdir%", "%ceappmgr%",
        "%startmenu%\\Programs", "%HOME%/.local/share", "%UNKNOWN%/x",
        "//server/share//x", "relative\\path\\", "./a/./b/../../c", "$$temp$$",
        "%", "/" + "a" * 258,
    ]
    return {f"path-{i:02}": text.encode() for i, text in enumerate(texts)}


def first_lines(path, count):
    return b"".join(path.read_bytes().splitlines(keepends=True)[:count])


def league_seeds():
    season = LEAGUE_DATA / "Season.dat"
    all_star = [line for line in season.read_bytes().splitlines(keepends=True)
                if b",-1," in line or line.endswith(b",-1\n")]
    return {
        "season": {
            "bundled-start": first_lines(season, 40),
            "all-star": first_lines(season, 3) + b"".join(all_star),
            # A line longer than one 1023-byte piece.
            "long-line": b"11/2/2004 19:00,29,1" + b"9" * 1100 + b"\n11/3/2004 19:00,1,2\n",
            "odd-lines": (b"11/02/2004,3,29\r\n2/29/2005 19:00,1,2\r\n12/31/2004 23:59,x,\r\n"
                          b"1/1/2005 0:00,  7,-3\r\n\"4/1/2005 12:00\",30,29\r\n"),
        },
        "standings": {
            "bundled": (LEAGUE_DATA / "Standings.dat").read_bytes(),
            "short": b"\"2004-05\"\r\n\"Boston\",0,0,-,W0\r\n\"Miami\",82,0,41,W82\r\n",
            "label-only": b"\"" + b"x" * 200 + b"\"\n",
            "long-line": b"\"2004-05\"\n\"" + b"Boston" * 200 + b"\",1,2,3,W1\n\"Miami\",2,1,-,L1\n",
        },
        "rosters": {
            "bundled-start": first_lines(LEAGUE_DATA / "Roster.dat", 40),
            "long-line": b"3,1," + b"Long Name " * 110 + b",G,6-1,180\n3,2,Short,F,6-9,230\n",
            "short-lines": b"3,1\n3\n,9,Nobody\n3,00,\"Quoted, Name\",G,6-1,180\n-1,5,X,F,7-0,\n",
        },
    }


def main():
    write_seeds(INSTALLER_CORPUS / "archive", archive_seeds())
    write_seeds(INSTALLER_CORPUS / "config", config_seeds())
    write_seeds(INSTALLER_CORPUS / "paths", path_seeds())
    for reader, seeds in league_seeds().items():
        write_seeds(LEAGUE_CORPUS / reader, seeds)


if __name__ == "__main__":
    main()
