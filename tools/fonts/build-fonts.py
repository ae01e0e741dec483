#!/usr/bin/python3
"""Builds the application's resource fonts into res/font/.

fn.ttf and fb.ttf: Vazirmatn Regular and Bold (SIL OFL 1.1, npm package "vazirmatn") with the
family renamed to "qofont"; the bold face also gets the five exam glyphs U+E000..U+E004
(clock, prerequisite, target, check, retake).
ft.ttf: Roboto Thin (Apache 2.0, Debian package fonts-roboto-unhinted).

Usage: tools/fonts/build-fonts.py [VAZIRMATN_PACKAGE_DIR]
Without an argument the npm package is fetched with `npm pack` into a temporary folder.
Needs python3-fonttools (Debian).
"""
import math
import pathlib
import shutil
import subprocess
import sys
import tempfile

from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "res" / "font"
ROBOTO_THIN = pathlib.Path("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Thin.ttf")
ROBOTO_LICENCE = pathlib.Path("/usr/share/common-licenses/Apache-2.0")
FAMILY = "qofont"
# Glyph box of the exam glyphs, in font units (2048 per em).
SIZE = 1400
BASE = -100
STROKE = 150
ADVANCE = 1700
SIDE = (ADVANCE - SIZE) // 2


def circle(pen, cx, cy, r, clockwise):
    """A circle drawn as eight off-curve points; the on-curve points between them are implied."""
    off = r / math.cos(math.pi / 8)
    angles = [(k + 0.5) * math.pi / 4 for k in range(8)]
    if clockwise:
        angles.reverse()
    pen.qCurveTo(*[(round(cx + off * math.cos(a)), round(cy + off * math.sin(a))) for a in angles], None)
    pen.closePath()


def polygon(pen, points):
    """A closed polygon; points are given clockwise."""
    pen.moveTo(points[0])
    for p in points[1:]:
        pen.lineTo(p)
    pen.closePath()


def ring(pen, cx, cy, r):
    circle(pen, cx, cy, r, True)
    circle(pen, cx, cy, r - STROKE, False)


def bar(pen, x0, y0, x1, y1):
    """A straight stroke from (x0, y0) to (x1, y1), drawn clockwise."""
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * STROKE / 2, dx / length * STROKE / 2
    pts = [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]
    pts = [(round(x), round(y)) for x, y in pts]
    area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(pts, pts[1:] + pts[:1]))
    polygon(pen, pts if area < 0 else pts[::-1])


CX = SIDE + SIZE // 2
CY = BASE + SIZE // 2
R = SIZE // 2


def clock(pen):
    ring(pen, CX, CY, R)
    bar(pen, CX, CY, CX, CY + R - 300)
    bar(pen, CX, CY, CX + R - 350, CY)


def arc(pen, cx, cy, outer, inner, start, end):
    """A band between two radii from angle start to end (radians, counter-clockwise)."""
    steps = 16
    angles = [start + (end - start) * i / steps for i in range(steps + 1)]
    outside = [(cx + outer * math.cos(a), cy + outer * math.sin(a)) for a in angles]
    inside = [(cx + inner * math.cos(a), cy + inner * math.sin(a)) for a in reversed(angles)]
    polygon(pen, [(round(x), round(y)) for x, y in reversed(outside + inside)])


def prerequisite(pen):
    """A padlock."""
    body_top = CY + 80
    polygon(pen, [(SIDE + 150, BASE), (SIDE + 150, body_top), (SIDE + SIZE - 150, body_top),
                  (SIDE + SIZE - 150, BASE)])
    shackle = R - 300
    legs = body_top + 200
    bar(pen, CX - shackle + STROKE // 2, body_top, CX - shackle + STROKE // 2, legs)
    bar(pen, CX + shackle - STROKE // 2, body_top, CX + shackle - STROKE // 2, legs)
    arc(pen, CX, legs, shackle, shackle - STROKE, 0, math.pi)


def target(pen):
    ring(pen, CX, CY, R)
    ring(pen, CX, CY, R - 2 * STROKE)
    circle(pen, CX, CY, STROKE, True)


def check(pen):
    bar(pen, SIDE + 100, CY, SIDE + 520, BASE + 250)
    bar(pen, SIDE + 520, BASE + 250, SIDE + SIZE - 80, BASE + SIZE - 150)


def retake(pen):
    """A circular arrow: an open ring with a head at its upper end."""
    start = math.radians(60)
    arc(pen, CX, CY, R, R - STROKE, start, math.radians(360))
    mx, my = CX + (R - STROKE / 2) * math.cos(start), CY + (R - STROKE / 2) * math.sin(start)
    head = [(mx - 260, my + 120), (mx + 60, my - 330), (mx + 330, my + 150)]
    head = [(round(x), round(y)) for x, y in head]
    area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(head, head[1:] + head[:1]))
    polygon(pen, head if area < 0 else head[::-1])


EXAM_GLYPHS = [(0xE000, "exam.clock", clock), (0xE001, "exam.prerequisite", prerequisite),
               (0xE002, "exam.target", target), (0xE003, "exam.check", check),
               (0xE004, "exam.retake", retake)]


def rename(font, style):
    """Renames the family to FAMILY, keeping the copyright and licence records."""
    version = font["name"].getDebugName(5) or ""
    records = {1: FAMILY, 2: style, 3: f"{version};{FAMILY}-{style}", 4: f"{FAMILY} {style}".replace(" Regular", ""),
               6: f"{FAMILY}-{style}", 16: FAMILY, 17: style}
    table = font["name"]
    table.names = [n for n in table.names if n.nameID not in records]
    for name_id, text in records.items():
        table.setName(text, name_id, 3, 1, 0x409)


def add_glyphs(font):
    glyph_order = font.getGlyphOrder()
    glyf, hmtx = font["glyf"], font["hmtx"]
    for code, name, draw in EXAM_GLYPHS:
        pen = TTGlyphPen(None)
        draw(pen)
        glyph = pen.glyph()
        glyph.recalcBounds(glyf)
        glyph_order.append(name)
        glyf.glyphs[name] = glyph
        hmtx.metrics[name] = (ADVANCE, glyph.xMin)
        for table in font["cmap"].tables:
            if table.isUnicode():
                table.cmap[code] = name
    font.setGlyphOrder(glyph_order)
    glyf.glyphOrder = glyph_order
    for dropped in ("hdmx", "LTSH", "VDMX"):
        if dropped in font:
            del font[dropped]


def build_face(source, style, target_name, glyphs):
    font = TTFont(source)
    rename(font, style)
    if glyphs:
        add_glyphs(font)
    font.save(OUT / target_name)


def fetch_vazirmatn(folder):
    subprocess.run(["npm", "pack", "vazirmatn", "--silent"], cwd=folder, check=True, stdout=subprocess.DEVNULL)
    archive = next(pathlib.Path(folder).glob("vazirmatn-*.tgz"))
    shutil.unpack_archive(str(archive), folder)
    return pathlib.Path(folder) / "package"


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        package = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else fetch_vazirmatn(tmp)
        ttf = package / "fonts" / "ttf"
        build_face(ttf / "Vazirmatn-Regular.ttf", "Regular", "fn.ttf", False)
        build_face(ttf / "Vazirmatn-Bold.ttf", "Bold", "fb.ttf", True)
        shutil.copyfile(package / "OFL.txt", OUT / "OFL.txt")
    shutil.copyfile(ROBOTO_THIN, OUT / "ft.ttf")
    shutil.copyfile(ROBOTO_LICENCE, OUT / "Roboto-LICENSE.txt")


if __name__ == "__main__":
    main()
