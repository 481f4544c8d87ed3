#!/usr/bin/python3
"""Takes each shipped level to the editor and back (`cogwork-records unpack`, then `pack` with the
level's knob and longest block) and checks that nothing of it changed: the same layout pieces in
the same order (ground, walls, ramps, hints and the back panel with their sizes), and its
reference machine winning with the same stars as the shipped file. Usage: roundtrip.py [N ...]
[--jobs 6] (every shipped level when none given). The Release test suite runs it over the pack
(PackLevelsSurviveTheEditorRoundTrip)."""
import argparse
import json
import multiprocessing
import os
import shutil
import subprocess
import tempfile

import levelkit
import search


def same(a, b):
    """Layout records equal as the game reads them: numbers as floats (13 and 13.0 alike)."""
    if isinstance(a, dict) and isinstance(b, dict):
        return a.keys() == b.keys() and all(same(a[k], b[k]) for k in a)
    if isinstance(a, list) and isinstance(b, list):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        return abs(float(a) - float(b)) <= 1e-5 * max(1.0, abs(float(a)))
    return a == b


def check(n, level):
    """The level check of `level` played as level n in the worker's copy of the assets."""
    with open(os.path.join(search._work, "assets", "Levels", "Level%d.json" % n), "w") as f:
        json.dump(level, f)
    data = tempfile.mkdtemp(dir=search._work)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy",
               COGWORK_ASSETS=os.path.join(search._work, "assets"))
    out = subprocess.run([search._game, "--headless", "--scene", "PlayScene", "--level", str(n), "--check",
                          "--data-dir", data], capture_output=True, text=True, env=env)
    shutil.rmtree(data, ignore_errors=True)
    try:
        return json.loads(out.stdout.strip().splitlines()[-1])
    except (IndexError, ValueError):
        return {"won": False, "error": out.stderr.strip()[-200:]}


def run(n):
    j = search.layout(n)
    work = tempfile.mkdtemp(dir=search._work)
    src, lvl, back = (os.path.join(work, f) for f in ("in.json", "level.lvl", "out.json"))
    with open(src, "w") as f:
        json.dump(j, f)
    u = subprocess.run([levelkit.RECORDS, "unpack", src, lvl], capture_output=True, text=True)
    if u.returncode:
        return "unpack failed: " + u.stderr.strip()
    args = [levelkit.RECORDS, "pack", lvl, back]
    if "checkKnob" in j:
        args += ["--knob", repr(j["checkKnob"])]
    if "longestBlock" in j:
        args += ["--longest", repr(j["longestBlock"])]
    p = subprocess.run(args, capture_output=True, text=True)
    if p.returncode:
        return "pack failed: " + p.stderr.strip()
    k = json.load(open(back))
    a, b = j["levelShapes"], k["levelShapes"]
    if len(a) != len(b):
        return "%d layout pieces came back as %d" % (len(a), len(b))
    for i, (x, y) in enumerate(zip(a, b)):
        if not same(x, y):
            return "levelShapes[%d] %s came back as %s" % (i, json.dumps(x), json.dumps(y))
    before, after = check(n, j), check(n, k)
    if not before.get("won") or (after.get("won"), after.get("stars")) != (True, before.get("stars")):
        return "the reference won %s with %s stars; after the round trip %s" % (
            before.get("won"), before.get("stars"), json.dumps(after))
    return None


def main():
    p = argparse.ArgumentParser()
    p.add_argument("levels", nargs="*", type=int)
    p.add_argument("--jobs", type=int, default=6)
    a = p.parse_args()
    levels = a.levels or list(range(1, 61))
    with search.game_copy() as game, \
            multiprocessing.Pool(min(a.jobs, 6), initializer=search._init, initargs=(game,)) as pool:
        results = pool.map(run, levels)
    bad = 0
    for n, r in zip(levels, results):
        bad += r is not None
        print("%d: %s" % (n, r or "ok"), flush=True)
    raise SystemExit(1 if bad else 0)


if __name__ == "__main__":
    main()
