#!/usr/bin/python3
"""Plays the balance bot for a number of days and reports the curves.

Each day has three visits of 15 minutes on the game's virtual clock (08:00, 13:00 and 20:00); the game is
closed in between, so the absences, the offline income and the restarts are the game's own. Every visit is
a process of its own (balance-visit). The figures go to a CSV, the curves to a PNG, the targets to the
terminal:

  tools/balance/balance.py --days 30 --out /tmp/balance --chart docs/balance.png

--check first-day exits non-zero when the first day misses its targets; --check first-hour the same for one
sitting of an hour (the CI's run: --days 1 --visits 1 --minutes 60 --ads 0).
"""

import argparse
import csv
import json
import os
import subprocess
import sys
from pathlib import Path

import yaml

ROOT = Path(__file__).resolve().parents[2]
START = 1767225600  # 2026-01-01 00:00 UTC, the driver's default start
VISIT_HOURS = (8, 13, 20)
CLASS_SIZE = 36


def targets():
    """The end of each curve, from the tables: every character, teacher, the top title, every collection."""
    tables = ROOT / "content" / "tables"
    load = lambda name: yaml.safe_load((tables / name).read_text(encoding="utf-8"))
    characters = len(load("CharacterConfigs.yaml"))
    teachers = len(load("TeacherCharacterConfigs.yaml")["teacherCharacterConfigs"])
    title = max(int(row["PLv"]) for row in load("TeacherProfConfigs.yaml")["teacherProfConfigs"])
    collections = sum(1 for row in load("ExcavateItemsConigs.yaml") if str(row["ItemType"]) == "1")
    return {"students": CLASS_SIZE, "characters": characters, "teachers": teachers, "title": title,
            "collections": collections}


def play(args):
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    save = out / "save"
    memo = out / "memo.json"
    if not args.resume:
        for stale in [memo, out / "visits.log", *out.glob("visit-*.json")]:
            stale.unlink(missing_ok=True)
        if save.exists():
            subprocess.run(["rm", "-rf", str(save)], check=True)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    if args.bundles:
        env["CHALK_BUNDLES"] = args.bundles
    records = []
    for day in range(args.days):
        for visit, hour in enumerate(VISIT_HOURS[: args.visits]):
            index = day * len(VISIT_HOURS) + visit
            path = out / f"visit-{index:03d}.json"
            now = START + day * 86400 + hour * 3600
            if not (args.resume and path.exists()):
                command = [args.bin, "--data-dir", str(save), "--now", str(now), "--memo", str(memo),
                           "--out", str(path), "--minutes", str(args.minutes), "--ads", str(args.ads),
                           "--seed", str(index + 1)] + (["--trace"] if args.trace else [])
                log = open(out / "visits.log", "a", encoding="utf-8")
                result = subprocess.run(command, env=env, stdout=log, stderr=log, timeout=1800)
                if result.returncode != 0 or not path.exists():
                    sys.exit(f"visit {index} failed ({result.returncode}), see {out / 'visits.log'}")
            record = json.loads(path.read_text())
            record.update(day=day + 1, visit=visit + 1, time=now)
            records.append(record)
            write_csv(records, out / "balance.csv")
            print(f"day {day + 1} visit {visit + 1}: students {record['students']}, characters "
                  f"{record['characters']}, teachers {record['teachers']}, title {record['title']}, "
                  f"collections {record['collections']}, learn points {short(record['learn_points'])} "
                  f"({record.get('price_ratio', 0):.3g}x the next prices), levels {record.get('levels', 0)}, "
                  f"longest idle {record.get('longest_idle', 0):.0f} s, road wait {record.get('road_wait', 0)} s, "
                  f"unlocked {', '.join(record['unlocked']) or '-'}"
                  + (f", errors {record['errors']}" if record["errors"] else ""), flush=True)
    return records, json.loads(memo.read_text()) if memo.exists() else {}


def short(number):
    """A learn-point text in three figures: 2.1M, 57.3K, 840."""
    value = float(number or 0)
    for unit, size in (("T", 1e12), ("G", 1e9), ("M", 1e6), ("K", 1e3)):
        if value >= size:
            return f"{value / size:.3g}{unit}"
    return f"{value:.3g}"


COLUMNS = ["day", "visit", "time", "seconds", "learn_points", "next_prices", "price_ratio", "hearts", "stars",
           "keys", "prepare_points", "item_levels", "students", "levels", "next_level", "next_level_price",
           "road_wait", "longest_idle", "longest_idle_at", "characters", "characters_joined",
           "teachers", "title", "collections", "classroom_open", "office_open", "quiz_open", "excavation_open", "ads",
           "quiz_played", "unlocked", "errors"]


def write_csv(records, path):
    with open(path, "w", newline="", encoding="utf-8") as f:
        writer = csv.writer(f)
        writer.writerow(COLUMNS)
        for r in records:
            row = []
            for c in COLUMNS:
                value = r.get(c, "")
                if isinstance(value, list):
                    value = "; ".join(str(v) for v in value)
                row.append(value)
            writer.writerow(row)


def wait_text(seconds):
    """A road wait: seconds, or never when waiting alone does not bring the hearts."""
    return "never by waiting" if seconds < 0 else f"{seconds} s"


def figures(records, memo, goal, earliest=10, latest=30):
    """The targets as measured: each one's value and whether it is met."""
    result = {}
    first = records[0] if records else {}
    clear = first.get("first_clear_seconds")
    result["first level cleared (s, <= 180)"] = (clear, clear is not None and clear <= 180)
    result["classroom open after the first visit"] = (first.get("classroom_open"), bool(first.get("classroom_open")))
    # The first sitting: the road, the office, what the learn points are worth and the longest stretch with
    # nothing to do.
    result["levels cleared in the first visit (>= 12)"] = (first.get("levels"), first.get("levels", 0) >= 12)
    result["office open after the first visit"] = (first.get("office_open"), bool(first.get("office_open")))
    ratio = first.get("price_ratio", 0)
    result["learn points at the first visit's end, times the next prices (<= 3)"] = (
        f"{ratio:.3g}", bool(first) and ratio <= 3)
    idle = first.get("longest_idle", 0)
    result["longest stretch of the first visit with nothing to do (s, <= 180)"] = (
        f"{idle:.0f} (from {first.get('longest_idle_at', 0):.0f} s)", bool(first) and idle <= 180)
    result["title at the first visit's end"] = (first.get("title"), True)
    # The road in the first week: at each visit's end, how long until waiting brings the next level's hearts.
    week = [r for r in records if r["day"] <= 7 and r.get("next_level")]
    worst = max(week, key=lambda r: r["road_wait"] if r["road_wait"] >= 0 else 10**9, default=None)
    if worst:
        result["longest road wait at a visit's end in days 1-7 (<= 3600 s)"] = (
            f"{wait_text(worst['road_wait'])} (day {worst['day']} visit {worst['visit']}, level "
            f"{worst['next_level'] - 1000} at {worst['next_level_price']} hearts)",
            0 <= worst["road_wait"] <= 3600)
    affordable = memo.get("affordable", [])
    minutes = sum(1 for a in affordable if a)
    result["classroom minutes 1-10 with something affordable"] = (
        f"{minutes}/10", len(affordable) == 10 and minutes == 10 and memo.get("classroom_seconds", 0) >= 600)
    days = max((r["day"] for r in records), default=0)
    unlock_days = sorted({r["day"] for r in records if r["unlocked"]})
    seven = [d for d in range(1, min(days, 7) + 1)]
    result["days 1-7 that unlock something"] = (
        f"{sum(1 for d in seven if d in unlock_days)}/{len(seven)}", days >= 7 and all(d in unlock_days for d in seven))
    for key, need in goal.items():
        reached = next((r["day"] for r in records if r[key] >= need), None)
        result[f"{key} {need} reached on day ({earliest}-{latest})"] = (
            reached, reached is not None and earliest <= reached <= latest)
    return result


def read_csv(path):
    """The records of an earlier run, from its balance.csv (the numbers the curves need)."""
    records = []
    with open(path, newline="", encoding="utf-8") as f:
        for row in csv.DictReader(f):
            record = dict(row)
            for key in ("day", "visit", "students", "characters", "teachers", "title", "collections"):
                record[key] = int(float(row[key] or 0))
            records.append(record)
    return records


def chart(records, goal, path, caption, also=None, also_caption=""):
    from PIL import Image, ImageDraw, ImageFont

    width, height = 1200, 700
    left, right, top, bottom = 90, 250, 60, 80
    image = Image.new("RGB", (width, height), "#fffaf0")
    draw = ImageDraw.Draw(image)
    font_file = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
    try:
        font = ImageFont.truetype(font_file, 18)
        title_font = ImageFont.truetype(font_file, 24)
    except OSError:
        font = title_font = ImageFont.load_default()
    days = max(30, max((r["day"] for r in records + (also or [])), default=1))
    x_of = lambda t: left + (t / days) * (width - left - right)
    y_of = lambda v: height - bottom - v / 100 * (height - top - bottom)
    # The window the curves should end in: days 10 to 30.
    draw.rectangle([x_of(10), top, x_of(min(30, days)), height - bottom], fill="#e8f4e0")
    for p in range(0, 101, 20):
        draw.line([left, y_of(p), width - right, y_of(p)], fill="#d8d0c0")
        draw.text((left - 50, y_of(p) - 10), f"{p}%", fill="#555", font=font)
    for d in range(0, days + 1, 5):
        draw.line([x_of(d), top, x_of(d), height - bottom], fill="#e0d8c8")
        draw.text((x_of(d) - 8, height - bottom + 8), str(d), fill="#555", font=font)
    draw.text((left + (width - left - right) / 2 - 20, height - bottom + 36), "day", fill="#333", font=font)
    draw.text((left, 16), caption, fill="#222", font=title_font)
    colours = {"students": "#d9534f", "characters": "#f0ad4e", "teachers": "#5b8def", "title": "#8e44ad",
               "collections": "#2e8b57"}
    for i, (key, need) in enumerate(goal.items()):
        # A second run (another player) as thin lines under the first.
        for run, thickness in ((also or [], 2), (records, 4)):
            points = [(x_of(r["day"] - 1 + r["visit"] / 3), y_of(min(100, 100 * r[key] / need))) for r in run]
            points.insert(0, (x_of(0), y_of(0)))
            if len(points) > 1:
                draw.line(points, fill=colours[key], width=thickness)
        y = top + 20 + i * 34
        draw.line([width - right + 20, y + 10, width - right + 60, y + 10], fill=colours[key], width=4)
        final = records[-1][key] if records else 0
        draw.text((width - right + 70, y), f"{key} {final}/{need}", fill="#222", font=font)
    draw.text((width - right + 20, top + 20 + len(goal) * 34 + 10), "green: days 10-30", fill="#555",
              font=font)
    if also:
        draw.text((width - right + 20, top + 20 + len(goal) * 34 + 40), "thick: " + caption.split(", ")[-1],
                  fill="#555", font=font)
        draw.text((width - right + 20, top + 20 + len(goal) * 34 + 66), "thin: " + also_caption, fill="#555",
                  font=font)
    image.save(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--days", type=int, default=30)
    parser.add_argument("--visits", type=int, default=3, help="visits a day (at most 3)")
    parser.add_argument("--minutes", type=int, default=15)
    parser.add_argument("--ads", type=int, default=2, help="ads watched in a visit")
    parser.add_argument("--out", default="build/balance", help="folder for the save, the visits and the CSV")
    parser.add_argument("--bin", default=str(ROOT / "build" / "release" / "bin" / "balance-visit"))
    parser.add_argument("--bundles", default=str(ROOT / "build" / "bundles"))
    parser.add_argument("--chart", help="the PNG of the curves")
    parser.add_argument("--also", help="the --out folder of another run, drawn as thin curves in the chart")
    parser.add_argument("--also-caption", default="the other run", help="what the thin curves are")
    parser.add_argument("--trace", action="store_true", help="the bot's steps in visits.log")
    parser.add_argument("--resume", action="store_true", help="keep the visits already played in --out")
    parser.add_argument("--check", choices=["first-day", "first-hour"], help="fail when these targets are missed")
    parser.add_argument("--earliest", type=int, default=10, help="the earliest day a curve should end on")
    parser.add_argument("--latest", type=int, default=30, help="the latest day a curve should end on")
    args = parser.parse_args()

    records, memo = play(args)
    out = Path(args.out)
    write_csv(records, out / "balance.csv")
    goal = targets()
    if args.chart:
        visits = ("one", "two", "three")[args.visits - 1]
        ads = f"{args.ads} ads a visit" if args.ads else "no ads"
        also = read_csv(Path(args.also) / "balance.csv") if args.also else None
        chart(records, goal, args.chart,
              f"Progress of a free player: {visits} {args.minutes}-minute visit{'s' if args.visits > 1 else ''}"
              f" a day, {ads}", also, args.also_caption)
    result = figures(records, memo, goal, args.earliest, args.latest)
    print(f"\nfigures ({out / 'balance.csv'}):")
    for name, (value, met) in result.items():
        print(f"  {'met   ' if met else 'MISSED'} {name}: {value}")
    # What the learn points held are worth: a multiple of one more level of every item, at each day's end.
    ends = {r["day"]: r for r in records}
    print("  learn points at the day's end, as a multiple of the next level of every item: "
          + ", ".join(f"day {d} {short(r['learn_points'])} {r.get('price_ratio', 0):.3g}x"
                      for d, r in ends.items()))
    errors = [(r["day"], r["visit"], e) for r in records for e in r["errors"]]
    for day, visit, error in errors:
        print(f"  day {day} visit {visit}: {error}")
    if args.check:
        keys = ["first level cleared (s, <= 180)", "classroom open after the first visit",
                "classroom minutes 1-10 with something affordable"]
        if args.check == "first-hour":
            keys += ["levels cleared in the first visit (>= 12)", "office open after the first visit",
                     "learn points at the first visit's end, times the next prices (<= 3)",
                     "longest stretch of the first visit with nothing to do (s, <= 180)"]
        missed = [k for k in keys if not result[k][1]]
        if not any(r["unlocked"] for r in records if r["day"] == 1):
            missed.append("the first day unlocks something")
        if errors:
            missed.append("the bot met errors")
        if missed:
            sys.exit(f"{args.check} missed: " + "; ".join(missed))


if __name__ == "__main__":
    main()
