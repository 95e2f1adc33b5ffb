#!/usr/bin/python3
"""Reads the survey lines of an export with a reader of its own format and
prints one line of points per line, "x y" pairs separated by blanks:

    kml FILE   Python's XML parser: the LineStrings under the folder
               "Cheminement - Galeries", longitude and latitude;
    gpx FILE   Python's XML parser: each track segment, latitude and longitude
               of its points in order;
    dxf FILE   ezdxf: each POLYLINE of the layer CAV_PTLEVER, X and Y;
    svg FILE   Python's XML parser: each polyline of the layers labelled
               "Cheminement" (or "<n>-Cheminement"), in document units.
"""
import sys
import xml.etree.ElementTree as ET

KML = "{http://www.opengis.net/kml/2.2}"
GPX = "{http://www.topografix.com/GPX/1/0}"
SVG = "{http://www.w3.org/2000/svg}"
INKSCAPE_LABEL = "{http://www.inkscape.org/namespaces/inkscape}label"


def kml(chemin):
    lignes = []
    for dossier in ET.parse(chemin).getroot().iter(KML + "Folder"):
        nom = dossier.find(KML + "name")
        if nom is None or nom.text != "Cheminement - Galeries":
            continue
        for coordonnees in dossier.iter(KML + "coordinates"):
            points = []
            for triplet in (coordonnees.text or "").split():
                lon, lat = triplet.split(",")[:2]
                points.append((float(lon), float(lat)))
            lignes.append(points)
    return lignes


def gpx(chemin):
    lignes = []
    for segment in ET.parse(chemin).getroot().iter(GPX + "trkseg"):
        lignes.append([(float(p.get("lat")), float(p.get("lon"))) for p in segment.iter(GPX + "trkpt")])
    return lignes


def dxf(chemin):
    import ezdxf
    lignes = []
    for e in ezdxf.readfile(chemin).modelspace():
        if e.dxftype() == "POLYLINE" and e.dxf.layer == "CAV_PTLEVER":
            lignes.append([(v.dxf.location[0], v.dxf.location[1]) for v in e.vertices])
    return lignes


def svg(chemin):
    lignes = []
    for calque in ET.parse(chemin).getroot().iter(SVG + "g"):
        libelle = calque.get(INKSCAPE_LABEL) or ""
        if libelle != "Cheminement" and not libelle.endswith("-Cheminement"):
            continue
        for p in calque.iter(SVG + "polyline"):
            nombres = [float(n) for n in p.get("points").replace(",", " ").split()]
            lignes.append(list(zip(nombres[0::2], nombres[1::2])))
    return lignes


def main(format_, chemin):
    for points in {"kml": kml, "gpx": gpx, "dxf": dxf, "svg": svg}[format_](chemin):
        print(" ".join(f"{x!r} {y!r}" for x, y in points))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
