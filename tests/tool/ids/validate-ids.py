#!/usr/bin/python3
"""Validates IDS files against the IDS schema; prints each file's first
fault and exits 1 when one is not valid.

Usage: validate-ids.py SCHEMA FILE...

Debian's python3-xmlschema carries the W3C meta-schemas that the IDS schema
imports by URL, so the check needs no network."""
import sys

import xmlschema


def main():
    schema = xmlschema.XMLSchema(sys.argv[1])
    faults = 0
    for name in sys.argv[2:]:
        try:
            schema.validate(name)
        except xmlschema.XMLSchemaException as fault:
            print(f"{name}: {fault}")
            faults += 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
