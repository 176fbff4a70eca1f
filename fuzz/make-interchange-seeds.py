#!/usr/bin/env python3
"""Writes the hand-made seeds of the IDS and workbook fuzz targets.

    fuzz/make-interchange-seeds.py CORPUS_DIRECTORY   (normally fuzz/corpus)

The exports of catalogues beside them were written by the tool:
    pevo-catalog export --to ids catalog/sample/catalog.json -o ids/sample-duct.ids --category HVAC/AIR/DUCT --title Ducts
    pevo-catalog export --to ids fuzz/corpus/authoring/small.json -o ids/small.ids
    pevo-catalog export --to xlsx fuzz/corpus/authoring/small.json -o xlsx/small.xlsx
The workbook seeds here are made from xlsx/small.xlsx, which must be there.
"""

import io
import re
import struct
import sys
import zipfile
from pathlib import Path

IDS = "http://standards.buildingsmart.org/IDS"
XS = "http://www.w3.org/2001/XMLSchema"


def ids(specifications, head='<?xml version="1.0" encoding="UTF-8"?>\n'):
    return (head + f'<ids xmlns="{IDS}" xmlns:xs="{XS}">\n<info><title>Seed</title></info>\n'
            f"<specifications>\n{specifications}</specifications>\n</ids>\n")


def spec(identifier, requirements="", applicability=""):
    return (f'<specification name="S" ifcVersion="IFC4" identifier="{identifier}">'
            f"<applicability>{applicability}</applicability><requirements>{requirements}</requirements>"
            "</specification>\n")


def prop(base, values=(), attributes=""):
    enumeration = "".join(f'<xs:enumeration value="{v}"/>' for v in values)
    value = f'<value><xs:restriction base="xs:string">{enumeration}</xs:restriction></value>' if values else ""
    return (f"<property{attributes}><propertySet><simpleValue>Pset</simpleValue></propertySet>"
            f"<baseName><simpleValue>{base}</simpleValue></baseName>{value}</property>")


def ids_seeds():
    entity = '<entity><name><simpleValue>IFCDUCTSEGMENT</simpleValue></name></entity>'
    classification = '<classification><value><simpleValue>23-30</simpleValue></value></classification>'
    return {
        # Predefined entities, character references, CDATA, comments and
        # processing instructions inside the texts the import keeps.
        "entities.ids": ids(spec("HVAC/A&amp;B", prop("W&lt;&#x10FFFF;&#65;", ["a&quot;", "&apos;b"]),
                                 entity + classification)
                            .replace("<requirements>", "<requirements><!-- c --><?pi x?>")
                            .replace("<title>Seed</title>", "<title><![CDATA[<Seed & co>]]></title>")),
        # Internal entities that expand a billion times, and an external one
        # naming a local file and a URL: a document type declaration is
        # refused before any entity is declared.
        "doctype-billion-laughs.ids": ids(spec("HVAC/X", prop("&l3;")), head=(
            '<?xml version="1.0"?>\n<!DOCTYPE ids [<!ENTITY l0 "ha"><!ENTITY l1 "&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;">'
            '<!ENTITY l2 "&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;"><!ENTITY l3 "&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;">]>\n')),
        "doctype-external.ids": ids(spec("HVAC/X", prop("&x;&y;")), head=(
            '<?xml version="1.0"?>\n<!DOCTYPE ids SYSTEM "http://example.invalid/ids.dtd" '
            '[<!ENTITY x SYSTEM "file:///etc/passwd"><!ENTITY y SYSTEM "http://example.invalid/y">]>\n')),
        # Nesting at the reader's bound and one past it.
        "deep-64.ids": ids("<specification>" + "<a>" * 61 + "</a>" * 61 + "</specification>\n"),
        "deep-65.ids": ids("<specification>" + "<a>" * 62 + "</a>" * 62 + "</specification>\n"),
        # A long attribute and a long text, repeated attributes of other
        # namespaces, an identifier of many steps.
        "huge-attribute.ids": ids(spec("HVAC/" + "/".join(["S"] * 140), prop("W"))
                                  .replace('name="S"', 'name="' + "n" * 20000 + '" xmlns:o="urn:o" o:name="x"')),
        # Many values and specifications at one level, and what the
        # catalogue cannot keep: facets, restrictions, prohibited uses.
        "many.ids": ids("".join(spec(f"HVAC/AIR/C{i}", prop("W", [f"v{j}" for j in range(i, i + 20)]) +
                                     prop("V", attributes=' cardinality="prohibited"') + prop("W"))
                                for i in range(30)) +
                        spec("", "<attribute/><material/>", "<partOf/>") + spec("HVAC/AIR/C1", prop("W"))),
        # The same document in UTF-16 with a byte-order mark.
        "utf16.ids": ids(spec("HVAC/AIR", prop("Wärme", ["Ä", "漢"])),
                         head='<?xml version="1.0" encoding="UTF-16"?>\n').encode("utf-16"),
    }


def zip_bytes(parts, method=zipfile.ZIP_DEFLATED):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", method) as archive:
        for name, data in parts:
            # A fixed time, so that the seeds are the same bytes each time.
            archive.writestr(zipfile.ZipInfo(name, (1980, 1, 1, 0, 0, 0)), data, method)
    return out.getvalue()


def with_recorded_size(archive, part, size):
    """The archive with the uncompressed size recorded for `part` (in its
    local header and its central directory entry) replaced by `size`."""
    data = bytearray(archive)
    name = part.encode()
    for signature, size_at, name_length_at, name_at in ((b"PK\x03\x04", 22, 26, 30), (b"PK\x01\x02", 24, 28, 46)):
        at = data.find(signature)
        while at >= 0:
            length = struct.unpack_from("<H", data, at + name_length_at)[0]
            if data[at + name_at:at + name_at + length] == name:
                struct.pack_into("<I", data, at + size_at, size)
            at = data.find(signature, at + 4)
    return bytes(data)


READ_PARTS = ("xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml")


def xlsx_seeds(small):
    with zipfile.ZipFile(small) as archive:
        parts = [(name, archive.read(name)) for name in archive.namelist()]
    read = [(n, d) for n, d in parts if n in READ_PARTS or n.startswith("xl/worksheets/")]
    # Inline strings made shared ones (rich text runs for every second), and
    # the relation to the shared strings' part.
    strings = []

    def share(match):
        strings.append(match.group(2))
        return f'{match.group(1)} t="s"><v>{len(strings) - 1}</v></c>'
    shared = []
    for name, data in read:
        text = data.decode()
        if name.startswith("xl/worksheets/"):
            text = re.sub(r'(<c r="[A-Z]+\d+"(?: s="\d+")?) t="inlineStr"><is><t>(.*?)</t></is></c>', share, text)
        elif name == "xl/_rels/workbook.xml.rels":
            text = text.replace("</Relationships>", '<Relationship Id="rId99" Type="http://schemas.openxmlformats.org/'
                                'officeDocument/2006/relationships/sharedStrings" Target="/xl/sharedStrings.xml"/>'
                                "</Relationships>")
        shared.append((name, text.encode()))
    items = "".join(f"<si><t>{s}</t></si>" if i % 2 else f"<si><r><t>{s[:1]}</t></r><r><t>{s[1:]}</t></r>"
                    f"<rPh><t>x</t></rPh></si>" for i, s in enumerate(strings))
    shared.append(("xl/sharedStrings.xml",
                   f'<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">{items}</sst>'.encode()))
    bomb = zip_bytes([("xl/workbook.xml", b"<a/>"), ("xl/_rels/workbook.xml.rels", b"<b/>")])
    lying = zip_bytes([(n, d) for n, d in read if n != "xl/workbook.xml"] +
                      [("xl/workbook.xml", b"<workbook>" + b" " * (1 << 20) + b"</workbook>")])
    def with_sheet(data, *extra):
        """The read parts with the first sheet's data replaced by `data`."""
        sheet = re.sub(rb"<sheetData>.*</sheetData>", lambda _: b"<sheetData>" + data + b"</sheetData>",
                       dict(read)["xl/worksheets/sheet1.xml"], flags=re.S)
        return zip_bytes([(n, sheet if n == "xl/worksheets/sheet1.xml" else d) for n, d in read] + list(extra))
    main = b"http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    return {
        # What the readers were found to take without bound, and refuse now:
        # many small elements in one row (more than 64 MiB of XML held at once),
        # one long shared text named by many cells, a row past the last.
        "bomb-elements-in-row.xlsx": with_sheet(b"<row>" + b"<x/>" * 400000 + b"</row>"),
        "bomb-shared-text.xlsx": with_sheet(b"<row>" + b'<c t="s"><v>0</v></c>' * 300 + b"</row>",
                                            ("xl/sharedStrings.xml", b'<sst xmlns="' + main + b'"><si><t>' +
                                             b"x" * (1 << 20) + b"</t></si></sst>")),
        "row-past-last.xlsx": with_sheet(b'<row r="1048576"/><row/>'),
        # Sizes that ask for a zip64 field the archive lacks, which libzip
        # tells as no such file.
        "zip64-size-without-field.xlsx": with_recorded_size(bomb, "xl/workbook.xml", 0xFFFFFFFF),
        "parts-read-only.xlsx": zip_bytes(read),
        "stored.xlsx": zip_bytes(read, zipfile.ZIP_STORED),
        "shared-strings.xlsx": zip_bytes(shared),
        # Records 2 GiB for a part of four bytes: refused unread.
        "bomb-recorded-size.xlsx": with_recorded_size(bomb, "xl/workbook.xml", 0x7FFFFFFF),
        # Records 4 bytes for a part that inflates to a mebibyte: refused
        # once it inflates past its record.
        "bomb-inflates-past-record.xlsx": with_recorded_size(lying, "xl/workbook.xml", 4),
    }


def main():
    corpus = Path(sys.argv[1])
    for name, text in ids_seeds().items():
        (corpus / "ids" / name).write_bytes(text if isinstance(text, bytes) else text.encode())
    for name, data in xlsx_seeds(corpus / "xlsx" / "small.xlsx").items():
        (corpus / "xlsx" / name).write_bytes(data)


if __name__ == "__main__":
    main()
