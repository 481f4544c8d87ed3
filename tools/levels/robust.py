#!/usr/bin/python3
"""Plays each level's reference machine the way a hand builds and drives it: on a motor level the
knob taken 1, 20 and 60 frames after play and dragged out over 10 frames; on every level the
machine with each part moved by up to 0.05 units and turned by up to 1 degree (8 fixed jitters,
of which 7 must win). Usage: robust.py [N ...] [--jobs 6] (every shipped level when none given).
The same hands and jitters are played by the test suite (ReferenceRobustnessTest)."""
import argparse
import json
import math
import multiprocessing
import os
import shutil
import subprocess
import tempfile

import levelkit
import search

HANDS = ((1, 10), (20, 10), (60, 10))
JITTERS = 8
NEED = 7


def jitter(item, i, k, f=1.0):
    """Part i of the machine, moved and turned by jitter k: a fixed pattern, no random numbers,
    so the test suite plays the same machines."""
    a = 2 * math.pi * (k / JITTERS + i * 0.381966)
    # Each part's share of the most a hand is off by, spread evenly over the parts and jitters.
    f *= ((i * 0.618034 + k * 0.309017) % 1.0) * 0.5 + 0.5
    m = dict(item["record"]["members"])
    # A hand lets go a little above where the part rests, never into what it rests on: a turned
    # block is held up by as much as its turn lowers its ends.
    turn = f * math.cos(1.7 * a + k) if "rotation" in m else 0.0
    lift = 0.5 * max(m.get("scaleX", 0), m.get("scaleY", 0)) * math.sin(math.radians(abs(turn))) if turn else 0.0
    m["positionX"] = m["positionX"] + f * 0.05 * math.cos(a)
    m["positionY"] = m["positionY"] + f * 0.05 * abs(math.sin(a)) + lift
    if turn:
        m["rotation"] = m["rotation"] + turn
    return {"kind": item["kind"], "record": dict(item["record"], members=m)}


# A jitter that puts a part into the layout is refused as a hand's would be; the hand then puts
# the parts down closer to their places.
SCALES = (1.0, 0.5, 0.25)


def jittered(items, k, f):
    m = levelkit.Machine()
    m.items = [jitter(it, i, k, f) for i, it in enumerate(items)]
    return m.encode()


def run(args):
    n, j, solution, extra = args
    if isinstance(solution, tuple):
        items, k = solution
        for f in SCALES:
            r = run((n, j, jittered(items, k, f), extra))
            if r[2] != "Error! Wrong Position.":
                break
        return r
    k = dict(j)
    k["solution"] = solution
    path = os.path.join(search._work, "assets", "Levels", "Level%d.json" % n)
    with open(path, "w") as f:
        json.dump(k, f)
    data = tempfile.mkdtemp(dir=search._work)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy",
               COGWORK_ASSETS=os.path.join(search._work, "assets"))
    out = subprocess.run([search._game, "--headless", "--scene", "PlayScene", "--level", str(n), "--check",
                          "--data-dir", data] + extra, capture_output=True, text=True, env=env)
    shutil.rmtree(data, ignore_errors=True)
    try:
        r = json.loads(out.stdout.strip().splitlines()[-1])
    except (IndexError, ValueError):
        r = {"won": False}
    return r.get("won", False), r.get("stars", 0), r.get("error")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("levels", nargs="*", type=int)
    p.add_argument("--jobs", type=int, default=6)
    a = p.parse_args()
    levels = a.levels or list(range(1, 61))
    jobs, what = [], []
    for n in levels:
        j = search.layout(n)
        if j.get("checkKnob"):
            for d, g in HANDS:
                jobs.append((n, j, j["solution"], ["--check-hand", "%d,%d" % (d, g)]))
                what.append((n, "hand %d,%d" % (d, g)))
        items = levelkit.decode(j["solution"])
        for k in range(JITTERS):
            jobs.append((n, j, (items, k), []))
            what.append((n, "jitter %d" % k))
    with search.game_copy() as game, \
            multiprocessing.Pool(min(a.jobs, 6), initializer=search._init, initargs=(game,)) as pool:
        results = pool.map(run, jobs)
    bad = 0
    for n in levels:
        mine = [(w, r) for (m, w), r in zip(what, results) if m == n]
        hands = [w for w, r in mine if w.startswith("hand") and not r[0]]
        jit = [w for w, r in mine if w.startswith("jitter")]
        lost = [w + (" (%s)" % r[2] if r[2] else "") for w, r in mine if w.startswith("jitter") and not r[0]]
        ok = not hands and len(jit) - len(lost) >= NEED
        bad += not ok
        print("%d: %s%s%s" % (n, "ok" if ok else "FAILS", (" hands lost: " + ", ".join(hands)) if hands else "",
                              (" jitters lost: " + ", ".join(lost)) if lost else ""), flush=True)
    raise SystemExit(1 if bad else 0)


if __name__ == "__main__":
    main()
