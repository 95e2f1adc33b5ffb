#pragma once
// What the printing tests read back: a page of a PDF rendered in grey by
// poppler's pdftoppm, a CUPS queue's files of given jobs, and the numbers of
// a CUPS PPD's A4 lines.
#include <istream>
#include <string>
#include <vector>

#include "tests/support/dossier_temp.h"

namespace testsupport {

struct ImageGrise {
  int largeur = 0, hauteur = 0;
  std::vector<unsigned char> pixels;
  // The grey of (x, y), 0 black to 255 white; white outside the picture.
  int At(int x, int y) const;
  // The darkest pixel within r of (x, y).
  int Min(int x, int y, int r) const;
};

// A binary PGM file; an empty picture when the file is not one.
ImageGrise LitPgm(const std::string& chemin);
// Page `page` (1-based) of the PDF rendered by pdftoppm at dpi, in grey,
// through a file of the folder; empty when pdftoppm made nothing.
ImageGrise RenduPdfGris(const std::string& pdf, int page, int dpi, const DossierTemp& dossier);
// The output folder of the cups-pdf queue, from the settings that
// scripts/file-cups-pdf.sh writes for it; "" without the queue.
std::string DossierFileCups(const std::string& file);
// The number of a CUPS queue's last job, as lpstat lists them (0 with none).
int DernierTravail(const std::string& file);
// The PDF files a cups-pdf queue's folder holds for the queue's jobs
// numbered after `dernier` (cups-pdf names a job's file "...-job_N.pdf"),
// once `nombre` such jobs are listed and none of them is pending, waited for
// at most `secondes`; in job order.  What was found when the time ran out
// otherwise.  The jobs are the caller's while it holds the queue's folder
// (DossierTenu, tests/support/verrou_externe.h).
std::vector<std::string> FichiersDesTravaux(const std::string& dossier, const std::string& file, int dernier,
                                            size_t nombre, int secondes = 60);
// The numbers of the PPD's line "*Keyword A4...: "a b ..."", read from the
// start of the stream; none without such a line.
std::vector<double> ValeursPpdA4(std::istream& ppd, const std::string& motCle);

}  // namespace testsupport
