#!/usr/bin/env python3
"""A monkey at the headless runner: random scripts against sudoku-cli (the sanitize build in the
test command), with the saved-game file damaged between runs.

Each chain of runs shares one data directory, as one player's phone would: a run plays (real and
bogus object names, frames, scene switches, the back key, pause, notes, erase, the look toggle,
long and binary lines), then the saved game it left is damaged (truncated, bytes flipped, lines
dropped, numbers out of range, emptied, replaced by binary junk) or left alone for the next run.

After every run:
  - no crash, no sanitizer report, no hang (each run has a time limit);
  - every message is one plain "line N: ..." line, and every line known to be bad has one;
  - the exit status is 1 exactly when some line was bad;
  - no saved game is lost: unless the run may have won or started a new game, the saved game
    the run began with is still offered by the menu (the same puzzle), or its bytes are still
    in the data directory (a damaged file may be moved aside).

Everything is drawn from --seed; a failing run prints its chain, run and seed, and keeps its
script and its starting data directory for replaying.

    python3 tests/headless/monkey.py --cli build/sanitize/platform/headless/sudoku-cli
"""

import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

SAVE_NAME = "%5Cboard_data.ini"
SCENES = ["MainMenu", "GameScene", "Demo"]
LEVELS = ["Easy", "Medium", "Hard", "VeryHard"]
# The menu's buttons that start a new game, which replaces the saved one: the levels and the day's puzzle.
NEW_GAME_BUTTONS = LEVELS + ["Daily"]
# What std::istream >> std::string skips in the "C" locale.
SPACE = b" \t\n\v\f\r"
SANITIZER_EXIT = 99
SANITIZER_ENV = {
    "ASAN_OPTIONS": f"exitcode={SANITIZER_EXIT}:detect_leaks=1:abort_on_error=0",
    "UBSAN_OPTIONS": f"halt_on_error=1:exitcode={SANITIZER_EXIT}:print_stacktrace=1",
}


class Failure(Exception):
    pass


def run_cli(cli, data_dir, script_bytes, seed, timeout, workdir):
    path = os.path.join(workdir, "script.txt")
    with open(path, "wb") as f:
        f.write(script_bytes)
    env = dict(os.environ, **SANITIZER_ENV)
    try:
        p = subprocess.run([cli, "--data-dir", data_dir, "--seed", str(seed), path],
                           capture_output=True, timeout=timeout, env=env)
    except subprocess.TimeoutExpired:
        raise Failure(f"no answer within {timeout} s (a hang)")
    return p.returncode, p.stdout, p.stderr


# ---- what the game is made of, learnt from the runner itself ----

def learn(cli, workdir):
    """The runner's commands (from `help`) and every object of the three scenes, with rects."""
    data = os.path.join(workdir, "learn")
    status, out, err = run_cli(cli, data, b"help\n", 1, 60, workdir)
    commands = {line.split()[0] for line in out.decode().splitlines() if line.strip()}
    objects = {}
    for scene in SCENES:
        status, out, err = run_cli(cli, data, f"scene {scene}\nframe\ntree\n".encode(), 1, 60, workdir)
        if status != 0 and scene != "MainMenu":
            continue  # a scene this build does not have: its lines are merely bad ones
        if status != 0:
            raise Failure(f"cannot read the {scene} tree: {err.decode(errors='replace')}")
        found = []

        def walk(o):
            found.append((o["name"], o["path"], o.get("rect")))
            for c in o["children"]:
                walk(c)

        for o in json.loads(out.decode().splitlines()[-1])["objects"]:
            walk(o)
        objects[scene] = found
    shutil.rmtree(data, ignore_errors=True)
    return commands, objects


class Game:
    def __init__(self, commands, objects):
        self.commands = commands
        self.objects = objects
        self.names = sorted({n for scene in objects.values() for n, _, _ in scene} |
                            {p for scene in objects.values() for _, p, _ in scene})
        menu = objects["MainMenu"]
        self.level_rects = [r for n, _, r in menu if n in NEW_GAME_BUTTONS and r]
        self.menu_names = {n for n, _, _ in menu} | {p for _, p, _ in menu}
        # A tap on any of these (found first in tree order, as the runner finds it) may land on
        # a button that starts a new game, which replaces the saved one.
        self.new_game_names = set()
        first = {}
        for n, p, r in menu:
            first.setdefault(n, r)
            first.setdefault(p, r)
        for key, r in first.items():
            if r and self.in_level_rect(r[0], r[1]):
                self.new_game_names.add(key)

    def in_level_rect(self, x, y, margin=4):
        return any(abs(x - r[0]) <= r[2] / 2 + margin and abs(y - r[1]) <= r[3] / 2 + margin
                   for r in self.level_rects)


# ---- random scripts ----

def words(line):
    line = line[:-1] if line.endswith(b"\r") else line
    cut = line.find(b"#")
    if cut >= 0:
        line = line[:cut]
    out, word = [], b""
    for byte in line:
        if byte in SPACE:
            if word:
                out.append(word)
            word = b""
        else:
            word += bytes([byte])
    if word:
        out.append(word)
    return out


def junk(rng, n):
    return bytes(rng.choice([b for b in range(256) if b != 10]) for _ in range(n))


def bogus_name(rng):
    """A name no scene has."""
    return rng.choice(["Nobody", "Cell81", "Cell-1", "Cell99999999999999999999", "Canvas/Nope", "Key0", "Key10",
                       "Easz", "\x1b[31mRed", "Caf\u00e9", "\u202eevil", "N" * rng.randint(300, 3000)])


def odd_name(rng):
    """A name of a shape the lookup may or may not make sense of."""
    return rng.choice(["/", "../..", "//Easy", "Easy/", "Canvas//Menu", "Canvas/MainPanel/Easy/", ".", "*"])


class Script:
    def __init__(self, rng, game, saved_text):
        self.rng = rng
        self.game = game
        self.lines = []  # (bytes, must_fail)
        self.quit = False
        self.may_start_new_game = False
        self.may_win = False
        self.saved_text = saved_text
        # Another screen shape moves every rectangle: what is safe to tap is no longer known.
        self.reshaped = False

    def add(self, text, must_fail=False):
        line = text.encode() if isinstance(text, str) else text
        assert b"\n" not in line
        if self.quit and words(line):
            must_fail = True  # nothing runs after quit
        self.lines.append((line, must_fail))

    def real_name(self):
        rng = self.rng
        favourites = (["Continue", "Notes", "Eraser", "Theme", "Pause", "Resume", "Menu", "PauseToMenu",
                       "GameOverContinue", "GameOverToMenu", "HowTo", "HowToClose", "TapMe"] +
                      [f"Key{rng.randint(1, 9)}", f"Cell{rng.randint(0, 80)}", f"Cell{rng.randint(0, 80)}"])
        if rng.random() < 0.02:
            self.may_start_new_game = True  # it might just find a level button
            return odd_name(rng)
        return rng.choice(favourites) if rng.random() < 0.7 else rng.choice(self.game.names)

    def tap(self, name, verb="tap"):
        if name in NEW_GAME_BUTTONS or name in self.game.new_game_names:
            self.may_start_new_game = True
        if self.reshaped and name in self.game.menu_names and name not in ("Continue", "HowTo", "HowToClose"):
            self.may_start_new_game = True
        self.add(f"{verb} {name}")

    def play(self):
        rng = self.rng
        start = rng.random()
        if start < 0.75:
            self.add("scene MainMenu")
            self.add("frame")
            # With a saved game a player mostly continues it; without one, starts a game.
            if self.saved_text and start < 0.6:
                self.tap("Continue")
            else:
                self.tap(rng.choice(LEVELS))
        for _ in range(rng.randint(10, 40)):
            self.step()
        if rng.random() < 0.12:
            self.solve()
        if rng.random() < 0.75:
            # Leave in a way that saves: the game screen writes its game when it is left or paused.
            self.add(rng.choice(["pause-app", "scene MainMenu", "tap Menu", "tap PauseToMenu"]))
        if rng.random() < 0.1:
            self.add("quit")
            self.quit = True
            for _ in range(rng.randint(0, 3)):
                self.step()

    def step(self):
        rng = self.rng
        kind = rng.choices(
            ["tap", "submit", "digit", "frame", "scene", "back", "pause", "look", "notes", "erase", "tap-at",
             "read", "echo", "bogus", "binary", "long", "range", "arity", "viewport"],
            [14, 2, 12, 8, 3, 3, 3, 2, 3, 3, 3, 6, 1, 5, 3, 1, 3, 2, 2 if "viewport" in self.game.commands else 0])[0]
        if kind == "tap":
            self.tap(self.real_name())
        elif kind == "submit":
            self.tap(self.real_name(), "submit")
        elif kind == "digit":
            self.add(f"tap Cell{rng.randint(0, 80)}")
            self.add(f"tap Key{rng.randint(1, 9)}")
        elif kind == "frame":
            self.add(rng.choice(["frame", f"frame {rng.choice(['0.016', '0.5', '1', '61', '3600', '0'])}",
                                 f"frame 0.016 {rng.randint(0, 60)}", f"frame 1 {rng.randint(1, 3)}"]))
        elif kind == "scene":
            scene = rng.choice(["MainMenu", "MainMenu", "Demo", "GameScene"])
            if scene == "GameScene":
                self.may_start_new_game = True
            self.add(f"scene {scene}")
        elif kind == "back":
            self.add("key back")
        elif kind == "pause":
            self.add(rng.choice(["pause-app", "resume-app", "tap Pause", "tap Resume"]))
        elif kind == "look":
            self.add("tap Theme")
        elif kind == "notes":
            self.add("tap Notes")
            for _ in range(rng.randint(1, 4)):
                self.add(f"tap Cell{rng.randint(0, 80)}")
                self.add(f"tap Key{rng.randint(1, 9)}")
            self.add("tap Notes")
        elif kind == "erase":
            self.add(f"tap Cell{rng.randint(0, 80)}")
            self.add("tap Eraser")
        elif kind == "tap-at":
            # Anywhere but on a button that would start a new game.
            x, y = rng.uniform(-50, 1130), rng.uniform(-50, 1970)
            while self.game.in_level_rect(x, y):
                x, y = rng.uniform(-50, 1130), rng.uniform(-50, 1970)
            if self.reshaped:
                self.may_start_new_game = True
            self.add(f"tap-at {x:.1f} {y:.1f}")
        elif kind == "read":
            self.add(rng.choice(["tree", f"tree {self.real_name()}", "board", "log", "sounds", "help"]))
        elif kind == "echo":
            self.add(b"echo " + rng.choice([b"move", b"\x1b[2J\x07", junk(rng, 20)]).replace(b"#", b""))
        elif kind == "bogus":
            self.add(rng.choice([f"tap {bogus_name(rng)}", f"submit {bogus_name(rng)}", f"tree {bogus_name(rng)}",
                                 "scene Nowhere", "key home", "dance", "TAP Easy", "frame fast", "tap-at x y",
                                 "\x1b]0;title\x07"]), must_fail=True)
        elif kind == "binary":
            line = junk(rng, rng.randint(1, 400))
            w = words(line)
            self.add(line, must_fail=bool(w) and w[0].decode("latin-1") not in self.game.commands)
        elif kind == "long":
            prefix = rng.choice(["tap ", "", "frame ", "echo "])
            self.add(prefix + "A" * rng.randint(1000, 300000), must_fail=prefix != "echo ")
        elif kind == "range":
            self.add(rng.choice(["tap-at 1e39 1e39", "tap-at -3.5e38 0", "tap-at 1e400 5", "tap-at nan 1",
                                 "frame 0.016 1e7", "frame 0.016 100001", "frame 1e39", "frame -1", "frame inf",
                                 "frame 0.016 2.5", f"tap-at {10 ** rng.randint(7, 30)} 1"]), must_fail=True)
        elif kind == "viewport":
            if rng.random() < 0.7:
                w, h = rng.choice([(360, 780), (844, 390), (768, 1024), (1024, 768), (320, 480), (1, 1), (100000, 1),
                                   (390, 844)])
                self.reshaped = True
                self.add(f"viewport {w} {h}")
            else:
                self.add(rng.choice(["viewport 0 780", "viewport 1e39 1", "viewport -5 5", "viewport nan 1",
                                     "viewport 100001 5", "viewport x y", "viewport 360"]), must_fail=True)
        elif kind == "arity":
            self.add(rng.choice(["tap", "tap A B", "scene", "tap-at 1", "key", "board 1", "quit now", "help me",
                                 "frame 1 2 3"]), must_fail=True)

    def solve(self):
        """Plays the saved game to its end, when the file holds one: the run may win."""
        numbers = {}
        for line in self.saved_text.splitlines():
            for key in ("unsolved", "solved"):
                if line.startswith(f"#{key}:"):
                    numbers[key] = [int(v) for v in re.findall(r"-?\d+", line[len(key) + 2:])]
        if len(numbers.get("unsolved", [])) != 81 or len(numbers.get("solved", [])) != 81:
            return
        self.may_win = True
        self.add("scene MainMenu")
        self.tap("Continue")
        for i, (now, answer) in enumerate(zip(numbers["unsolved"], numbers["solved"])):
            if now != answer and 1 <= answer <= 9:
                self.add(f"tap Cell{i}")
                self.add(f"tap Key{answer}")
        self.add("frame 0.5 4")
        if self.rng.random() < 0.7:
            self.add("tap WinExit")

    def text(self):
        return b"".join(line + b"\n" for line, _ in self.lines)


# ---- damage to the saved game between runs ----

def damage(rng, data):
    """Answers the damaged bytes (or None to remove the file) and what was done."""
    if not data:
        return data, "none (no file)"
    kind = rng.choices(["keep", "truncate", "flip", "drop", "range", "empty", "junk", "odd", "remove"],
                       [30, 8, 8, 8, 10, 4, 4, 6, 4])[0]
    if kind == "keep":
        return data, kind
    if kind == "truncate":
        return data[:rng.randrange(len(data))], kind
    if kind == "flip":
        b = bytearray(data)
        for _ in range(rng.randint(1, 8)):
            b[rng.randrange(len(b))] ^= 1 << rng.randrange(8)
        return bytes(b), kind
    if kind == "drop":
        lines = data.split(b"\n")
        for _ in range(rng.randint(1, 3)):
            if lines:
                del lines[rng.randrange(len(lines))]
        return b"\n".join(lines), kind
    if kind == "range":
        numbers = list(re.finditer(rb"-?\d+(\.\d+)?", data))
        if numbers:
            m = rng.choice(numbers)
            big = rng.choice([b"99999999999999999999", b"-1", b"10", b"2147483648", b"-2147483649", b"1e39",
                              b"3.4e38", b"nan", b"inf", b"-0", b"81", b"100"])
            data = data[:m.start()] + big + data[m.end():]
        return data, kind
    if kind == "empty":
        return b"", kind
    if kind == "junk":
        return junk(rng, rng.randint(1, 4096)) + rng.choice([b"", b"\n"]), kind
    if kind == "odd":
        text = data.decode("latin-1")
        text = rng.choice([
            lambda t: re.sub(r"#errors:[^\n]*\n", "", t),
            lambda t: re.sub(r"#errors:(\d+)", r"#errors:\1.0", t),
            lambda t: re.sub(r"(#unsolved:)\d+,", r"\1", t),
            lambda t: re.sub(r"#time:(\d+)\.", r"#time:\1,", t),
            lambda t: t + "#square_note:4:10,\n",
            lambda t: t + t,
        ])(text)
        return text.encode("latin-1"), kind
    return None, kind


# ---- the checks ----

MESSAGE = re.compile(r"^line (\d+): .+$")
# What a terminal would act on rather than show: C0 and C1 controls, bidi overrides, separators.
CONTROL = re.compile("[\x00-\x1f\x7f-\x9f\u200e\u200f\u2028-\u202e\u2066-\u2069]")


def plain(line):
    """The message line as text, when it is valid UTF-8 with nothing a terminal would obey."""
    try:
        text = line.decode("utf-8")
    except UnicodeDecodeError:
        return None
    return None if CONTROL.search(text) else text


def offered(cli, data_dir, workdir, timeout):
    """The saved game the menu offers, as (level, time), or None; read in a copy of the folder, so
    that looking changes nothing."""
    copy = os.path.join(workdir, "probe")
    shutil.rmtree(copy, ignore_errors=True)
    shutil.copytree(data_dir, copy, symlinks=True)
    status, out, err = run_cli(cli, copy, b"scene MainMenu\nframe\ntree ContinueTime\ntree ContinueLevel\n", 1,
                               timeout, workdir)
    shutil.rmtree(copy, ignore_errors=True)
    check_clean(status, err, "the menu probe")
    if status != 0:
        raise Failure(f"the menu probe failed: {err.decode(errors='replace')}")
    texts = [json.loads(line)["objects"][0].get("text", "") for line in out.decode().splitlines()]
    return None if texts[0].strip() == "" else (texts[1], texts[0])


def puzzle(text):
    """The solution the file names (its last "#solved" line), when it is a plain one."""
    solved = [line for line in text.splitlines() if line.startswith("#solved:")]
    values = solved[-1][len("#solved:"):].rstrip(",").split(",") if solved else []
    return tuple(values) if len(values) == 81 and all(v in "123456789" and v for v in values) else None


def check_clean(status, err, what):
    if status < 0:
        raise Failure(f"{what} ended by signal {-status}")
    if status == SANITIZER_EXIT or b"Sanitizer" in err or b"runtime error:" in err:
        raise Failure(f"{what}: sanitizer report:\n{err.decode(errors='replace')[-4000:]}")
    if status not in (0, 1):
        raise Failure(f"{what} ended with status {status}")


def check_messages(script, status, err):
    said = {}
    for line in err.split(b"\n")[:-1]:
        text = plain(line)
        m = text is not None and MESSAGE.match(text)
        if not m:
            raise Failure(f"not one plain message line: {line[:300]!r}")
        if len(line) > 800:
            raise Failure(f"a message of {len(line)} bytes: {line[:300]!r}...")
        said[int(m.group(1))] = line
    for number, (line, must_fail) in enumerate(script.lines, 1):
        if must_fail and number not in said:
            raise Failure(f"line {number} is bad but got no message: {line[:200]!r}")
        if number in said and not words(line):
            raise Failure(f"line {number} holds nothing to run but got a message: {said[number]!r}")
    if (status == 1) != bool(said):
        raise Failure(f"exit status {status} with {len(said)} message(s)")
    return len(said)


def files_in(folder):
    out = []
    for base, _, names in os.walk(folder):
        for n in names:
            path = os.path.join(base, n)
            if os.path.isfile(path) and not os.path.islink(path):
                with open(path, "rb") as f:
                    out.append(f.read())
    return out


def check_kept(before_bytes, before_offer, after_offer, data_dir, script):
    """True when the run was one that must keep its saved game (and did)."""
    if before_bytes is None or not before_bytes.strip() or script.may_win or script.may_start_new_game:
        return False
    if before_bytes in files_in(data_dir):
        return True  # still there, or moved aside whole
    if before_offer is None:
        raise Failure("a saved-game file the menu did not offer was neither kept nor moved aside")
    if after_offer is None:
        raise Failure(f"the saved game {before_offer} is gone, though the run neither won nor started a new game")
    with open(os.path.join(data_dir, SAVE_NAME), "rb") as f:
        after = puzzle(f.read().decode("latin-1"))
    was = puzzle(before_bytes.decode("latin-1"))
    if was is not None and after != was:
        raise Failure(f"the saved game {before_offer} was replaced by another puzzle")
    return True


# ---- a chain of runs ----

def chain(args, game, index, failures_dir):
    rng = random.Random(f"{args.seed}/{index}")
    figures = {"runs": 0, "lines": 0, "messages": 0, "kept": 0, "damage": {}}
    with tempfile.TemporaryDirectory(prefix=f"sudoku-monkey-{index}-") as workdir:
        data_dir = os.path.join(workdir, "data")
        os.makedirs(data_dir)
        save = os.path.join(data_dir, SAVE_NAME)
        for run in range(args.runs):
            seed = rng.randrange(2 ** 32)
            run_rng = random.Random(seed)
            before = open(save, "rb").read() if os.path.isfile(save) else None
            if before is not None:
                damaged, kind = damage(run_rng, before)
                if damaged is None:
                    os.remove(save)
                else:
                    with open(save, "wb") as f:
                        f.write(damaged)
                before = damaged
            else:
                kind = "none (no file)"
            figures["damage"][kind] = figures["damage"].get(kind, 0) + 1
            kept_start = os.path.join(workdir, "start")
            shutil.rmtree(kept_start, ignore_errors=True)
            shutil.copytree(data_dir, kept_start, symlinks=True)
            script = Script(run_rng, game, (before or b"").decode("latin-1"))
            script.play()
            try:
                before_offer = offered(args.cli, data_dir, workdir, args.timeout)
                status, out, err = run_cli(args.cli, data_dir, script.text(), seed, args.timeout, workdir)
                check_clean(status, err, "the run")
                figures["messages"] += check_messages(script, status, err)
                after_offer = offered(args.cli, data_dir, workdir, args.timeout)
                figures["kept"] += check_kept(before, before_offer, after_offer, data_dir, script)
            except Failure as failure:
                keep = os.path.join(failures_dir, f"chain{index}-run{run}-seed{seed}")
                shutil.rmtree(keep, ignore_errors=True)
                shutil.copytree(kept_start, os.path.join(keep, "data"), symlinks=True)
                with open(os.path.join(keep, "script.txt"), "wb") as f:
                    f.write(script.text())
                raise Failure(
                    f"chain {index}, run {run}, seed {seed} (saved game: {kind}): {failure}\n"
                    f"  kept in {keep}\n"
                    f"  replay: cp -r {keep}/data /tmp/replay && {args.cli} --data-dir /tmp/replay --seed {seed} "
                    f"{keep}/script.txt\n"
                    f"  or the whole chain: {sys.argv[0]} --seed {args.seed} --chains {index + 1} --runs {run + 1}")
            figures["runs"] += 1
            figures["lines"] += len(script.lines)
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cli", default="build/sanitize/platform/headless/sudoku-cli")
    parser.add_argument("--seed", type=int, default=20261223)
    parser.add_argument("--chains", type=int, default=6, help="independent data directories, run side by side")
    parser.add_argument("--runs", type=int, default=20, help="runs in each chain")
    parser.add_argument("--timeout", type=float, default=30, help="seconds one run may take")
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1))
    parser.add_argument("--failures", default="build/monkey", help="where a failing run's inputs are kept")
    args = parser.parse_args()
    args.cli = os.path.abspath(args.cli)
    if not os.access(args.cli, os.X_OK):
        print(f"monkey: no runner at {args.cli}", file=sys.stderr)
        return 2

    started = time.monotonic()
    try:
        with tempfile.TemporaryDirectory(prefix="sudoku-monkey-") as workdir:
            commands, objects = learn(args.cli, workdir)
    except Failure as failure:
        print(f"monkey: {failure}", file=sys.stderr)
        return 1
    game = Game(commands, objects)
    failures_dir = os.path.abspath(args.failures)
    failed = []
    totals = {"runs": 0, "lines": 0, "messages": 0, "kept": 0, "damage": {}}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(chain, args, game, i, failures_dir) for i in range(args.chains)]
        for future in futures:
            try:
                figures = future.result()
            except Failure as failure:
                failed.append(str(failure))
                continue
            for key in ("runs", "lines", "messages", "kept"):
                totals[key] += figures[key]
            for kind, n in figures["damage"].items():
                totals["damage"][kind] = totals["damage"].get(kind, 0) + n
    damage_text = ", ".join(f"{k} {n}" for k, n in sorted(totals["damage"].items()))
    print(f"monkey: seed {args.seed}: {totals['runs']} runs, {totals['lines']} lines, {totals['messages']} "
          f"messages for bad lines, {totals['kept']} runs that had to keep their saved game, in "
          f"{time.monotonic() - started:.1f} s; saved games before a run: {damage_text}")
    for text in failed:
        print(f"monkey: FAILED {text}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
