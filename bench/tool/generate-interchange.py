#!/usr/bin/env python3
"""Writes large inputs for the import's memory measurement: a bSDD
dictionary (import model 2.0) or a directory of CSV tables, of about the
size asked for, the same bytes for the same arguments.

  generate-interchange.py bsdd SIZE_MB OUT.json
  generate-interchange.py csv SIZE_MB OUT_DIR      (values.csv takes most of it)

The dictionary has the shape of a product classification: sixteen top-level
classes and a few more, trees up to four levels deep, a pool of properties (a quarter of them
value lists with coded values), up to one class property per class,
definitions, and IFC entities on a third of the classes: about 200 bytes a
class, as in large product dictionaries. Tables of a given size are
mostly values of value-list properties, the largest table of a real
catalogue.
"""

import json
import os
import random
import sys

WORDS = ("duct fan damper valve pump boiler chiller coil filter grille diffuser pipe fitting elbow tee "
         "reducer sensor actuator controller heater cooler exchanger tank vessel silencer louvre hood "
         "nozzle trap drain gully cable tray conduit busbar panel switch socket luminaire detector "
         "sprinkler hydrant alarm").split()


def text(rng, count):
    return " ".join(rng.choice(WORDS) for _ in range(count))


def bsdd(size_bytes, out_path):
    rng = random.Random(20)
    properties = []
    for p in range(2000):
        prop = {"Code": f"P{p:05d}", "Name": text(rng, 2).title(), "Definition": text(rng, 8)}
        kind = p % 4
        if kind == 0:
            prop["DataType"] = "String"
            prop["AllowedValues"] = [{"Code": f"P{p:05d}-V{v}", "Value": text(rng, 2), "SortNumber": v + 1}
                                     for v in range(rng.randint(3, 8))]
        elif kind == 1:
            prop["DataType"] = "Real"
            prop["Units"] = [rng.choice(["mm", "m2", "m3/h", "Pa", "kW"])]
        elif kind == 2:
            prop["DataType"] = "Boolean"
        else:
            prop["DataType"] = "String"
        properties.append(prop)
    with open(out_path, "w", encoding="utf-8") as out:
        out.write('{"ModelVersion":"2.0","OrganizationCode":"bench","DictionaryCode":"mep",'
                  '"DictionaryName":"Generated","DictionaryVersion":"1.0","LanguageIsoCode":"EN",'
                  '"LanguageOnly":false,"UseOwnUri":false,"Properties":')
        out.write(json.dumps(properties, ensure_ascii=False, separators=(",", ":")))
        out.write(',"Classes":[')
        written = out.tell()
        index = 0
        parents = []  # the codes of the classes at each level of the tree being written
        while written < size_bytes or index < 16:
            level = 0 if index < 16 or rng.random() < 0.0005 else rng.randint(1, 3)
            level = min(level, len(parents))
            code = f"C{index:07d}"
            cls = {"Code": code, "Name": text(rng, 2).title(), "ClassType": "Class",
                   "Definition": text(rng, 4)}
            if level > 0:
                cls["ParentClassCode"] = parents[level - 1]
            if rng.random() < 0.3:
                cls["RelatedIfcEntityNamesList"] = [rng.choice(["IfcDuctSegment", "IfcPipeSegment", "IfcPump",
                                                                "IfcValve", "IfcFan", "IfcBoiler"])]
            cls["ClassProperties"] = [
                {"Code": f"{code}-{n}", "PropertyCode": f"P{p:05d}", "PropertySet": "Pset_Generated"}
                for n, p in enumerate(sorted(rng.sample(range(2000), rng.randint(0, 1))))]
            del parents[level:]
            parents.append(code)
            chunk = ("," if index else "") + json.dumps(cls, ensure_ascii=False, separators=(",", ":"))
            out.write(chunk)
            written += len(chunk.encode("utf-8"))
            index += 1
        out.write("]}\n")


def csv(size_bytes, out_dir):
    rng = random.Random(20)
    os.makedirs(out_dir, exist_ok=True)

    def table(name, header, rows):
        with open(os.path.join(out_dir, name), "w", encoding="utf-8", newline="") as out:
            out.write(header + "\r\n")
            for row in rows:
                out.write(row + "\r\n")

    table("disciplines.csv", "code,name,standardCode", [f"D{d},Discipline {d},S-D{d}" for d in range(8)])
    categories = [f"D{c % 8}/C{c}" for c in range(8000)]
    table("categories.csv", "path,parent,code,name,standardCode",
          [f"D{c % 8}/C{c},D{c % 8},C{c},{text(rng, 2)},S-C{c}" for c in range(8000)])
    with open(os.path.join(out_dir, "values.csv"), "w", encoding="utf-8", newline="") as out:
        out.write("property,number,text,standardCode\r\n")
        written = 0
        properties = 0
        while written < size_bytes or properties == 0:
            for v in range(1, 401):
                row = f"p{properties},{v},{text(rng, 4)},V{properties}-{v}\r\n"
                out.write(row)
                written += len(row)
            properties += 1
    table("properties.csv", "key,name,parameterType,storageType",
          [f"p{p},{text(rng, 2)},ValueList,5" for p in range(properties)])
    table("property-uses.csv", "category,property",
          [f"{categories[u % len(categories)]},p{u % properties}" for u in range(min(properties, 100000))])
    table("units.csv", "text,number", ["mm,1", "m,2"])


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("bsdd", "csv"):
        sys.exit(__doc__)
    size = int(float(sys.argv[2]) * 1_000_000)
    (bsdd if sys.argv[1] == "bsdd" else csv)(size, sys.argv[3])


if __name__ == "__main__":
    main()
