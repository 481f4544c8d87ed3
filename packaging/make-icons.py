#!/usr/bin/python3
# Draws the game's icon (an amber cog carrying the green figure) at the sizes the desktop and the
# page's manifest ask for, into packaging/icons/. Run again after changing the drawing.
import math
import os
from PIL import Image, ImageDraw

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")
SIZES = (48, 64, 128, 192, 256, 512)


def draw(size):
    k = 4  # drawn large, then shrunk: smooth edges
    n = size * k
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, n - 1, n - 1), radius=n * 0.18, fill=(38, 52, 71, 255))
    c = n / 2
    teeth, outer, inner = 10, n * 0.40, n * 0.32
    points = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = outer if (i % 4) in (1, 2) else inner
        points.append((c + r * math.cos(a), c + r * math.sin(a)))
    d.polygon(points, fill=(232, 170, 60, 255))
    hole = n * 0.20
    d.ellipse((c - hole, c - hole, c + hole, c + hole), fill=(38, 52, 71, 255))
    fig = n * 0.12
    d.ellipse((c - fig, c - fig, c + fig, c + fig), fill=(90, 181, 82, 255))
    return img.resize((size, size), Image.LANCZOS)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for s in SIZES:
        draw(s).save(os.path.join(OUT, f"cogwork-{s}.png"), optimize=True)
