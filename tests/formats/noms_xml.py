#!/usr/bin/python3
"""Reads an XML file with Python's own parser (expat), which decodes it by
the encoding it declares, and prints:
    the declared encoding (empty when none),
    "utf8" when the bytes are UTF-8 text, "pas-utf8" otherwise,
then one line per name: the text of each element named "name" (KML, GPX)
exactly as the parser reads it; the text of each "text", "tspan" or
"textPath" (SVG) as an SVG reader shows it (xml:space="default": line
breaks removed, tabs made blanks, the blanks at the ends dropped and runs of
blanks made one), when it shows any; and each "inkscape:label" (SVG layers)
exactly.
"""
import re
import sys
import xml.etree.ElementTree as ET


def main(chemin):
    octets = open(chemin, "rb").read()
    m = re.match(rb'<\?xml[^>]*encoding="([^"]+)"', octets)
    print(m.group(1).decode("ascii") if m else "")
    try:
        octets.decode("utf-8")
        print("utf8")
    except UnicodeDecodeError:
        print("pas-utf8")
    for e in ET.fromstring(octets).iter():
        local = e.tag.rsplit("}", 1)[-1]
        if local == "name" and e.text is not None:
            print(e.text)
        if local in ("text", "tspan", "textPath") and e.text:
            montre = texte_svg(e.text)
            if montre:
                print(montre)
        for cle, valeur in e.attrib.items():
            if cle.endswith("}label"):
                print(valeur)


def texte_svg(texte):
    """A text as SVG shows it with xml:space="default"."""
    texte = texte.replace("\r", "").replace("\n", "").replace("\t", " ")
    return re.sub(" +", " ", texte.strip(" "))


if __name__ == "__main__":
    sys.stdout.reconfigure(encoding="utf-8")
    main(sys.argv[1])
