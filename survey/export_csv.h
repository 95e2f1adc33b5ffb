#pragma once
// The CSV export of a cave written while it is built.
namespace survey {

class TCavite;
class TSauveFichTxt;

// The text of TCavite::TexteFichierCSV appended to the file's Texte row by
// row; during TSauveFichTxt::EcritEnConstruisant the text goes to the file
// a megabyte at a time instead of being held whole.
void EcritTexteCSV(TCavite& cavite, TSauveFichTxt& fichier);

}  // namespace survey
