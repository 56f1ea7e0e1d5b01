#!/usr/bin/env python3
"""Writes example.xlsx, the workbook the bundled examples place: a door schedule showing fonts,
character runs, merged cells, borders, fills, a pattern, a shape and a picture; and
example-revised.xlsx, a later revision of it that the update examples read. The workbooks are
written part by part as Excel stores them, so nothing but Python is needed to make them again.
An optional argument names the folder to write them to."""

import struct
import sys
import zipfile
import zlib
from pathlib import Path

EMU_PER_POINT = 12700


def png(width, height, pixel):
    """A true-colour PNG whose pixel (x, y) is the (r, g, b) that pixel() gives."""
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def north_arrow(x, y):
    """A north arrow: a dark triangle pointing up on a pale disc."""
    cx, cy, r = 31.5, 31.5, 30
    inside = (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    half = (y - 8) * 0.45
    arrow = 8 <= y <= 52 and abs(x - cx) <= half
    if arrow:
        return (31, 56, 100) if x <= cx else (91, 155, 213)
    return (221, 235, 247) if inside else (255, 255, 255)


CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Default Extension="png" ContentType="image/png"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>
<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>
<Override PartName="/xl/drawings/drawing1.xml" ContentType="application/vnd.openxmlformats-officedocument.drawing+xml"/>
</Types>"""

ROOT_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>"""

WORKBOOK = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="Doors" sheetId="1" r:id="rId1"/></sheets>
</workbook>"""

WORKBOOK_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>
</Relationships>"""

# Fonts: 0 body (Arial 10), 1 title, 2 header, 3 Times New Roman italic, 4 Courier New, 5 note.
# Fills: 2 title blue, 3 header grey, 4 the rating pattern (light up, red on cream), 5 note cream.
# Borders: 1 thin box, 2 the headers' box: medium along the title's frame (in its colour) and
# medium below, 3 the title's medium frame, 4 thin box with a medium top under the headers. An edge
# two cells share is written on both, the same, so that it is drawn as written whichever cell it is
# taken from. Cell formats 11 to 14 are 3, 4, 7 and 8 with border 4, for the first door's row.
STYLES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="1"><numFmt numFmtId="164" formatCode="0.00&quot; m&quot;"/></numFmts>
<fonts count="6">
<font><sz val="10"/><name val="Arial"/></font>
<font><b/><sz val="14"/><color rgb="FF1F3864"/><name val="Arial"/></font>
<font><b/><sz val="10"/><color rgb="FF1F3864"/><name val="Arial"/></font>
<font><i/><sz val="11"/><name val="Times New Roman"/></font>
<font><sz val="10"/><color rgb="FF375623"/><name val="Courier New"/></font>
<font><i/><sz val="9"/><color rgb="FF7F6000"/><name val="Arial"/></font>
</fonts>
<fills count="6">
<fill><patternFill patternType="none"/></fill>
<fill><patternFill patternType="gray125"/></fill>
<fill><patternFill patternType="solid"><fgColor rgb="FFDDEBF7"/><bgColor indexed="64"/></patternFill></fill>
<fill><patternFill patternType="solid"><fgColor rgb="FFD9D9D9"/><bgColor indexed="64"/></patternFill></fill>
<fill><patternFill patternType="lightUp"><fgColor rgb="FFC00000"/><bgColor rgb="FFFFF2CC"/></patternFill></fill>
<fill><patternFill patternType="solid"><fgColor rgb="FFFFF2CC"/><bgColor indexed="64"/></patternFill></fill>
</fills>
<borders count="5">
<border><left/><right/><top/><bottom/><diagonal/></border>
<border><left style="thin"><color auto="1"/></left><right style="thin"><color auto="1"/></right><top style="thin"><color auto="1"/></top><bottom style="thin"><color auto="1"/></bottom><diagonal/></border>
<border><left style="thin"><color auto="1"/></left><right style="thin"><color auto="1"/></right><top style="medium"><color rgb="FF1F3864"/></top><bottom style="medium"><color auto="1"/></bottom><diagonal/></border>
<border><left style="medium"><color rgb="FF1F3864"/></left><right style="medium"><color rgb="FF1F3864"/></right><top style="medium"><color rgb="FF1F3864"/></top><bottom style="medium"><color rgb="FF1F3864"/></bottom><diagonal/></border>
<border><left style="thin"><color auto="1"/></left><right style="thin"><color auto="1"/></right><top style="medium"><color auto="1"/></top><bottom style="thin"><color auto="1"/></bottom><diagonal/></border>
</borders>
<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>
<cellXfs count="15">
<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>
<xf numFmtId="0" fontId="1" fillId="2" borderId="3" xfId="0" applyFont="1" applyFill="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf>
<xf numFmtId="0" fontId="2" fillId="3" borderId="2" xfId="0" applyFont="1" applyFill="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center" wrapText="1"/></xf>
<xf numFmtId="0" fontId="0" fillId="0" borderId="1" xfId="0" applyBorder="1" applyAlignment="1"><alignment vertical="center"/></xf>
<xf numFmtId="164" fontId="0" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyBorder="1" applyAlignment="1"><alignment vertical="center"/></xf>
<xf numFmtId="0" fontId="3" fillId="0" borderId="1" xfId="0" applyFont="1" applyBorder="1" applyAlignment="1"><alignment vertical="center"/></xf>
<xf numFmtId="0" fontId="4" fillId="0" borderId="1" xfId="0" applyFont="1" applyBorder="1" applyAlignment="1"><alignment vertical="center"/></xf>
<xf numFmtId="0" fontId="0" fillId="4" borderId="1" xfId="0" applyFill="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf>
<xf numFmtId="0" fontId="5" fillId="5" borderId="1" xfId="0" applyFont="1" applyFill="1" applyBorder="1" applyAlignment="1"><alignment vertical="center" wrapText="1"/></xf>
<xf numFmtId="0" fontId="2" fillId="3" borderId="1" xfId="0" applyFont="1" applyFill="1" applyBorder="1" applyAlignment="1"><alignment horizontal="right" vertical="center"/></xf>
<xf numFmtId="164" fontId="2" fillId="3" borderId="1" xfId="0" applyNumberFormat="1" applyFont="1" applyFill="1" applyBorder="1" applyAlignment="1"><alignment vertical="center"/></xf>
<xf numFmtId="0" fontId="0" fillId="0" borderId="4" xfId="0" applyBorder="1" applyAlignment="1"><alignment vertical="center"/></xf>
<xf numFmtId="164" fontId="0" fillId="0" borderId="4" xfId="0" applyNumberFormat="1" applyBorder="1" applyAlignment="1"><alignment vertical="center"/></xf>
<xf numFmtId="0" fontId="0" fillId="4" borderId="4" xfId="0" applyFill="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf>
<xf numFmtId="0" fontId="5" fillId="5" borderId="4" xfId="0" applyFont="1" applyFill="1" applyBorder="1" applyAlignment="1"><alignment vertical="center" wrapText="1"/></xf>
</cellXfs>
<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>
</styleSheet>"""

PLAIN = ["Door schedule \u2013 level 2", "Mark", "Width", "Leaf", "Rating", "Notes", "D-201", "D-202", "D-203",
         "D-204", "Steel", "Glass", "FD30", "FD60", "Vision panel",
         "Pair of leaves, held open until the fire alarm sounds", "Kick plate", "Total width"]
# Character runs: a bold red word inside a plain text, and a superscript.
RICH = ["<r><t xml:space=\"preserve\">Timber, </t></r>"
        "<r><rPr><b/><sz val=\"10\"/><color rgb=\"FFC00000\"/><rFont val=\"Arial\"/></rPr><t>painted</t></r>",
        "<r><t xml:space=\"preserve\">Oak veneer 2</t></r>"
        "<r><rPr><vertAlign val=\"superscript\"/><sz val=\"10\"/><rFont val=\"Arial\"/></rPr><t>nd</t></r>"
        "<r><t xml:space=\"preserve\"> grade</t></r>"]


def shared_strings():
    items = ["<si><t>%s</t></si>" % text for text in PLAIN] + ["<si>%s</si>" % runs for runs in RICH]
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"%d\" uniqueCount=\"%d\">"
            % (len(items), len(items)) + "".join(items) + "</sst>")


def s(text):
    return PLAIN.index(text)


# (address, style, kind, value): kind "s" a shared string index, "n" a number, "f" a formula with
# its cached result.
CELLS = [
    ("A1", 1, "s", s("Door schedule \u2013 level 2")), ("B1", 1, None, None), ("C1", 1, None, None),
    ("D1", 1, None, None), ("E1", 1, None, None),
    ("A2", 2, "s", s("Mark")), ("B2", 2, "s", s("Width")), ("C2", 2, "s", s("Leaf")),
    ("D2", 2, "s", s("Rating")), ("E2", 2, "s", s("Notes")),
    ("A3", 11, "s", s("D-201")), ("B3", 12, "n", 0.9), ("C3", 11, "s", len(PLAIN)),
    ("D3", 13, "s", s("FD30")), ("E3", 14, "s", s("Vision panel")),
    ("A4", 3, "s", s("D-202")), ("B4", 4, "n", 1.2), ("C4", 5, "s", s("Steel")),
    ("D4", 7, "s", s("FD60")), ("E4", 8, "s", s("Pair of leaves, held open until the fire alarm sounds")),
    ("A5", 3, "s", s("D-203")), ("B5", 4, "n", 0.8), ("C5", 6, "s", s("Glass")),
    ("D5", 3, None, None), ("E5", 8, None, None),
    ("A6", 3, "s", s("D-204")), ("B6", 4, "n", 1.0), ("C6", 3, "s", len(PLAIN) + 1),
    ("D6", 7, "s", s("FD30")), ("E6", 8, "s", s("Kick plate")),
    ("A7", 9, "s", s("Total width")), ("B7", 10, "f", ("SUM(B3:B6)", 3.9)),
    ("C7", 9, None, None), ("D7", 9, None, None), ("E7", 9, None, None),
]
# The revision a colleague saves later: D-202 widened to 1.25 and D-203 given a fire rating. The
# update examples copy it over the placed workbook.
REVISED_CELLS = [{"B4": ("B4", 4, "n", 1.25), "D5": ("D5", 7, "s", s("FD30")),
                  "B7": ("B7", 10, "f", ("SUM(B3:B6)", 3.95))}.get(cell[0], cell) for cell in CELLS]
MERGES = ["A1:E1", "E4:E5", "C7:E7"]
ROW_HEIGHTS = {1: 27, 2: 18, 4: 24, 5: 24}
COLUMN_WIDTHS = [(1, 12), (2, 10), (3, 24), (4, 9), (5, 30)]


def cell_xml(address, style, kind, value):
    if kind is None:
        return '<c r="%s" s="%d"/>' % (address, style)
    if kind == "s":
        return '<c r="%s" s="%d" t="s"><v>%d</v></c>' % (address, style, value)
    if kind == "n":
        return '<c r="%s" s="%d"><v>%s</v></c>' % (address, style, repr(value))
    formula, cached = value
    return '<c r="%s" s="%d"><f>%s</f><v>%s</v></c>' % (address, style, formula, repr(cached))


def sheet(cells):
    rows = {}
    for cell in cells:
        rows.setdefault(int(cell[0][1:]), []).append(cell_xml(*cell))
    row_xml = []
    for number in sorted(rows):
        height = ROW_HEIGHTS.get(number)
        extra = ' ht="%g" customHeight="1"' % height if height else ""
        row_xml.append('<row r="%d"%s>%s</row>' % (number, extra, "".join(rows[number])))
    cols = "".join('<col min="%d" max="%d" width="%g" customWidth="1"/>' % (c, c, w) for c, w in COLUMN_WIDTHS)
    merges = "".join('<mergeCell ref="%s"/>' % m for m in MERGES)
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
            "<dimension ref=\"A1:E11\"/><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>"
            "<sheetFormatPr defaultRowHeight=\"15\"/><cols>%s</cols><sheetData>%s</sheetData>"
            "<mergeCells count=\"%d\">%s</mergeCells><drawing r:id=\"rId1\"/></worksheet>"
            % (cols, "".join(row_xml), len(MERGES), merges))


SHEET_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing" Target="../drawings/drawing1.xml"/>
</Relationships>"""

DRAWING_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="../media/image1.png"/>
</Relationships>"""


def marker(tag, col, col_points, row, row_points):
    return ("<xdr:%s><xdr:col>%d</xdr:col><xdr:colOff>%d</xdr:colOff><xdr:row>%d</xdr:row>"
            "<xdr:rowOff>%d</xdr:rowOff></xdr:%s>"
            % (tag, col, col_points * EMU_PER_POINT, row, row_points * EMU_PER_POINT, tag))


def drawing():
    # A rounded "Revised" stamp over rows 8 to 10 and the north arrow beside it.
    stamp = (marker("from", 0, 6, 7, 4) + marker("to", 2, 40, 10, 4) +
             "<xdr:sp macro=\"\" textlink=\"\"><xdr:nvSpPr><xdr:cNvPr id=\"2\" name=\"Revision stamp\"/><xdr:cNvSpPr/>"
             "</xdr:nvSpPr><xdr:spPr><a:prstGeom prst=\"roundRect\"><a:avLst/></a:prstGeom>"
             "<a:solidFill><a:srgbClr val=\"E2EFDA\"/></a:solidFill><a:ln w=\"19050\"><a:solidFill>"
             "<a:srgbClr val=\"375623\"/></a:solidFill></a:ln></xdr:spPr><xdr:txBody>"
             "<a:bodyPr vertOverflow=\"clip\" rtlCol=\"0\" anchor=\"ctr\"/><a:lstStyle/><a:p><a:pPr algn=\"ctr\"/>"
             "<a:r><a:rPr lang=\"en-GB\" sz=\"1100\" b=\"1\"><a:solidFill><a:srgbClr val=\"375623\"/></a:solidFill>"
             "<a:latin typeface=\"Arial\"/></a:rPr><a:t>Revision B \u2013 checked</a:t></a:r></a:p></xdr:txBody>"
             "</xdr:sp><xdr:clientData/>")
    picture = (marker("from", 4, 96, 7, 2) + marker("to", 4, 144, 10, 6) +
               "<xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"3\" name=\"North arrow\"/><xdr:cNvPicPr>"
               "<a:picLocks noChangeAspect=\"1\"/></xdr:cNvPicPr></xdr:nvPicPr><xdr:blipFill>"
               "<a:blip r:embed=\"rId1\"/><a:stretch><a:fillRect/></a:stretch></xdr:blipFill><xdr:spPr>"
               "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></xdr:spPr></xdr:pic><xdr:clientData/>")
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
            "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
            "<xdr:twoCellAnchor>%s</xdr:twoCellAnchor><xdr:twoCellAnchor editAs=\"oneCell\">%s</xdr:twoCellAnchor>"
            "</xdr:wsDr>" % (stamp, picture))


def write_workbook(target, cells):
    parts = [
        ("[Content_Types].xml", CONTENT_TYPES), ("_rels/.rels", ROOT_RELS), ("xl/workbook.xml", WORKBOOK),
        ("xl/_rels/workbook.xml.rels", WORKBOOK_RELS), ("xl/styles.xml", STYLES),
        ("xl/sharedStrings.xml", shared_strings()), ("xl/worksheets/sheet1.xml", sheet(cells)),
        ("xl/worksheets/_rels/sheet1.xml.rels", SHEET_RELS), ("xl/drawings/drawing1.xml", drawing()),
        ("xl/drawings/_rels/drawing1.xml.rels", DRAWING_RELS),
    ]
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as book:
        for name, text in parts:
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            book.writestr(info, text.encode("utf-8"))
        info = zipfile.ZipInfo("xl/media/image1.png", date_time=(1980, 1, 1, 0, 0, 0))
        book.writestr(info, png(64, 64, north_arrow))
    print(target)


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent
    write_workbook(folder / "example.xlsx", CELLS)
    write_workbook(folder / "example-revised.xlsx", REVISED_CELLS)


if __name__ == "__main__":
    main()
