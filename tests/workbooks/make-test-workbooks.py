#!/usr/bin/env python3
"""Writes the small workbooks that tests of the project open (tests/workbooks/*.xlsx), each
made for what its tests look at: sheets and their visibility, merged blocks, borders, fonts and
character runs, row heights, a save time or none, shapes, pictures (metafiles among them) and a
chart, texts in other scripts. They are written part by part as Excel stores them, so nothing but
Python is needed to make them again, and the same script always writes the same bytes. An
optional argument names the folder to write them to."""

import importlib.util
import struct
import sys
import zipfile
from pathlib import Path
from xml.sax.saxutils import escape

EMU_PER_POINT = 12700
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
RELS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PACKAGE_RELS = "http://schemas.openxmlformats.org/package/2006/relationships"
HEADER = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
# Every workbook declares PNG and JPEG; a workbook holding metafiles declares their types too.
METAFILE_TYPES = {"emf": "image/x-emf", "wmf": "image/x-wmf"}
# The number of the first number format a workbook defines for itself; those below are built in.
FIRST_OWN_NUMBER_FORMAT = 164


def _example_script():
    """The example workbook's script, whose PNG writer the pictures here are made with too."""
    path = Path(__file__).resolve().parents[2] / "examples" / "make-example-workbook.py"
    spec = importlib.util.spec_from_file_location("make_example_workbook", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


png = _example_script().png


def grey_jpeg(blocks_wide, blocks_high):
    """A baseline JPEG of one grey component, every 8 by 8 block mid-grey: each block is a DC
    difference of category 0 and an end of block, both coded "0" by one-code Huffman tables."""
    def segment(marker, data):
        return struct.pack(">BBH", 0xFF, marker, len(data) + 2) + data

    quantisation = segment(0xDB, b"\x00" + b"\x01" * 64)
    frame = segment(0xC0, struct.pack(">BHHB", 8, blocks_high * 8, blocks_wide * 8, 1) + b"\x01\x11\x00")
    one_code = bytes([1] + [0] * 15) + b"\x00"  # one code of length 1, for symbol 0
    huffman = segment(0xC4, b"\x00" + one_code) + segment(0xC4, b"\x10" + one_code)
    scan = segment(0xDA, b"\x01\x01\x00\x00\x3f\x00")
    bits = "00" * (blocks_wide * blocks_high)
    bits += "1" * (-len(bits) % 8)
    data = bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))
    return b"\xff\xd8" + quantisation + frame + huffman + scan + data + b"\xff\xd9"


RED = 0x000000FF  # COLORREF 0x00BBGGRR


def emf(records, count):
    """An EMF 100 units wide and 50 high at 96 dots an inch: its header, then the records (count of
    them, end of file included)."""
    header = (struct.pack("<2I", 1, 88) +  # EMR_HEADER
              struct.pack("<4I", 0, 0, 99, 49) +  # bounds, device units
              struct.pack("<4I", 0, 0, 2646, 1323) +  # frame, hundredths of a millimetre
              struct.pack("<4I", 0x464D4520, 0x00010000, 88 + len(records), count + 1) +  # " EMF", version, bytes, records
              struct.pack("<2H", 2, 0) +  # handles, reserved
              struct.pack("<3I", 0, 0, 0) +  # no description, no palette
              struct.pack("<4I", 1024, 768, 271, 203))  # the reference device: 96 dots an inch
    return header + records


EMF_EOF = struct.pack("<5I", 0x0E, 20, 0, 16, 20)


def half_red_emf():
    """An EMF 100 units wide and 50 high whose left half is a red rectangle without outline: the
    header, a red solid brush, the stock null pen, the rectangle, end of file."""
    return emf(struct.pack("<6I", 0x27, 24, 1, 0, RED, 0) +  # EMR_CREATEBRUSHINDIRECT, BS_SOLID
               struct.pack("<3I", 0x25, 12, 1) +  # EMR_SELECTOBJECT the brush
               struct.pack("<3I", 0x25, 12, 0x80000008) +  # EMR_SELECTOBJECT NULL_PEN
               struct.pack("<6I", 0x2B, 24, 0, 0, 50, 50) +  # EMR_RECTANGLE
               EMF_EOF, 5)


def glyph_number_emf(face, texts):
    """An EMF whose texts are given as glyph numbers of the face (ETO_GLYPH_INDEX), as programs that
    lay out their own text write them: a font of that face, then texts of two glyph numbers each,
    88 bytes a text. libemf2svg turns each text back into characters by reading the whole
    character map of the face's font file; for "Noto Sans CJK JP" it writes far past its table."""
    font = (struct.pack("<3I", 0x52, 104, 1) +  # EMR_EXTCREATEFONTINDIRECTW
            struct.pack("<5i8B", -16, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0) +  # 16 pixels, DEFAULT_CHARSET
            face.encode("utf-16-le").ljust(64, b"\0"))
    select = struct.pack("<3I", 0x25, 12, 1)  # EMR_SELECTOBJECT the font
    text = (struct.pack("<2I", 0x54, 88) +  # EMR_EXTTEXTOUTW
            struct.pack("<4i", 0, 0, 99, 49) + struct.pack("<I2f", 1, 0, 0) +  # bounds, GM_COMPATIBLE
            struct.pack("<2i3I", 10, 30, 2, 76, 0x10) +  # reference point, 2 glyphs at 76, ETO_GLYPH_INDEX
            struct.pack("<4iI", 0, 0, 0, 0, 80) +  # no clipping rectangle, advances at 80
            struct.pack("<2H", 36, 68) + struct.pack("<2I", 9, 9))  # the glyph numbers, their advances
    return emf(font + select + text * texts + EMF_EOF, 3 + texts)


def half_red_wmf():
    """The same picture as a WMF: the placeable header (Aldus) with the frame 100 by 50 units, the
    metafile header, the window over the frame, a red solid brush, a null pen, the square (a
    polygon), end of file."""
    records = (struct.pack("<I3H", 5, 0x020B, 0, 0) +  # META_SETWINDOWORG y, x
               struct.pack("<I3H", 5, 0x020C, 50, 100) +  # META_SETWINDOWEXT y, x
               struct.pack("<I2HIH", 7, 0x02FC, 0, RED, 0) +  # META_CREATEBRUSHINDIRECT, BS_SOLID
               struct.pack("<I2H", 4, 0x012D, 0) +  # META_SELECTOBJECT the brush
               struct.pack("<I4HI", 8, 0x02FA, 5, 0, 0, 0) +  # META_CREATEPENINDIRECT, PS_NULL
               struct.pack("<I2H", 4, 0x012D, 1) +  # META_SELECTOBJECT the pen
               struct.pack("<I10H", 12, 0x0324, 4, 0, 0, 50, 0, 50, 50, 0, 50) +  # META_POLYGON
               struct.pack("<IH", 3, 0))  # META_EOF
    placeable = struct.pack("<IH4HHI", 0x9AC6CDD7, 0, 0, 0, 100, 50, 96, 0)  # frame, units an inch, reserved
    checksum = 0
    for (word,) in struct.iter_unpack("<H", placeable):
        checksum ^= word
    # META_HEADER: in memory, version 3, the file's size in words, 2 objects, the largest record 12 words.
    header = struct.pack("<3HIHIH", 1, 9, 0x0300, 9 + len(records) // 2, 2, 12, 0)
    return placeable + struct.pack("<H", checksum) + header + records


def quartered(x, y):
    """Four coloured quarters, so a picture turned or mirrored shows it."""
    top, left = y < 16, x < 24
    return {(True, True): (192, 0, 0), (True, False): (0, 112, 192),
            (False, True): (0, 176, 80), (False, False): (255, 192, 0)}[(top, left)]


class Style:
    """A cell format: font, border and alignment, each as stored XML, and a number format code."""

    def __init__(self, font="<sz val=\"11\"/><name val=\"Calibri\"/>",
                 border="<left/><right/><top/><bottom/><diagonal/>", alignment=None, number_format=None):
        self.font, self.border, self.alignment = font, border, alignment
        self.number_format = number_format


PLAIN = Style()
CENTERED = Style(alignment='horizontal="center"')


def box(style, color="<color auto=\"1\"/>"):
    side = '<%%s style="%s">%s</%%s>' % (style, color)
    return "".join(side % (edge, edge) for edge in ("left", "right", "top", "bottom")) + "<diagonal/>"


class Sheet:
    def __init__(self, name, cells, state=None, merges=(), row_heights=None, drawing=None, column_widths=None):
        # cells: {address: text or number, or (value, Style)}; column_widths: {column number: characters}
        self.name, self.cells, self.state, self.merges = name, cells, state, list(merges)
        self.row_heights = row_heights or {}
        self.column_widths = column_widths or {}
        self.drawing = drawing


class Book:
    def __init__(self, sheets, modified=None):
        self.sheets, self.modified = sheets, modified


def column_number(address):
    letters = "".join(c for c in address if c.isalpha())
    number = 0
    for letter in letters:
        number = number * 26 + ord(letter) - ord("A") + 1
    return number


def row_number(address):
    return int("".join(c for c in address if c.isdigit()))


class Parts:
    """The shared strings and the styles of one workbook, filled as its sheets are written."""

    def __init__(self):
        self.strings, self.fonts, self.borders = [], [PLAIN.font], [PLAIN.border]
        self.number_formats = []  # format codes of their own, numbered from 164 as Excel numbers them
        self.xfs = [(0, 0, None, 0)]

    @staticmethod
    def index(table, item):
        if item not in table:
            table.append(item)
        return table.index(item)

    def string(self, text):
        return self.index(self.strings, text)

    def style(self, style):
        number_format = 0
        if style.number_format:
            number_format = FIRST_OWN_NUMBER_FORMAT + self.index(self.number_formats, style.number_format)
        xf = (self.index(self.fonts, style.font), self.index(self.borders, style.border), style.alignment,
              number_format)
        return self.index(self.xfs, xf)

    def shared_strings(self):
        def item(text):
            if isinstance(text, tuple):  # character runs: (text, run properties) pairs
                return "".join('<r><rPr>%s</rPr><t xml:space="preserve">%s</t></r>' % (properties, escape(run))
                               for run, properties in text)
            return '<t xml:space="preserve">%s</t>' % escape(text)

        items = "".join("<si>%s</si>" % item(text) for text in self.strings)
        return HEADER + '<sst xmlns="%s" count="%d" uniqueCount="%d">%s</sst>' % (
            MAIN, len(self.strings), len(self.strings), items)

    def styles(self):
        xfs = []
        for font, border, alignment, number_format in self.xfs:
            applied = "".join(' apply%s="1"' % name for name, used in (
                ("NumberFormat", number_format), ("Font", font), ("Border", border), ("Alignment", alignment))
                if used)
            inner = "<alignment %s/>" % alignment if alignment else ""
            xfs.append('<xf numFmtId="%d" fontId="%d" fillId="0" borderId="%d" xfId="0"%s>%s</xf>'
                       % (number_format, font, border, applied, inner))
        number_formats = "".join('<numFmt numFmtId="%d" formatCode="%s"/>'
                                 % (FIRST_OWN_NUMBER_FORMAT + n, escape(code, {'"': "&quot;"}))
                                 for n, code in enumerate(self.number_formats))
        return HEADER + (
            '<styleSheet xmlns="%s">' % MAIN +
            ('<numFmts count="%d">%s</numFmts>' % (len(self.number_formats), number_formats)
             if number_formats else "") +
            '<fonts count="%d">%s</fonts>' % (len(self.fonts), "".join("<font>%s</font>" % f for f in self.fonts)) +
            # The two fills every workbook begins with, and no other.
            '<fills count="2"><fill><patternFill patternType="none"/></fill>'
            '<fill><patternFill patternType="gray125"/></fill></fills>' +
            '<borders count="%d">%s</borders>' % (
                len(self.borders), "".join("<border>%s</border>" % b for b in self.borders)) +
            '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
            '<cellXfs count="%d">%s</cellXfs>' % (len(xfs), "".join(xfs)) +
            '<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>')


def cell_xml(parts, address, content):
    value, style = content if isinstance(content, tuple) else (content, PLAIN)
    s = parts.style(style)
    if value is None:
        return '<c r="%s" s="%d"/>' % (address, s)
    if isinstance(value, list):
        return '<c r="%s" s="%d" t="s"><v>%d</v></c>' % (address, s, parts.string(tuple(value)))
    if isinstance(value, str):
        return '<c r="%s" s="%d" t="s"><v>%d</v></c>' % (address, s, parts.string(value))
    return '<c r="%s" s="%d"><v>%s</v></c>' % (address, s, repr(value))


def sheet_xml(parts, sheet, selected):
    rows = {}
    for address in sorted(sheet.cells, key=lambda a: (row_number(a), column_number(a))):
        rows.setdefault(row_number(address), []).append(cell_xml(parts, address, sheet.cells[address]))
    for number in sheet.row_heights:
        rows.setdefault(number, [])
    row_xml = []
    for number in sorted(rows):
        height = sheet.row_heights.get(number)
        extra = ' ht="%g" customHeight="1"' % height if height else ""
        row_xml.append('<row r="%d"%s>%s</row>' % (number, extra, "".join(rows[number])))
    merges = "".join('<mergeCell ref="%s"/>' % m for m in sheet.merges)
    columns = "".join('<col min="%d" max="%d" width="%g" customWidth="1"/>' % (number, number, width)
                      for number, width in sorted(sheet.column_widths.items()))
    return HEADER + (
        '<worksheet xmlns="%s" xmlns:r="%s">' % (MAIN, RELS) +
        '<sheetViews><sheetView%s workbookViewId="0"/></sheetViews>' % (' tabSelected="1"' if selected else "") +
        '<sheetFormatPr defaultRowHeight="15"/>' +
        ("<cols>%s</cols>" % columns if columns else "") +
        "<sheetData>%s</sheetData>" % "".join(row_xml) +
        ('<mergeCells count="%d">%s</mergeCells>' % (len(sheet.merges), merges) if merges else "") +
        ('<drawing r:id="rId1"/>' if sheet.drawing else "") + "</worksheet>")


def marker(tag, col, col_points, row, row_points):
    return ("<xdr:%s><xdr:col>%d</xdr:col><xdr:colOff>%d</xdr:colOff><xdr:row>%d</xdr:row>"
            "<xdr:rowOff>%d</xdr:rowOff></xdr:%s>"
            % (tag, col, col_points * EMU_PER_POINT, row, row_points * EMU_PER_POINT, tag))


def shape(identifier, name, geometry, start, end, text=None, weight=1):
    """A drawing object anchored from one cell corner (col, row, zero-based) to another, its line
    `weight` points heavy; the geometry "arrow" is a straight connector ending in an arrowhead."""
    body = ""
    if text:
        body = ('<xdr:txBody><a:bodyPr anchor="ctr"/><a:lstStyle/><a:p><a:pPr algn="ctr"/><a:r>'
                '<a:rPr lang="en-GB" sz="1100"/><a:t>%s</a:t></a:r></a:p></xdr:txBody>' % escape(text))
    connector = geometry == "arrow"
    line = '<a:ln w="%d"><a:solidFill><a:srgbClr val="1F3864"/></a:solidFill>%s</a:ln>' % (
        weight * EMU_PER_POINT, '<a:tailEnd type="triangle"/>' if connector else "")
    fill = "<a:noFill/>" if connector else '<a:solidFill><a:srgbClr val="DDEBF7"/></a:solidFill>'
    prst = "straightConnector1" if connector else geometry
    if connector:
        element = ('<xdr:cxnSp macro=""><xdr:nvCxnSpPr><xdr:cNvPr id="%d" name="%s"/><xdr:cNvCxnSpPr/>'
                   '</xdr:nvCxnSpPr><xdr:spPr><a:prstGeom prst="%s"><a:avLst/></a:prstGeom>%s%s</xdr:spPr>'
                   '</xdr:cxnSp>' % (identifier, name, prst, fill, line))
    else:
        element = ('<xdr:sp macro="" textlink=""><xdr:nvSpPr><xdr:cNvPr id="%d" name="%s"/><xdr:cNvSpPr/>'
                   '</xdr:nvSpPr><xdr:spPr><a:prstGeom prst="%s"><a:avLst/></a:prstGeom>%s%s</xdr:spPr>%s'
                   '</xdr:sp>' % (identifier, name, prst, fill, line, body))
    return ("<xdr:twoCellAnchor>" + marker("from", start[0], 0, start[1], 0) + marker("to", end[0], 0, end[1], 0) +
            element + "<xdr:clientData/></xdr:twoCellAnchor>")


def picture(identifier, name, start, end, relation=1):
    return ('<xdr:twoCellAnchor editAs="oneCell">' + marker("from", start[0], 0, start[1], 0) +
            marker("to", end[0], 0, end[1], 0) +
            '<xdr:pic><xdr:nvPicPr><xdr:cNvPr id="%d" name="%s"/><xdr:cNvPicPr><a:picLocks noChangeAspect="1"/>'
            '</xdr:cNvPicPr></xdr:nvPicPr><xdr:blipFill><a:blip r:embed="rId%d"/><a:stretch><a:fillRect/></a:stretch>'
            '</xdr:blipFill><xdr:spPr><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></xdr:spPr></xdr:pic>'
            '<xdr:clientData/></xdr:twoCellAnchor>' % (identifier, name, relation))


def chart_frame(identifier, name, start, end, relation):
    return ("<xdr:twoCellAnchor>" + marker("from", start[0], 0, start[1], 0) + marker("to", end[0], 0, end[1], 0) +
            '<xdr:graphicFrame macro=""><xdr:nvGraphicFramePr><xdr:cNvPr id="%d" name="%s"/><xdr:cNvGraphicFramePr/>'
            '</xdr:nvGraphicFramePr><xdr:xfrm><a:off x="0" y="0"/><a:ext cx="0" cy="0"/></xdr:xfrm><a:graphic>'
            '<a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/chart"><c:chart '
            'xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart" r:id="rId%d"/></a:graphicData>'
            '</a:graphic></xdr:graphicFrame><xdr:clientData/></xdr:twoCellAnchor>' % (identifier, name, relation))


def bar_chart(series):
    """A clustered bar chart of the series: (name, cells formula, values)."""
    items = "".join(
        '<c:ser><c:idx val="%d"/><c:order val="%d"/><c:tx><c:v>%s</c:v></c:tx><c:val><c:numRef><c:f>%s</c:f>'
        '<c:numCache><c:formatCode>General</c:formatCode><c:ptCount val="%d"/>%s</c:numCache></c:numRef></c:val>'
        '</c:ser>' % (i, i, escape(name), formula, len(values),
                      "".join('<c:pt idx="%d"><c:v>%s</c:v></c:pt>' % (j, v) for j, v in enumerate(values)))
        for i, (name, formula, values) in enumerate(series))
    return HEADER + ('<c:chartSpace xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart" '
                     'xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" xmlns:r="%s"><c:chart>'
                     '<c:plotArea><c:layout/><c:barChart><c:barDir val="bar"/><c:grouping val="clustered"/>%s'
                     '<c:axId val="1"/><c:axId val="2"/></c:barChart><c:catAx><c:axId val="1"/><c:crossAx val="2"/>'
                     '</c:catAx><c:valAx><c:axId val="2"/><c:crossAx val="1"/></c:valAx></c:plotArea>'
                     '<c:plotVisOnly val="1"/></c:chart></c:chartSpace>' % (RELS, items))


def drawing_xml(anchors):
    return HEADER + ('<xdr:wsDr xmlns:xdr="http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing" '
                     'xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" xmlns:r="%s">%s</xdr:wsDr>'
                     % (RELS, "".join(anchors)))


def relationships(items):
    return HEADER + '<Relationships xmlns="%s">%s</Relationships>' % (PACKAGE_RELS, "".join(
        '<Relationship Id="rId%d" Type="%s" Target="%s"/>' % (i + 1, kind if "/" in kind else RELS + "/" + kind,
                                                              target)
        for i, (kind, target) in enumerate(items)))


def write_book(target, book):
    parts = Parts()
    files = []
    overrides = ['<Override PartName="/xl/workbook.xml" ContentType="application/'
                 'vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>']
    sheet_entries, workbook_rels = [], []
    drawings = images = charts = 0
    metafiles = set()
    for number, sheet in enumerate(book.sheets, start=1):
        files.append(("xl/worksheets/sheet%d.xml" % number, sheet_xml(parts, sheet, number == 1)))
        overrides.append('<Override PartName="/xl/worksheets/sheet%d.xml" ContentType="application/'
                         'vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>' % number)
        state = ' state="%s"' % sheet.state if sheet.state else ""
        sheet_entries.append('<sheet name="%s" sheetId="%d"%s r:id="rId%d"/>'
                             % (escape(sheet.name, {'"': "&quot;"}), number, state, number))
        workbook_rels.append(("worksheet", "worksheets/sheet%d.xml" % number))
        if sheet.drawing:
            drawings += 1
            # The anchors, and the pictures' (extension, bytes) that picture() names by relation number.
            anchors, pictures = sheet.drawing
            files.append(("xl/worksheets/_rels/sheet%d.xml.rels" % number,
                          relationships([("drawing", "../drawings/drawing%d.xml" % drawings)])))
            files.append(("xl/drawings/drawing%d.xml" % drawings, drawing_xml(anchors)))
            overrides.append('<Override PartName="/xl/drawings/drawing%d.xml" '
                             'ContentType="application/vnd.openxmlformats-officedocument.drawing+xml"/>' % drawings)
            if pictures:
                targets = []
                for extension, data in pictures:
                    if extension == "chart":  # a chart part's XML
                        charts += 1
                        targets.append(("chart", "../charts/chart%d.xml" % charts))
                        files.append(("xl/charts/chart%d.xml" % charts, data))
                        overrides.append('<Override PartName="/xl/charts/chart%d.xml" ContentType="application/'
                                         'vnd.openxmlformats-officedocument.drawingml.chart+xml"/>' % charts)
                        continue
                    images += 1
                    if extension in METAFILE_TYPES:
                        metafiles.add(extension)
                    targets.append(("image", "../media/image%d.%s" % (images, extension)))
                    files.append(("xl/media/image%d.%s" % (images, extension), data))
                files.append(("xl/drawings/_rels/drawing%d.xml.rels" % drawings, relationships(targets)))
    workbook_rels += [("styles", "styles.xml"), ("sharedStrings", "sharedStrings.xml")]
    files.append(("xl/workbook.xml", HEADER + '<workbook xmlns="%s" xmlns:r="%s"><sheets>%s</sheets></workbook>'
                  % (MAIN, RELS, "".join(sheet_entries))))
    files.append(("xl/_rels/workbook.xml.rels", relationships(workbook_rels)))
    files.append(("xl/styles.xml", parts.styles()))
    files.append(("xl/sharedStrings.xml", parts.shared_strings()))
    overrides.append('<Override PartName="/xl/styles.xml" ContentType="application/'
                     'vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>')
    overrides.append('<Override PartName="/xl/sharedStrings.xml" ContentType="application/'
                     'vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>')
    root = [("officeDocument", "xl/workbook.xml")]
    if book.modified:
        files.append(("docProps/core.xml", HEADER + (
            '<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" '
            'xmlns:dcterms="http://purl.org/dc/terms/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">'
            '<dcterms:modified xsi:type="dcterms:W3CDTF">%s</dcterms:modified></cp:coreProperties>' % book.modified)))
        overrides.append('<Override PartName="/docProps/core.xml" '
                         'ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>')
        root.append((PACKAGE_RELS + "/metadata/core-properties", "docProps/core.xml"))
    files.insert(0, ("_rels/.rels", relationships(root)))
    files.insert(0, ("[Content_Types].xml", HEADER + (
        '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/><Default Extension="png" ContentType="image/png"/>'
        '<Default Extension="jpeg" ContentType="image/jpeg"/>'
        + "".join('<Default Extension="%s" ContentType="%s"/>' % (extension, METAFILE_TYPES[extension])
                  for extension in sorted(metafiles))
        + "".join(overrides) + "</Types>")))
    with zipfile.ZipFile(target, "w") as archive:
        for name, content in files:
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, content.encode("utf-8") if isinstance(content, str) else content)
    print(target)


# Each border style Excel stores, boxing a cell of a diagonal that runs from A1 (no border) to N14,
# the cell labelled with the style's name.
BORDER_STYLES = [("none", "NONE"), ("thin", "THIN"), ("medium", "MEDIUM"), ("dashed", "DASHED"),
                 ("dotted", "DOTTED"), ("thick", "THICK"), ("double", "DOUBLE"), ("hair", "HAIR"),
                 ("mediumDashed", "MEDIUM_DASHED"), ("dashDot", "DASH_DOT"), ("mediumDashDot", "MEDIUM_DASH_DOT"),
                 ("dashDotDot", "DASH_DOT_DOT"), ("mediumDashDotDot", "MEDIUM_DASH_DOT_DOT"),
                 ("slantDashDot", "SLANTED_DASH_DOT")]


def border_styles_sheet():
    cells = {}
    for index, (style, label) in enumerate(BORDER_STYLES):
        address = "%s%d" % (chr(ord("A") + index), index + 1)
        cells[address] = (label, PLAIN if style == "none" else Style(border=box(style)))
    return Sheet("Sheet1", cells)


# Five drawing objects over a sheet without cells: an oval, a rectangle and an arrow inside A1:H10, a
# text box inside I1:L10 and an oval below both.
SHAPES = [shape(2, "Oval 1", "ellipse", (1, 1), (3, 5)), shape(3, "Rectangle 2", "rect", (4, 1), (6, 5)),
          shape(4, "Straight Arrow Connector 3", "arrow", (1, 7), (6, 9)),
          shape(5, "TextBox 4", "rect", (8, 1), (11, 5), text="a text in a box"),
          shape(6, "Oval 5", "ellipse", (1, 12), (3, 15))]

BOLD = Style(font="<b/><sz val=\"11\"/><name val=\"Calibri\"/>")
WRAPPED = Style(alignment='wrapText="1"')
RUN = '<sz val="11"/><rFont val="Calibri"/>'
BOLD_RUN = "<b/>" + RUN
ITALIC_RUN = "<i/>" + RUN
ITALIC = Style(font="<i/><sz val=\"11\"/><name val=\"Calibri\"/>")
SIMSUN_DATE = Style(font="<sz val=\"11\"/><name val=\"宋体\"/><charset val=\"134\"/>",
                    number_format="dddd, mmmm dd, yyyy")

BOOKS = {
    # One centred text over a merged block of three columns and five rows, last saved at a known time.
    "merged-block.xlsx": Book([Sheet("Sheet1", {
        "B2": ("Foo", CENTERED), **{a: (None, CENTERED) for a in
                                    ("C2", "D2", "B3", "C3", "D3", "B4", "C4", "D4", "B5", "C5", "D5", "B6", "C6", "D6")}},
        merges=["B2:D6"])], modified="2021-06-15T09:30:12Z"),
    # A valid sheet whose one area, nearly the whole sheet, is merged a hundred thousand times over:
    # a small file that needs more memory to open than Excel has.
    "merged-many-times.xlsx": Book([Sheet("Sheet1", {"A1": "Merged"}, merges=["B2:XFC1048575"] * 100000)]),
    # A visible, a hidden and a very hidden sheet, each holding its own name spelt across a row.
    "sheet-visibility.xlsx": Book([
        Sheet("Visible", {"A1": "Visible", "B2": "b2", "C3": "c3", "E5": "e5"}),
        Sheet("Hidden", {"A1": "Hidden"}, state="hidden"),
        Sheet("VeryHidden", {"A1": "VeryHidden"}, state="veryHidden")]),
    # Seven sheets named as a report's are, none in alphabetical order.
    "seven-sheets.xlsx": Book([Sheet(name, {"A1": name}) for name in (
        "Profile of Class", "Hires by Industry", "Top Five Industries", "Hires by Function",
        "Top Six Functions", "Hires by Location", "Job Source")]),
    "border-styles.xlsx": Book([border_styles_sheet()], modified="2022-03-01T12:00:00Z"),
    "shapes.xlsx": Book([Sheet("Sheet1", {}, drawing=(SHAPES, []))]),
    # Four pictures, two PNG and two JPEG.
    "four-pictures.xlsx": Book([Sheet("Sheet1", {"A1": "pictures"}, drawing=(
        [picture(2, "Picture 1", (1, 1), (3, 5), relation=1), picture(3, "Picture 2", (4, 1), (6, 5), relation=2),
         picture(4, "Picture 3", (1, 6), (3, 10), relation=3), picture(5, "Picture 4", (4, 6), (6, 10), relation=4)],
        [("png", png(48, 32, quartered)), ("jpeg", grey_jpeg(2, 2)), ("png", png(16, 16, quartered)),
         ("jpeg", grey_jpeg(3, 1))]))]),
    # An EMF and a WMF of the same picture, a red left half, and an EMF cut off inside its header,
    # inside Sheet1!A1:H12.
    "metafile-pictures.xlsx": Book([Sheet("Sheet1", {"A1": "Metafile pictures"}, drawing=(
        [picture(2, "Picture 1", (1, 1), (3, 5), relation=1), picture(3, "Picture 2", (4, 1), (6, 5), relation=2),
         picture(4, "Picture 3", (1, 6), (3, 10), relation=3)],
        [("emf", half_red_emf()), ("wmf", half_red_wmf()), ("emf", half_red_emf()[:60])]))]),
    # Two EMFs that crash libemf2svg (glyph numbers in a CJK face) beside an EMF and a WMF that draw,
    # inside Sheet1!A1:H12.
    "crashing-metafiles.xlsx": Book([Sheet("Sheet1", {"A1": "Crashing metafiles"}, drawing=(
        [picture(2, "Picture 1", (1, 1), (3, 5), relation=1), picture(3, "Picture 2", (4, 1), (6, 5), relation=2),
         picture(4, "Picture 3", (1, 6), (3, 10), relation=3), picture(5, "Picture 4", (4, 6), (6, 10), relation=4)],
        [("emf", half_red_emf()), ("emf", glyph_number_emf("Noto Sans CJK JP", 1)), ("wmf", half_red_wmf()),
         ("emf", glyph_number_emf("Noto Sans CJK JP", 1))]))]),
    # A bar chart of two series beside its numbers, inside Sheet1!A1:M30.
    "chart.xlsx": Book([Sheet("Sheet1", {**{"A%d" % r: r for r in range(1, 6)}, **{"B%d" % r: 2 * r for r in range(1, 6)},
                                         **{"C%d" % r: 3 * r for r in range(1, 6)}},
                              drawing=([chart_frame(2, "Chart 1", (4, 1), (11, 16), relation=1)],
                                       [("chart", bar_chart([("Double", "Sheet1!$B$1:$B$5", [2, 4, 6, 8, 10]),
                                                             ("Triple", "Sheet1!$C$1:$C$5", [3, 6, 9, 12, 15])]))]))]),
    # A picture (PNG) inside Sheet1!A1:F12.
    "picture.xlsx": Book([Sheet("Sheet1", {"A1": "North", "F12": "South"},
                                drawing=([picture(2, "Picture 1", (1, 2), (4, 9))], [("png", png(48, 32, quartered))]))]),
    # Cells, a text box, a rounded rectangle, an arrow between them and two pictures, a JPEG and a
    # PNG, inside Sheet1!A1:R20.
    "drawing-objects.xlsx": Book([Sheet("Sheet1", {"A1": "Description", "B1": "Quantity", "A2": "Bolts", "B2": 40},
                                        drawing=([shape(2, "TextBox 1", "rect", (1, 4), (4, 7), text="Text box test"),
                                                  shape(3, "Rounded Rectangle 2", "roundRect", (6, 4), (9, 7)),
                                                  shape(4, "Straight Arrow Connector 3", "arrow", (4, 5), (6, 5)),
                                                  picture(5, "Picture 4", (1, 9), (3, 13), relation=1),
                                                  picture(6, "Graphic 5", (6, 9), (9, 13), relation=2)],
                                                 [("jpeg", grey_jpeg(4, 3)), ("png", png(32, 32, quartered))]))]),
    # Two arrows of weights no workbook Excel wrote holds (Excel's heaviest line is 1,584 points),
    # 8e295 and 1.3e304 points, inside Sheet1!A1:F8.
    "crafted-line-weights.xlsx": Book([Sheet("Sheet1", {"A1": "Crafted", "F8": "weights"}, drawing=(
        [shape(2, "Straight Arrow Connector 1", "arrow", (1, 2), (4, 2), weight=8e295),
         shape(3, "Straight Arrow Connector 2", "arrow", (1, 5), (4, 5), weight=1.3e304)], []))]),
    # Two sheets whose used ranges differ: A1 to E9 on the first, A1 to C4 on the second.
    "two-sheets.xlsx": Book([Sheet("Front", {"A1": "front sheet", "E9": "front corner"}),
                             Sheet("Back", {"A1": "first cell", "B2": "middle cell", "C4": "last cell"})]),
    # A bold and an italic cell above a cell whose text is in runs of several styles of one font.
    "rich-text.xlsx": Book([Sheet("Sheet1", {
        "A1": ("Foo", BOLD), "A2": ("Bar", ITALIC),
        "A3": ([("This is\n", RUN), ("bold\n", BOLD_RUN), ("and this is\n", RUN), ("italic", ITALIC_RUN)],
               WRAPPED)}, row_heights={3: 60})]),
    # Rows a list of ranges names: a sheet that is not the first.
    "list-rows.xlsx": Book([Sheet("Sheet1", {"A1": "not listed"}),
                            Sheet("Flags", {"A1": "Flag", "B1": "Value", "A2": "Title", "B2": "Tests of the list",
                                            "A3": "Categories", "A4": "Colours", "B4": "True"})],
                           modified="2023-02-01T08:00:00Z"),
    "row-height.xlsx": Book([Sheet("Sheet1", {"A1": "tall row", "B1": "16 pt"}, row_heights={1: 16})],
                            modified="2023-02-02T08:00:00Z"),
    "russian.xlsx": Book([Sheet("Sheet1", {"A1": "Привет", "B1": "мир", "A2": "Москва", "B2": 1147})]),
    # Words read from the right beside English ones: Hebrew, Hebrew with a number, and Arabic.
    "hebrew.xlsx": Book([Sheet("Sheet1", {"A1": "English", "B1": "Hello", "C1": "World",
                                          "A2": "Hebrew", "B2": "שלום", "C2": "עולם",
                                          "A3": "Mixed", "B3": "שלום 42",
                                          "A4": "Arabic", "B4": "مرحبا", "C4": "عالم"})]),
    # Kanji, kana and a price in yen beside Latin letters and figures.
    "japanese.xlsx": Book([Sheet("Sheet1", {"A1": "型番", "B1": "S2763", "A2": "光源", "B2": "ランプ",
                                            "A3": "価格", "B3": "7600円"})]),
    # A date in SimSun, named in Chinese, as a Chinese workbook gives it: a column of 25 characters
    # of Calibri 11, 175 pixels, holds its Latin letters in a CJK face, not in DejaVu Sans.
    "simsun-date.xlsx": Book([Sheet("Sheet1", {"A1": (40258, SIMSUN_DATE)}, column_widths={1: 25})]),
    # Five sheets, Sheet1 to Sheet5.
    "five-sheets.xlsx": Book([Sheet("Sheet%d" % n, {"B2": "sheet %d" % n}) for n in range(1, 6)]),
    # No core properties: the file does not say when it was last saved.
    "undated.xlsx": Book([Sheet("Sheet1", {"A1": "undated", "B1": 1, "A2": "workbook", "B2": 2})]),
    # A bold and an italic text above plain ones.
    "bold-and-italic.xlsx": Book([Sheet("Sheet1", {"A1": ("Foo", BOLD), "B1": "Bar", "A2": ("Baz", ITALIC),
                                                   "B2": 42})]),
}


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent
    for name, book in BOOKS.items():
        write_book(folder / name, book)


if __name__ == "__main__":
    main()
