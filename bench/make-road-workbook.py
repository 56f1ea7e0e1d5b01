#!/usr/bin/env python3
"""Writes the workbook the road comparison places: ROWS x COLUMNS cells (1,000 x 20 unless given)
of short texts and numbers under mixed number formats, a third of the cells bordered in all 13
border styles Excel has, every seventh of those filled, every 29th cell hatched by a pattern, and a
merge of two cells every tenth row. Written part by part as Excel stores them, as
examples/make-example-workbook.py does (with its parts around the sheet, "Doors"), so nothing but
Python is needed.
    make-road-workbook.py TARGET.xlsx [ROWS [COLUMNS]]"""

import importlib.util
import sys
import zipfile
from pathlib import Path

# The package parts around the sheet are the bundled example's: its one sheet is "Doors".
EXAMPLE = importlib.util.spec_from_file_location(
    "example", Path(__file__).resolve().parent.parent / "examples" / "make-example-workbook.py")
example = importlib.util.module_from_spec(EXAMPLE)
EXAMPLE.loader.exec_module(example)

BORDER_STYLES = ["thin", "medium", "dashed", "dotted", "thick", "double", "hair", "mediumDashed", "dashDot",
                 "mediumDashDot", "dashDotDot", "mediumDashDotDot", "slantDashDot"]
# Built-in formats (general, 0.00, #,##0, 0%, a date) and two of the workbook's own.
NUMBER_FORMATS = [0, 2, 3, 9, 14, 164, 165]
OWN_FORMATS = '<numFmts count="2"><numFmt numFmtId="164" formatCode="0.00&quot; m&quot;"/>' \
              '<numFmt numFmtId="165" formatCode="#,##0.0;[Red]\\-#,##0.0"/></numFmts>'
FILLS = ['<fill><patternFill patternType="none"/></fill>', '<fill><patternFill patternType="gray125"/></fill>',
         '<fill><patternFill patternType="solid"><fgColor rgb="FFDDEBF7"/><bgColor indexed="64"/></patternFill></fill>',
         '<fill><patternFill patternType="lightUp"><fgColor rgb="FFC00000"/><bgColor rgb="FFFFF2CC"/></patternFill></fill>']


def styles():
    edge = '<{0} style="{1}"><color auto="1"/></{0}>'
    borders = ['<border><left/><right/><top/><bottom/><diagonal/></border>'] + [
        "<border>" + "".join(edge.format(side, style) for side in ("left", "right", "top", "bottom")) +
        "<diagonal/></border>" for style in BORDER_STYLES]
    # One style per (number format, border or none, fill): border 0 is none, fill 0 none, 2 solid, 3 hatch.
    xfs = []
    for number in NUMBER_FORMATS:
        for border in range(len(borders)):
            for fill in (0, 2, 3):
                xfs.append('<xf numFmtId="%d" fontId="0" fillId="%d" borderId="%d" xfId="0" applyNumberFormat="1" '
                           'applyFill="1" applyBorder="1"/>' % (number, fill, border))
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">' + OWN_FORMATS +
            '<fonts count="1"><font><sz val="10"/><name val="Arial"/></font></fonts>'
            '<fills count="%d">%s</fills><borders count="%d">%s</borders>'
            '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
            '<cellXfs count="%d">%s</cellXfs>'
            '<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>'
            % (len(FILLS), "".join(FILLS), len(borders), "".join(borders), len(xfs), "".join(xfs)))


def style_index(number, border, fill):
    fills = (0, 2, 3)
    return (NUMBER_FORMATS.index(number) * (len(BORDER_STYLES) + 1) + border) * len(fills) + fills.index(fill)


def column_name(index):
    name = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        name = chr(65 + rest) + name
    return name


def sheet(rows, columns, texts):
    row_xml = []
    merges = []
    for r in range(rows):
        cells = []
        for c in range(columns):
            n = r * columns + c
            bordered = n % 3 == 0
            border = 1 + (n // 3) % len(BORDER_STYLES) if bordered else 0
            fill = 3 if n % 29 == 0 else 2 if bordered and (n // 3) % 7 == 0 else 0
            number = NUMBER_FORMATS[n % len(NUMBER_FORMATS)]
            address = "%s%d" % (column_name(c), r + 1)
            s = style_index(number, border, fill)
            if c % 4 == 0:
                cells.append('<c r="%s" s="%d" t="s"><v>%d</v></c>' % (address, s, len(texts)))
                texts.append("R%dC%d" % (r + 1, c + 1))
            else:
                cells.append('<c r="%s" s="%d"><v>%s</v></c>' % (address, s, repr(round((n * 37 % 1000) / 7.0, 3))))
        row_xml.append('<row r="%d">%s</row>' % (r + 1, "".join(cells)))
        if r % 10 == 5 and columns >= 3:
            merges.append("B%d:C%d" % (r + 1, r + 1))
    merge_xml = '<mergeCells count="%d">%s</mergeCells>' % (
        len(merges), "".join('<mergeCell ref="%s"/>' % m for m in merges)) if merges else ""
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
            '<dimension ref="A1:%s%d"/><sheetData>%s</sheetData>%s</worksheet>'
            % (column_name(columns - 1), rows, "".join(row_xml), merge_xml))


def main():
    target = sys.argv[1]
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    columns = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    texts = []
    worksheet = sheet(rows, columns, texts)
    strings = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
               '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="%d" uniqueCount="%d">'
               % (len(texts), len(texts)) + "".join("<si><t>%s</t></si>" % text for text in texts) + "</sst>")
    parts = [("[Content_Types].xml", example.CONTENT_TYPES), ("_rels/.rels", example.ROOT_RELS),
             ("xl/workbook.xml", example.WORKBOOK), ("xl/_rels/workbook.xml.rels", example.WORKBOOK_RELS),
             ("xl/styles.xml", styles()), ("xl/sharedStrings.xml", strings), ("xl/worksheets/sheet1.xml", worksheet)]
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as book:
        for name, text in parts:
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            book.writestr(info, text.encode("utf-8"))
    print(target)


if __name__ == "__main__":
    main()
