#!/usr/bin/python3
"""Prints what an XLSX workbook holds as JSON, for the tests of the export:
each sheet's cells by row, its frozen panes, its filter's range and its
column widths. Usage: read_workbook.py WORKBOOK.xlsx"""
import json
import sys

import openpyxl

workbook = openpyxl.load_workbook(sys.argv[1])
sheets = []
for sheet in workbook.worksheets:
    sheets.append({
        "name": sheet.title,
        "rows": [list(row) for row in sheet.iter_rows(values_only=True)],
        "freeze": sheet.freeze_panes,
        "filter": sheet.auto_filter.ref,
        "widths": [sheet.column_dimensions[openpyxl.utils.get_column_letter(i + 1)].width
                   for i in range(sheet.max_column)],
    })
json.dump(sheets, sys.stdout, ensure_ascii=False)
