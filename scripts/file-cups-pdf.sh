#!/usr/bin/env bash
# A CUPS queue that prints into PDF files, for the printing tests: starts the
# system's cupsd when it is not running (waiting at most 20 s for it), then
# adds the queue "gravelune-pdf" of printer-driver-cups-pdf.  Its files go to
# the folder given (default: build/cups-pdf of the checkout), emptied first;
# each file's name ends with its job's number ("-job_N.pdf"; the title before
# it is what the filters pass on, not always the job's own).  The queue's
# own settings are /etc/cups/cups-pdf-gravelune-pdf.conf, where the tests
# read the folder back.  A test printing on the queue holds the folder
# (flock) from its jobs to their files, so that the jobs after the last one
# it saw are its own and it finds their files by number.
#
# Needs root (cupsd, lpadmin, /etc/cups).  Best effort: says why and returns
# non-zero when it cannot; the tests then skip, saying why (with CI=true
# they fail).
set -u
file=gravelune-pdf
racine=$(cd "$(dirname "$0")/.." && pwd)
dossier=${1:-$racine/build/cups-pdf}

echec() {
  echo "file-cups-pdf: $*" >&2
  exit 1
}

[ "$(id -u)" -eq 0 ] || echec "il faut être root pour démarrer cupsd et ajouter la file"
command -v cupsd >/dev/null && command -v lpadmin >/dev/null || echec "CUPS absent (paquet cups)"
[ -x /usr/lib/cups/backend/cups-pdf ] || echec "printer-driver-cups-pdf absent"

# The scheduler, started when it does not answer.
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  cupsd || echec "cupsd ne démarre pas"
  for _ in $(seq 1 40); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.5
  done
  lpstat -r 2>/dev/null | grep -q "is running" || echec "cupsd ne répond pas après 20 s"
fi

# The output folder, empty, and the queue's own settings.
mkdir -p "$dossier" || echec "dossier $dossier impossible à créer"
dossier=$(cd "$dossier" && pwd)
find "$dossier" -mindepth 1 -delete
chmod 0777 "$dossier"
cat >"/etc/cups/cups-pdf-$file.conf" <<CONF
# Written by scripts/file-cups-pdf.sh for the printing tests.
Out $dossier
AnonDirName $dossier
Label 2
CONF

# The queue, on the driver's PPD (as lpinfo lists it, else the file).
modele=$(lpinfo -m 2>/dev/null | awk '/CUPS-PDF_opt\.ppd/ {print $1; exit}')
if [ -n "$modele" ]; then
  lpadmin -p "$file" -E -v "cups-pdf:/$file" -m "$modele" || echec "lpadmin refuse la file"
else
  ppd=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null) || echec "PPD de cups-pdf introuvable"
  lpadmin -p "$file" -E -v "cups-pdf:/$file" -P "$ppd" || echec "lpadmin refuse la file"
fi
lpadmin -p "$file" -o PageSize=A4 >/dev/null 2>&1 || true
cupsenable "$file" 2>/dev/null || true
cupsaccept "$file" 2>/dev/null || true
echo "file-cups-pdf: file $file prête, fichiers dans $dossier"
