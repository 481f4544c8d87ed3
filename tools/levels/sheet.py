#!/usr/bin/python3
"""The pack's contact sheet: each level's opening view and the last frame of its reference
machine's run, drawn by the game itself, into docs/levels/ (LevelN.png, the two side by side),
and docs/levels/overview.png, every level's opening view in one picture.
Usage: sheet.py [N ...] after a Release build (build/release, or COGWORK_BUILD=dir)."""
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

import levelkit

OUT = os.path.join(levelkit.ROOT, "docs", "levels")
W, H = 640, 360


def shipped():
    n = 1
    while os.path.exists(os.path.join(levelkit.ROOT, "assets", "Levels", "Level%d.json" % n)):
        n += 1
    return list(range(1, n))


def frames(n, tmp):
    opening, won = os.path.join(tmp, "open%d.png" % n), os.path.join(tmp, "won%d.png" % n)
    base = [levelkit.GAME, "--headless", "--scene", "PlayScene", "--level", str(n), "--size", "%dx%d" % (W, H)]
    subprocess.run(base + ["--frames", "120", "--screenshot", opening, "--data-dir", tempfile.mkdtemp(dir=tmp)],
                   capture_output=True)
    subprocess.run(base + ["--check", "--screenshot", won, "--data-dir", tempfile.mkdtemp(dir=tmp)],
                   capture_output=True)
    return Image.open(opening).convert("RGB"), Image.open(won).convert("RGB")


def main():
    os.makedirs(OUT, exist_ok=True)
    wanted = [int(a) for a in sys.argv[1:]] or shipped()
    thumbs = {}
    with tempfile.TemporaryDirectory() as tmp:
        for n in wanted:
            a, b = frames(n, tmp)
            pair = Image.new("RGB", (2 * W, H))
            pair.paste(a, (0, 0))
            pair.paste(b, (W, 0))
            pair.save(os.path.join(OUT, "Level%d.png" % n), optimize=True)
            thumbs[n] = a.resize((W // 2, H // 2))
            print("Level%d.png" % n)
    if sys.argv[1:]:
        return
    cols = 6
    rows = (len(thumbs) + cols - 1) // cols
    tw, th = W // 2, H // 2
    sheet = Image.new("RGB", (cols * tw, rows * (th + 20)), (30, 34, 40))
    draw = ImageDraw.Draw(sheet)
    for i, n in enumerate(sorted(thumbs)):
        x, y = (i % cols) * tw, (i // cols) * (th + 20)
        sheet.paste(thumbs[n], (x, y + 20))
        draw.text((x + 6, y + 4), "Level %d" % n, fill=(230, 230, 230))
    sheet.save(os.path.join(OUT, "overview.png"), optimize=True)
    print("overview.png")


if __name__ == "__main__":
    main()
