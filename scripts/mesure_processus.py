#!/usr/bin/python3
"""Runs a command, its output thrown away, and prints its real time in
seconds and its peak resident memory in kB: "secondes pic_ko".  The exit
status is the command's.

The measure is taken here rather than in the benchmark program: a child
started by a large process inherits that process's peak (the kernel keeps
the highest resident size of the memory the child had before exec), so the
peak of a small program started by a benchmark holding a network would be
the benchmark's."""
import os
import sys
import time


def main():
    if len(sys.argv) < 2:
        print("usage: mesure_processus.py COMMAND [ARG...]", file=sys.stderr)
        return 2
    debut = time.monotonic()
    nul = os.open(os.devnull, os.O_WRONLY)
    pid = os.posix_spawnp(sys.argv[1], sys.argv[1:], os.environ,
                          file_actions=[(os.POSIX_SPAWN_DUP2, nul, 1), (os.POSIX_SPAWN_DUP2, nul, 2)])
    _, statut, usage = os.wait4(pid, 0)
    secondes = time.monotonic() - debut
    print(f"{secondes:.6f} {usage.ru_maxrss}")
    return os.waitstatus_to_exitcode(statut)


if __name__ == "__main__":
    sys.exit(main())
