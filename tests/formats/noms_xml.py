#!/usr/bin/python3
"""Reads an XML file with Python's own parser (expat), which decodes it by
the encoding it declares, and prints:
    the declared encoding (empty when none),
    "utf8" when the bytes are UTF-8 text, "pas-utf8" otherwise,
then one line per name: the text of each element named "name" (KML, GPX),
"text", "tspan" or "textPath" (SVG), and each "inkscape:label" (SVG layers),
stripped of the blanks at its ends.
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
        if local in ("name", "text", "tspan", "textPath") and e.text and e.text.strip():
            print(e.text.strip())
        for cle, valeur in e.attrib.items():
            if cle.endswith("}label"):
                print(valeur.strip())


if __name__ == "__main__":
    sys.stdout.reconfigure(encoding="utf-8")
    main(sys.argv[1])
