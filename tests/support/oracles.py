"""What a test script does when something it needs from the machine is
missing (a program it checks against, a Python module, the CUPS queue):
outside CI it is skipped (exit code 77, which ctest reports as skipped),
naming what is missing; in CI (CI=true), where scripts/install-deps.sh and
test.sh provide every one of them, it fails naming it, so that a broken
package never skips a whole suite silently."""

import os
import shutil
import subprocess

SAUTE = 77
ECHEC = 1


def en_integration_continue():
    """CI=true: what a test needs and misses fails it."""
    return os.environ.get("CI") == "true"


def texte_manque(quoi):
    return ("CI=true et il manque " if en_integration_continue() else "il manque ") + quoi


def manque(quoi):
    """Says what is missing; the script's exit code: 77 (skipped) outside
    CI, 1 (failed) when CI=true."""
    if en_integration_continue():
        print(f"ÉCHEC : {texte_manque(quoi)}", flush=True)
        return ECHEC
    print(f"test sauté : {texte_manque(quoi)}", flush=True)
    return SAUTE


def programmes_absents(*programmes):
    """The programs not found along PATH."""
    return [p for p in programmes if not shutil.which(p)]


def modules_python_absents(*modules):
    """The modules this Python cannot import, each as "le module Python
    <name>"."""
    absents = []
    for m in modules:
        r = subprocess.run(["/usr/bin/python3", "-c", f"import {m}"], capture_output=True, timeout=60)
        if r.returncode != 0:
            absents.append(f"le module Python {m}")
    return absents
