"""The files other programs wrote that the sessions read, in tests/fixtures/
of the repository.  A missing one ends the session at once, naming the path
it looked for."""

import os
import sys

DOSSIER = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures"))


def fixture(*parties):
    """The path of tests/fixtures/<parties...>; exits (code 1) naming it when
    it is missing."""
    chemin = os.path.join(DOSSIER, *parties)
    if not os.path.exists(chemin):
        print("fixture introuvable : " + chemin, file=sys.stderr)
        sys.exit(1)
    return chemin
