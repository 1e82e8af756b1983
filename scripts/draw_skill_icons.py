"""Draws the stratagem icon tiles, the card stars and the objective arrows' icons as PNGs
(standard library only).

Each picture is a list of layers (signed distance function, RGBA colour) painted
back to front; the distance gives one-pixel anti-aliasing.
"""
import math
import struct
import sys
import zlib

OUT = sys.argv[1] if len(sys.argv) > 1 else "."
SIZE = 192


def write_png(path, width, height, pixels):
    raw = bytearray()
    for y in range(height - 1, -1, -1):  # pixels are bottom row first
        raw.append(0)
        for x in range(width):
            raw.extend(pixels[y * width + x])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# --- distance functions (pixels; negative inside) ---
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hx, hy, r=0.0):
    def d(x, y):
        qx = abs(x - cx) - (hx - r)
        qy = abs(y - cy) - (hy - r)
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def segment(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return d


def ellipse(cx, cy, rx, ry):
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * min(rx, ry)


def polygon(points):
    """Convex or not: exact distance to the edges, sign by crossing count."""
    def d(x, y):
        best = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            vx, vy, px, py = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -best if inside else best
    return d


def star(cx, cy, outer, inner, points=5, turn=90.0):
    pts = []
    for i in range(points * 2):
        a = math.radians(turn + i * 180.0 / points)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def subtract(f, g):
    return lambda x, y: max(f(x, y), -g(x, y))


def intersect(f, g):
    return lambda x, y: max(f(x, y), g(x, y))


def ring(f, half_width):
    return lambda x, y: abs(f(x, y)) - half_width


def grow(f, amount):
    return lambda x, y: f(x, y) - amount


def paint(width, height, layers):
    pixels = []
    for py in range(height):
        for px in range(width):
            x, y = px + 0.5, py + 0.5
            r = g = b = a = 0.0
            for sdf, (cr, cg, cb, ca) in layers:
                cover = max(0.0, min(1.0, 0.5 - sdf(x, y))) * ca
                if cover <= 0:
                    continue
                na = cover + a * (1 - cover)
                r = (cr * cover + r * a * (1 - cover)) / na
                g = (cg * cover + g * a * (1 - cover)) / na
                b = (cb * cover + b * a * (1 - cover)) / na
                a = na
            pixels.append((round(r * 255), round(g * 255), round(b * 255), round(a * 255)))
    return pixels


def rgb(hex_colour, alpha=1.0):
    v = int(hex_colour, 16)
    return ((v >> 16 & 255) / 255, (v >> 8 & 255) / 255, (v & 255) / 255, alpha)


INK = rgb("0b0e14")
WHITE = rgb("ffffff")


def tile(colour):
    """The common tile: a dark rounded square with a ring of the kind's colour."""
    outer = box(96, 96, 94, 94, 42)
    return [
        (outer, rgb("141a24")),
        (box(96, 96, 84, 84, 34), rgb("1d2533")),
        (ring(box(96, 96, 88, 88, 38), 5), colour),
    ]


def outlined(shape, colour, width=5):
    """A glyph with a dark outline, so it reads over the tile and the world."""
    return [(grow(shape, width), INK), (shape, colour)]


def tripod(hub_y=74):
    return union(
        segment(96, hub_y, 54, 34, 7),
        segment(96, hub_y, 138, 34, 7),
        segment(96, hub_y, 96, 30, 7),
        box(96, hub_y + 10, 8, 14, 3),
    )


def sentry():
    c = rgb("33d9f2")
    gun = union(box(92, 112, 36, 24, 9), box(132, 118, 38, 8, 4), box(170, 118, 5, 12, 2))
    return tile(c) + outlined(tripod(), c) + outlined(gun, c) + [(box(80, 118, 14, 6, 3), rgb("0f3a44"))]


def sentry_violet():
    c = rgb("b277ff")
    dome = intersect(circle(88, 100, 36), box(88, 112, 40, 30))
    gun = union(dome, box(128, 124, 40, 6, 3), box(128, 102, 40, 6, 3))
    spark = star(172, 113, 18, 6, 4, 45)
    return (tile(c) + outlined(tripod(), c) + outlined(gun, c)
            + outlined(spark, rgb("f2e6ff"), 3) + [(circle(84, 108, 9), rgb("2a1545"))])


def sentry_flamethrower():
    c = rgb("ff8c26")
    body = union(box(66, 106, 26, 22, 8), segment(46, 96, 46, 138, 12))
    nozzle = union(box(104, 110, 20, 7, 3), box(122, 110, 4, 11, 2))
    flame = union(polygon([(122, 110), (166, 140), (166, 80)]), circle(154, 110, 20),
                  circle(166, 130, 10), circle(166, 90, 10))
    core = union(polygon([(124, 110), (156, 122), (156, 98)]), circle(152, 110, 10))
    return (tile(c) + outlined(tripod(), rgb("c9d2dc")) + outlined(union(body, nozzle), rgb("c9d2dc"))
            + outlined(flame, c, 4) + [(core, rgb("ffe08a"))])


def orbital_strike():
    c = rgb("ffd133")
    red = rgb("ff4733")
    target = ring(ellipse(96, 50, 54, 18), 6)
    target_core = ellipse(96, 50, 18, 6)
    arrow = union(box(96, 130, 16, 38, 5), polygon([(54, 96), (138, 96), (96, 56)]))
    return tile(c) + outlined(target, red, 4) + [(target_core, red)] + outlined(arrow, c)


def barricade():
    c = rgb("ffd133")
    bricks = []
    rows = [(52, [52, 96, 140]), (88, [30, 74, 118, 162]), (124, [52, 96, 140])]
    for y, xs in rows:
        for x in xs:
            bricks.append(box(x, y, 21 if x not in (30, 162) else 12, 15, 4))
    wall = intersect(union(*bricks), box(96, 88, 76, 60))
    cap = box(96, 152, 72, 8, 4)
    return tile(c) + outlined(union(wall, cap), c, 4)


def mine():
    steel = rgb("c9d2dc")
    stubs = union(*[segment(96, 96, 96 + 64 * math.cos(math.radians(a)), 96 + 64 * math.sin(math.radians(a)), 8)
                    for a in range(0, 360, 45)])
    disc = circle(96, 96, 48)
    return (tile(rgb("ffd133")) + outlined(union(stubs, disc), steel) + [(ring(circle(96, 96, 34), 4), rgb("5b6573"))]
            + [(circle(96, 96, 22), rgb("ffd133")), (circle(96, 96, 13), rgb("ff4733")), (circle(91, 101, 4), WHITE)])


def acid_pool():
    c = rgb("73f24d")
    puddle = union(ellipse(96, 56, 60, 18), ellipse(64, 62, 24, 13), ellipse(130, 60, 26, 12))
    drop = union(circle(96, 112, 30), polygon([(72, 128), (120, 128), (96, 172)]))
    bubbles = union(circle(44, 100, 9), circle(150, 96, 12), circle(160, 124, 6))
    return (tile(c) + outlined(puddle, c, 4) + outlined(drop, c, 4) + outlined(bubbles, c, 3)
            + [(ellipse(86, 116, 7, 12), rgb("d9ffcc"))])


STAR = star(48, 46, 44, 19, 5, 90)
GOLD = rgb("ffd133")


def star_full():
    return [(grow(STAR, 4), INK), (STAR, GOLD)]


def star_empty():
    return [(grow(STAR, 4), INK), (STAR, rgb("394252")), (ring(STAR, 2.5), rgb("8a7a45"))]


def star_half():
    # The step this card gives: an empty star ringed in gold with a plus, so
    # it reads as "one more", not as half a level.
    plus = union(box(48, 44, 11, 3.5), box(48, 44, 3.5, 11))
    return [(grow(STAR, 4), INK), (STAR, rgb("394252")), (ring(STAR, 3.5), GOLD), (plus, GOLD)]


# The objectives' icons ride on the navigation arrows: no tile, a glyph in
# flat facets with a dark outline, so it reads over any ground.
def satellite():
    steel, shade = rgb("d6dde6"), rgb("8d99a8")
    bowl = subtract(circle(42, 52, 32), circle(60, 70, 26))
    facet = intersect(bowl, polygon([(0, 96), (0, 0), (60, 0)]))
    mast = union(segment(40, 40, 48, 16, 5), box(48, 12, 22, 5, 2))
    feed = union(segment(48, 58, 68, 78, 3), circle(69, 79, 6))
    waves = union(ring(circle(69, 79, 13), 2.5), ring(circle(69, 79, 22), 2.5))
    waves = intersect(waves, polygon([(69, 79), (96, 79), (96, 96), (69, 96)]))
    return (outlined(union(bowl, mast, feed), steel, 4) + [(facet, shade), (feed, steel)]
            + outlined(waves, rgb("ffd133"), 2))


def nest():
    rock, shade = rgb("b08a5a"), rgb("7a5a36")
    mound = polygon([(6, 18), (18, 52), (38, 76), (62, 78), (80, 56), (90, 18)])
    facet = polygon([(48, 18), (62, 78), (80, 56), (90, 18)])
    mouth = polygon([(30, 18), (36, 42), (48, 52), (60, 42), (66, 18)])
    glow = polygon([(38, 18), (42, 34), (48, 40), (54, 34), (58, 18)])
    return outlined(mound, rock, 4) + [(facet, shade), (mouth, INK), (glow, rgb("ff6a26"))]


def exit_ship():
    hull, shade = rgb("e8edf2"), rgb("9aa6b4")
    ship = polygon([(48, 90), (62, 52), (86, 30), (60, 32), (48, 22), (36, 32), (10, 30), (34, 52)])
    facet = polygon([(48, 90), (62, 52), (86, 30), (60, 32), (48, 22)])
    cockpit = polygon([(48, 72), (54, 56), (48, 48), (42, 56)])
    flame = polygon([(40, 22), (56, 22), (48, 4)])
    return outlined(ship, hull, 4) + [(facet, shade), (cockpit, rgb("33d9f2"))] + outlined(flame, rgb("ffd133"), 3)


OBJECTIVE_ICONS = {
    "ObjectiveIconSatellite": satellite,
    "ObjectiveIconNest": nest,
    "ObjectiveIconExit": exit_ship,
}

ICONS = {
    "SkillSpriteSentry": sentry,
    "SkillSpriteSentryViolet": sentry_violet,
    "SkillSpriteSentryFlamethrower": sentry_flamethrower,
    "SkillSpriteOrbitalStrike": orbital_strike,
    "SkillSpriteBarricade": barricade,
    "SkillSpriteMine": mine,
    "SkillSpriteAcidPool": acid_pool,
}
STARS = {"CardStarFull": star_full, "CardStarHalf": star_half, "CardStarEmpty": star_empty}

if __name__ == "__main__":
    for name, draw in ICONS.items():
        write_png(f"{OUT}/{name}.png", SIZE, SIZE, paint(SIZE, SIZE, draw()))
    for name, draw in {**STARS, **OBJECTIVE_ICONS}.items():
        write_png(f"{OUT}/{name}.png", 96, 96, paint(96, 96, draw()))
