"""Draws the page's home-screen icons (192 and 512 pixels; standard library only).

The base tower inside its shield ring, with the soldier beside it, on the
game's dark ground. Drawn in a 192-unit square and scaled.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
from draw_skill_icons import INK, box, circle, grow, paint, polygon, rgb, ring, union, write_png  # noqa: E402

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))


def scaled(f, scale):
    return lambda x, y: f(x / scale, y / scale) * scale


def icon():
    gold = rgb("ffd133")
    shield = rgb("33d9f2", 0.9)
    tower = union(box(96, 84, 26, 40, 4), polygon([(62, 124), (130, 124), (96, 160)]))
    return [
        (box(96, 96, 96, 96), rgb("141a24")),
        (circle(96, 88, 74), rgb("1d2533")),
        (ring(circle(96, 88, 70), 5), shield),
        (grow(tower, 5), INK),
        (tower, rgb("c8d2e0")),
        (box(96, 100, 10, 12, 2), rgb("33404f")),
        (grow(circle(148, 48, 14), 5), INK),
        (circle(148, 48, 14), gold),
    ]


if __name__ == "__main__":
    for size in (192, 512):
        scale = size / 192
        layers = [(scaled(sdf, scale), colour) for sdf, colour in icon()]
        write_png(f"{OUT}/icon-{size}.png", size, size, paint(size, size, layers))
