"""Authoring kit for the level pack: layouts and reference machines written as Python, turned
into assets/Levels/LevelN.json, and checked with the game's own level check."""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUILD = os.environ.get("COGWORK_BUILD", os.path.join(ROOT, "build", "release"))
GAME = os.path.join(BUILD, "cogwork")
RECORDS = os.path.join(BUILD, "cogwork-records")
# The build layers, as the pages name them; schema() holds them to the game's.
FRONT, BACK = 10, 11
_SCHEMA = None


def schema():
    """The game's kinds and record classes, as `cogwork-records schema` prints them."""
    global _SCHEMA
    if _SCHEMA is None:
        out = subprocess.run([RECORDS, "schema"], capture_output=True, text=True)
        if out.returncode != 0:
            raise SystemExit("cogwork-records schema failed: " + out.stderr)
        _SCHEMA = json.loads(out.stdout)
        if (FRONT, BACK) != (_SCHEMA["layers"]["BuildObjectUp"], _SCHEMA["layers"]["BuildObjectDown"]):
            raise SystemExit("the game's build layers are %r" % _SCHEMA["layers"])
    return _SCHEMA


def record(kind, **values):
    """The record of a part of `kind`: the members of its class in stream order, each from
    `values` or zero. A member its class does not have is an error."""
    s = schema()
    cls = next((k["record"] for k in s["kinds"] if k["name"] == kind), None)
    if cls is None:
        raise SystemExit("no record for kind %r" % kind)
    c = next(c for c in s["classes"] if c["name"] == cls)
    zero = {"Single": 0.0, "Int32": 0, "String": ""}
    members = {m["name"]: values.pop(m["name"], zero.get(m["type"])) for m in c["members"]}
    if values:
        raise SystemExit("%s has no member %s" % (cls, ", ".join(sorted(values))))
    return {"class": cls, "library": c["library"], "members": members}


class Machine:
    """A player's machine: parts get their numbers in the order they are added (0 is the panel)."""

    def __init__(self):
        self.items = []
        self.next = 1

    def _body(self, kind, **values):
        self.items.append({"kind": kind, "record": record(kind, indx=self.next, **values)})
        self.next += 1
        return self.next - 1

    def block(self, x, y, w=4.0, h=2.0, rot=0.0, layer=FRONT):
        return self._body("rectangle", positionX=x, positionY=y, rotation=rot, scaleX=w, scaleY=h,
                          layer=layer)

    def wheel(self, x, y, scale=1.0, layer=FRONT):
        return self._body("circle", positionX=x, positionY=y, scaleX=scale, scaleY=scale, layer=layer)

    def jet(self, x, y, rot=0.0, layer=FRONT):
        return self._body("jet", positionX=x, positionY=y, rotation=rot, layer=layer)

    def _conn(self, kind, x, y, a, b, **values):
        self.items.append({"kind": kind, "record": record(kind, positionX=x, positionY=y, **{"from": a, "to": b}, **values)})

    def bolt(self, x, y, a, b=0):
        self._conn("bolt", x, y, a, b)

    def rivet(self, x, y, a, b=0):
        self._conn("rivet", x, y, a, b)

    def motor(self, x, y, a, b=0, mid=0):
        self._conn("motor", x, y, a, b, id=mid)

    def counts(self):
        c = {}
        for it in self.items:
            c[it["kind"]] = c.get(it["kind"], 0) + 1
        return c

    def encode(self):
        if not self.items:
            return ""
        doc = {"form": "solution", "items": self.items}
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
            json.dump(doc, f)
            name = f.name
        try:
            out = subprocess.run([RECORDS, "encode", name], capture_output=True, text=True)
        finally:
            os.unlink(name)
        if out.returncode != 0:
            raise SystemExit("encode failed: " + out.stderr)
        return out.stdout.strip()


class Level:
    def __init__(self, note, cam=None, size=10.5):
        self.note = note
        self.auto_frame = cam is None
        cam = cam or (0, -3.5)
        self.cam = [cam[0], cam[1], -50]
        self.size = size
        self.shapes = [{"prefabPath": "BackPanel", "position": [0, 0], "size": [80, 45]}]
        self.tools = []
        self.knob = None
        # The longest side a block may have (the level's "longestBlock"), None for no limit.
        self.longest = None
        self.machine = Machine()

    def add(self, prefab, x, y, size=None, scale=None, rot=None):
        s = {"prefabPath": prefab, "position": [round(x, 3), round(y, 3)]}
        if rot:
            s["rotation"] = rot
        if scale is not None:
            s["scale"] = list(scale)
        if size is not None:
            s["size"] = list(size)
        self.shapes.append(s)
        return self

    # Ground whose top is at `top`, spanning x0..x1 and 22 units deep.
    def ground(self, x0, x1, top=-6.0, depth=22.0):
        return self.add("Ground", (x0 + x1) / 2, top - depth / 2, size=[x1 - x0, depth])

    def plank(self, x, y, w, h=0.5, rot=None):
        return self.add("Plank", x, y, size=[w, h], rot=rot)

    def wall(self, x, y, w, h):
        return self.add("Wall", x, y, size=[w, h])

    def figure(self, x, y=-5.15):
        return self.add("GreenFigure", x, y)

    def glass(self, x, y=-5.15):
        return self.add("GlassFigure", x, y)

    def zone(self, x, y=-4.5, w=3, h=3):
        return self.add("EndZone", x, y, size=[w, h])

    def red(self, x, y, w, h):
        return self.add("RedZone", x, y, size=[w, h])

    def star(self, x, y):
        return self.add("Star", x, y)

    def box(self, x, y, w=1.5, h=1.5):
        return self.add("LooseBox", x, y, size=[w, h])

    def ball(self, x, y, s=1.0):
        return self.add("LooseBall", x, y, scale=[s, s, 1])

    def disc(self, x, y, s=1.0):
        return self.add("StaticCircle", x, y, scale=[s, s, 1])

    def ramp(self, x, y, sx, sy):
        return self.add("Ramp", x, y, scale=[sx, sy, 1])

    def help(self, kind, x, y):
        return self.add("Help" + kind, x, y)

    def tool(self, kind, count=None):
        t = {"type": kind}
        if count is not None:
            t["countObjects"] = count
        self.tools.append(t)
        return self

    def frame(self, margin=1.0):
        """The opening framing: what the player must see (figure, zones, stars, hints, the
        reference machine) inside the part of a 4:3 screen that no control covers; wider screens
        only show more. The rules live in `cogwork-records frame`, which also frames the levels
        brought in from the editor (`cogwork-records pack`)."""
        doc = {"levelShapes": self.shapes, "solution": self.machine.encode()}
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
            json.dump(doc, f)
            name = f.name
        try:
            out = subprocess.run([RECORDS, "frame", "--margin", str(margin), name], capture_output=True, text=True)
        finally:
            os.unlink(name)
        if out.returncode != 0:
            raise SystemExit("frame failed: " + out.stderr)
        j = json.loads(out.stdout)
        self.cam = j["cameraPosition"]
        self.size = j["cameraSize"]

    def write(self, n, solution=True):
        if self.auto_frame:
            self.frame()
        # The panel behind the level fills every screen's opening view, from 4:3 to 20:9.
        cx, cy, sz = self.cam[0], self.cam[1], self.size
        w = max(80, round(2 * (abs(cx) + sz * 2.3) + 4))
        h = max(45, round(2 * (abs(cy) + sz) + 4))
        self.shapes[0]["size"] = [w, h]
        j = {"note": self.note, "cameraPosition": self.cam, "cameraSize": self.size,
             "tools": self.tools or self.auto_tools()}
        if self.longest:
            j["longestBlock"] = self.longest
        if self.knob is not None:
            j["checkKnob"] = self.knob
        j["solution"] = self.machine.encode() if solution else ""
        j["levelShapes"] = self.shapes
        path = os.path.join(ROOT, "assets", "Levels", "Level%d.json" % n)
        with open(path, "w") as f:
            f.write(dump(j))
        return path

    def auto_tools(self):
        order = ["rectangle", "circle", "bolt", "rivet", "motor", "jet"]
        c = self.machine.counts()
        return [{"type": k, "countObjects": c[k]} for k in order if k in c]


def dump(j):
    """One key a line, one layout piece a line: diffs stay readable."""
    lines = ["{"]
    keys = list(j.keys())
    for i, k in enumerate(keys):
        end = "," if i < len(keys) - 1 else ""
        if k == "levelShapes":
            lines.append('  "levelShapes": [')
            for si, s in enumerate(j[k]):
                lines.append("    " + json.dumps(s) + ("," if si < len(j[k]) - 1 else ""))
            lines.append("  ]" + end)
        else:
            lines.append("  %s: %s%s" % (json.dumps(k), json.dumps(j[k]), end))
    lines.append("}")
    return "\n".join(lines) + "\n"


def decode(solution):
    """The part records of a solution string, as `Machine.items` holds them."""
    if not solution:
        return []
    out = subprocess.run([RECORDS, "decode", "--as", "solution", "-"], input=solution, capture_output=True, text=True)
    if out.returncode != 0:
        raise SystemExit("decode failed: " + out.stderr)
    return json.loads(out.stdout)["items"]


def reframe(n, margin=1.0):
    """Gives the hand-written level file N the opening framing of `Level.frame`, from its layout
    and its reference machine; nothing else in the file changes. A wider margin suits hints
    larger than the two units the framing allows them (a wheel's)."""
    path = os.path.join(ROOT, "assets", "Levels", "Level%d.json" % n)
    j = json.load(open(path))
    L = Level(j.get("note", ""))
    L.shapes = j["levelShapes"]
    L.machine.items = decode(j.get("solution", ""))
    L.frame(margin)
    j["cameraPosition"], j["cameraSize"] = L.cam, L.size
    with open(path, "w") as f:
        f.write(dump(j))
    return L.cam, L.size


def check(n):
    with tempfile.TemporaryDirectory(prefix="cwcheck") as data:
        args = [GAME, "--headless", "--scene", "PlayScene", "--level", str(n), "--check", "--data-dir", data]
        out = subprocess.run(args, capture_output=True, text=True, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    line = out.stdout.strip().splitlines()[-1] if out.stdout.strip() else out.stderr.strip()[-300:]
    return out.returncode, line


def shot(n, path, frames=1, size="1280x720"):
    with tempfile.TemporaryDirectory(prefix="cwshot") as data:
        subprocess.run([GAME, "--headless", "--scene", "PlayScene", "--level", str(n), "--frames", str(frames),
                        "--size", size, "--screenshot", path, "--data-dir", data], capture_output=True)


def film(n, times, prefix, size="960x540"):
    """Pictures of a run of the level's reference solution, as a player would see it: the machine
    stored as the player's, the level opened from the menu, play pressed after the opening zoom,
    a picture at each time (seconds). The level stands in for level 1, the one always open."""
    import shutil
    import sqlite3
    path = os.path.join(ROOT, "assets", "Levels", "Level%d.json" % n)
    first = os.path.join(ROOT, "assets", "Levels", "Level1.json")
    level = json.load(open(path))
    sol = level["solution"]
    knob = level.get("checkKnob", 0)
    motors = sol.count("motor,")
    data = tempfile.mkdtemp(prefix="cwfilm")
    subprocess.run([GAME, "--headless", "--data-dir", data], capture_output=True)
    db = sqlite3.connect(os.path.join(data, "prefs.db"))
    db.execute("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, 2, ?)", ("playerSolutionTag1", sol))
    db.commit()
    db.close()
    lines = ["wait 30", "press PlayButton", "wait 60", "press Level1", "wait 150",
             "shot %s_build.png" % prefix, "press PlayButton", "wait 2"]
    if knob:
        lines += ["press MotorSwitch%d" % i for i in range(motors)]
        lines += ["down-on Knob", "move %d 464 4" % (480 + 150 * knob)]
    t = 0.0
    for s in times:
        lines.append("wait %d" % max(1, int(round((s - t) * 60))))
        lines.append("shot %s_%04.1f.png" % (prefix, s))
        t = s
    script = os.path.join(data, "film.txt")
    open(script, "w").write("\n".join(lines) + "\n")
    keep = first + ".keep"
    shutil.copy(first, keep)
    try:
        if n != 1:
            shutil.copy(path, first)
        out = subprocess.run([GAME, "--headless", "--size", size, "--script", script, "--data-dir", data],
                             capture_output=True, text=True)
    finally:
        shutil.move(keep, first)
    if out.returncode:
        print(out.stderr[-500:])


def glass_notch(L, loose_x=5.0):
    """The glass layout: a pane stuck in a notch across the way, a loose pane beyond it, and the
    figure at the top of a slope behind them."""
    L.ground(-21, 1.3)
    L.ground(1.3, 2.7, top=-7)
    L.ground(2.7, 21)
    L.ramp(-12, -3, -10, 6); L.wall(-17.5, -2, 1, 8); L.figure(-15.6, -0.1)
    L.glass(2.0, -5.8)
    L.glass(loose_x, -4.8)


def chain_chasm(L):
    """A red chasm between the figure's ground and a lower far side with the home, for a chain
    bridge and something to push the figure over it."""
    L.ground(-21, -3)
    L.wall(-18.5, -3.5, 1, 5)
    L.figure(-4.6, -5.15)
    L.ground(9, 22, top=-7.2)
    L.red(3, -12, 12, 12)
    L.zone(14.5, -5.7); L.wall(18, -5.2, 1, 4)
    L.star(1, -5.5); L.star(6, -5.8); L.star(11.5, -6.1)
