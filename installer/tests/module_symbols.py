#!/usr/bin/env python3
"""The GUI module finds every function of the installer's that it calls.

The module is loaded from memory with RTLD_NOW and resolves the core's functions
against the program that carries it; a function that the program's linker left
out would make the load fail, and the installer would quietly run without its
window. Every undefined symbol of the module that no shared library provides
(those carry a version, like Qt's and the C library's) must be defined in the
program's dynamic symbol table.

Usage: module_symbols.py MODULE PROGRAM
"""
import subprocess
import sys

WEAK_OK = {"__gmon_start__", "_ITM_deregisterTMCloneTable", "_ITM_registerTMCloneTable"}


def symbols(path, *options):
    out = subprocess.run(["nm", "-D", *options, path], capture_output=True, text=True,
                         check=True).stdout
    return [line.split()[-1] for line in out.splitlines() if line.strip()]


def main():
    module, program = sys.argv[1], sys.argv[2]
    wanted = {s for s in symbols(module, "--undefined-only") if "@" not in s} - WEAK_OK
    offered = set(symbols(program, "--defined-only"))
    missing = sorted(wanted - offered)
    if missing:
        print("the module needs, and the program does not export:", *missing, sep="\n  ")
        return 1
    print(f"{len(wanted)} functions of the program used by the module, all exported")
    return 0


if __name__ == "__main__":
    sys.exit(main())
