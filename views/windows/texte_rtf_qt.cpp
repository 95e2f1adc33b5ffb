/*
 * Converts between the stored RTF lines of views/ecriture_rtf.h and a QTextDocument.
 * ChargeTexteRTF parses the lines with LitDocumentRTF and rebuilds the document with one block per
 * paragraph and one formatted insertion per segment. TexteRTFDuDocument walks the blocks and their
 * fragments back into a TDocumentRTF and serialises it with EcritTexteRTF. Only alignment, the
 * three indents, face, size, colour, bold, italic and underline are carried either way.
 */
#include "views/windows/texte_rtf_qt.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include "foundation/arrondi.h"
#include "platform/qt/conversions_qt.h"
#include "views/ecriture_rtf.h"

namespace views {

namespace {

// Document pixels per twip.
constexpr double PixelsParTwip = 1.0 / 15;

// Any other value becomes left.
Qt::Alignment AlignementQt(int32_t a) {
  if (a == AlignCentre) return Qt::AlignHCenter;
  if (a == AlignDroite) return Qt::AlignRight;
  return Qt::AlignLeft;
}

// The inverse of the pixel conversion: 1 pixel gives 15 twips, and 2.4 pixels give 36.
int32_t Twips(double pixels) { return static_cast<int32_t>(foundation::Arrondi(pixels / PixelsParTwip)); }

QTextCharFormat FormatQt(const TSegmentRTF& s, const std::string& policeDefaut) {
  QTextCharFormat f;
  f.setFontFamilies({platform::qt::Q(s.Police.empty() ? policeDefaut : s.Police)});
  // DemiPoints holds half-points, so 24 gives 12 pt; zero or a negative value gives 1 pt.
  f.setFontPointSize(s.DemiPoints > 0 ? s.DemiPoints / 2.0 : 1);
  f.setForeground(platform::qt::CouleurQt(s.Couleur));
  f.setFontWeight(s.Gras ? QFont::Bold : QFont::Normal);
  f.setFontItalic(s.Italique);
  f.setFontUnderline(s.Souligne);
  return f;
}

// A format without a face or a size has the document's default one.
TSegmentRTF SegmentDe(const QTextCharFormat& f, std::string texte, const QFont& defaut) {
  TSegmentRTF s;
  s.Texte = std::move(texte);
  const QStringList familles = f.fontFamilies().toStringList();
  s.Police = platform::qt::VersStd(familles.isEmpty() || familles.front().isEmpty() ? defaut.family() : familles.front());
  // The size falls back from the fragment to the document's default font and then to 10 pt; for
  // example, 10.5 pt is stored as 21 half-points.
  const double points = f.fontPointSize() > 0 ? f.fontPointSize() : defaut.pointSizeF() > 0 ? defaut.pointSizeF() : 10;
  s.DemiPoints = static_cast<int32_t>(foundation::Arrondi(points * 2));
  // A fragment without an explicit foreground is stored as black.
  s.Couleur = f.hasProperty(QTextFormat::ForegroundBrush) ? platform::qt::CouleurWindows(f.foreground().color())
                                                           : platform::kBlack;
  // Weights heavier than bold count as bold, while DemiBold and anything lighter do not.
  s.Gras = f.fontWeight() >= QFont::Bold;
  s.Italique = f.fontItalic();
  s.Souligne = f.fontUnderline();
  return s;
}

}  // namespace

void ChargeTexteRTF(QTextDocument& document, const std::vector<std::string>& lignes) {
  const TDocumentRTF lu = LitDocumentRTF(lignes);
  // Segments without a face take the default font named in the lines, or Times New Roman when the
  // lines name none.
  const std::string policeDefaut = lu.PoliceDefaut.empty() ? "Times New Roman" : lu.PoliceDefaut;
  document.clear();
  QTextCursor curseur(&document);
  // One edit block makes the whole load a single undo step.
  curseur.beginEditBlock();
  bool premier = true;
  for (const auto& p : lu.Paragraphes) {
    QTextBlockFormat bloc;
    bloc.setAlignment(AlignementQt(p.Alignement));
    bloc.setTextIndent(p.RetraitPremiere * PixelsParTwip);
    bloc.setLeftMargin(p.RetraitGauche * PixelsParTwip);
    bloc.setRightMargin(p.RetraitDroit * PixelsParTwip);
    const QTextCharFormat formatBloc =
        p.Segments.empty() ? QTextCharFormat() : FormatQt(p.Segments.front(), policeDefaut);
    // A cleared document already holds one empty block. The first paragraph reuses it, because
    // inserting a new block would leave an empty paragraph in front.
    if (premier) {
      curseur.setBlockFormat(bloc);
      curseur.setBlockCharFormat(formatBloc);
    } else {
      curseur.insertBlock(bloc, formatBloc);
    }
    premier = false;
    for (const auto& s : p.Segments) {
      QString texte = platform::qt::Q(s.Texte);
      // Line breaks inside a paragraph become Qt's line separator so they do not split the block;
      // TexteRTFDuDocument turns them back into newlines.
      texte.replace(QChar('\n'), QChar::LineSeparator);
      curseur.insertText(texte, FormatQt(s, policeDefaut));
    }
    // An empty paragraph types in its format.
    if (p.Segments.size() == 1 && p.Segments.front().Texte.empty()) curseur.setCharFormat(formatBloc);
  }
  curseur.endEditBlock();
  // The load is not counted as a user change.
  document.setModified(false);
}

std::vector<std::string> TexteRTFDuDocument(const QTextDocument& document, const std::string& policeDefaut,
                                            int32_t demiPointsDefaut) {
  TDocumentRTF sortie;
  sortie.PoliceDefaut = policeDefaut;
  sortie.DemiPointsDefaut = demiPointsDefaut;
  // A cleared document has a single block of length 1, which is only its terminator; it gives no
  // paragraphs.
  const bool vide = document.blockCount() == 1 && document.firstBlock().length() <= 1;
  for (QTextBlock b = document.firstBlock(); !vide && b.isValid(); b = b.next()) {
    TParagrapheRTF p;
    const QTextBlockFormat bf = b.blockFormat();
    const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    // Centre is tested before right; any other horizontal alignment is stored as left.
    p.Alignement = a & Qt::AlignHCenter ? AlignCentre : a & Qt::AlignRight ? AlignDroite : AlignGauche;
    p.RetraitPremiere = Twips(bf.textIndent());
    p.RetraitGauche = Twips(bf.leftMargin());
    p.RetraitDroit = Twips(bf.rightMargin());
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fr = it.fragment();
      if (!fr.isValid()) continue;
      QString texte = fr.text();
      texte.replace(QChar::LineSeparator, QChar('\n'));
      // Embedded objects leave a placeholder character, which the stored text drops.
      texte.remove(QChar::ObjectReplacementCharacter);
      p.Segments.push_back(SegmentDe(fr.charFormat(), platform::qt::VersStd(texte), document.defaultFont()));
    }
    // A block without fragments keeps its character format as one empty segment, which
    // ChargeTexteRTF reapplies so that an empty line keeps its font.
    if (p.Segments.empty()) p.Segments.push_back(SegmentDe(b.charFormat(), "", document.defaultFont()));
    sortie.Paragraphes.push_back(std::move(p));
  }
  std::vector<std::string> lignes = EcritTexteRTF(sortie);
  RetireGroupeGenerateur(lignes);
  return lignes;
}

}  // namespace views
