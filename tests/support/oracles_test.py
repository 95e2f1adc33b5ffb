#!/usr/bin/python3
"""What a test script does when the machine misses what it needs
(tests/support/oracles.py): skipped (77) outside CI, failed naming it with
CI=true; and a session of tests/e2e/ run without any of its tools."""

import contextlib
import io
import os
import subprocess
import sys
import unittest

ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, ICI)
import oracles  # noqa: E402

SESSION = os.path.join(ICI, "..", "e2e", "parcours_fenetre.py")
ABSENT = "gravelune-programme-absent"


@contextlib.contextmanager
def valeur_ci(valeur):
    """CI set to valeur (or removed) for the block, then put back."""
    ancienne = os.environ.get("CI")
    if valeur is None:
        os.environ.pop("CI", None)
    else:
        os.environ["CI"] = valeur
    try:
        yield
    finally:
        if ancienne is None:
            os.environ.pop("CI", None)
        else:
            os.environ["CI"] = ancienne


def manque(quoi):
    """What oracles.manque returns and prints."""
    sortie = io.StringIO()
    with contextlib.redirect_stdout(sortie):
        code = oracles.manque(quoi)
    return code, sortie.getvalue()


class Oracles(unittest.TestCase):
    def test_en_ci_un_manque_fait_echouer_le_test_en_le_nommant(self):
        with valeur_ci("true"):
            self.assertTrue(oracles.en_integration_continue())
            self.assertEqual(manque(ABSENT), (1, f"ÉCHEC : CI=true et il manque {ABSENT}\n"))

    def test_hors_ci_un_manque_saute_le_test_en_le_nommant(self):
        for valeur in (None, "", "false", "1", "TRUE"):
            with valeur_ci(valeur):
                self.assertFalse(oracles.en_integration_continue(), valeur)
                self.assertEqual(manque(ABSENT), (77, f"test sauté : il manque {ABSENT}\n"), valeur)

    def test_programmes_et_modules_absents(self):
        self.assertEqual(oracles.programmes_absents("sh", ABSENT, "ls"), [ABSENT])
        self.assertEqual(oracles.modules_python_absents("os", "gravelune_module_absent", "sys"),
                         ["le module Python gravelune_module_absent"])

    def test_une_session_sans_ses_outils(self):
        """The window session with no program along PATH: skipped outside CI,
        failed with CI=true, naming what it misses."""
        for ci, code, debut in ((None, 77, "test sauté : il manque "),
                                ("true", 1, "ÉCHEC : CI=true et il manque ")):
            env = {k: v for k, v in os.environ.items() if k != "CI"}
            env["PATH"] = os.path.join(ICI, "gravelune-dossier-absent")
            if ci:
                env["CI"] = ci
            r = subprocess.run(["/usr/bin/python3", SESSION, "gravelune", "cavtool"], env=env,
                               capture_output=True, text=True, timeout=60)
            self.assertEqual(r.returncode, code, r.stdout + r.stderr)
            self.assertIn(debut + "Xvfb, xdotool, xwininfo, import, convert, tesseract\n", r.stdout)


if __name__ == "__main__":
    unittest.main()
