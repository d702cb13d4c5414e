"""Builds the game's sounds: music loops from ABC tunes and effects from synthesiser recipes.

Music: content/sounds/music/NAME.abc is checked bar by bar, rendered with abc2midi and fluidsynth, cut by sox to
exactly its bars (the release and reverb tail are folded back onto the start, so the loop has no gap and no seam),
peak-normalised and encoded with oggenc. Effects: content/sounds/sfx/NAME.yaml lists steps, each rendered by sox's
synth, mixed, normalised and encoded. Every result is cached under a key made from the source and this file, so an
unchanged sound is not built again; builds run in parallel and give the same bytes every time.
"""

from __future__ import annotations

import concurrent.futures
import hashlib
import math
import os
import pathlib
import re
import shutil
import subprocess
import tempfile
from fractions import Fraction

import yaml

SOUND_FONT = pathlib.Path("/usr/share/sounds/sf2/FluidR3_GM.sf2")
RATE = 44100
MUSIC_PEAK_DB = -1.0
SFX_PEAK_DB = -1.0
OGG_QUALITY = "4"
OGG_SERIAL = "1"  # oggenc picks a random stream serial otherwise
TAIL_SECONDS = 4.0  # silence rendered after the last bar, to catch the release and reverb tail
SYNTH_GAIN = (0.4, 0.2, 0.1)  # fluidsynth gains tried until the render does not clip
MAX_STEP_SECONDS = 5.0


class SoundError(Exception):
    """A sound source that cannot be built: a broken tune or recipe, or a tool that failed on it."""

    def __init__(self, file, line, message):
        self.file = str(file)
        self.line = line
        self.message = message
        super().__init__(f"{self.file}:{line}: {message}" if line else f"{self.file}: {message}")


def _code_digest():
    return hashlib.sha256(pathlib.Path(__file__).read_bytes()).hexdigest()


# ---------------------------------------------------------------------------------------------------------------
# Tools


def _run(args, file, what):
    try:
        result = subprocess.run(args, capture_output=True, text=True, check=False)
    except FileNotFoundError:
        raise SoundError(file, 0, f"{args[0]} is not installed") from None
    if result.returncode != 0:
        detail = (result.stderr or result.stdout).strip().splitlines()
        raise SoundError(file, 0, f"{what} failed: {detail[-1] if detail else 'exit ' + str(result.returncode)}")
    return result


def _sox(args, file):
    return _run(["sox", "-R", "-V1", *map(str, args)], file, "sox")


FLOAT = ["-e", "floating-point", "-b", "32"]  # intermediate files: no dither, no rounding


def peak(path):
    """The largest absolute sample of an audio file, 1.0 being full scale."""
    result = _sox([path, "-n", "stat"], path)
    values = {}
    for row in result.stderr.splitlines():
        key, _, value = row.partition(":")
        try:
            values[key.strip()] = float(value.split()[0])
        except (ValueError, IndexError):
            pass
    return max(abs(values.get("Maximum amplitude", 0.0)), abs(values.get("Minimum amplitude", 0.0)))


def samples(path):
    result = _run(["soxi", "-s", str(path)], path, "soxi")
    return int(result.stdout.strip())


def _encode(wav, out, file, peak_db):
    """Normalises and encodes; lowers the level if the lossy coding makes the decoded sound reach full scale."""
    for attempt in range(4):
        level = peak_db - attempt
        normal = wav.with_name(wav.stem + ".norm.wav")
        _sox([wav, *FLOAT, normal, "gain", "-n", level], file)
        _run(["oggenc", "-Q", "-q", OGG_QUALITY, "-s", OGG_SERIAL, "-o", str(out), str(normal)], file, "oggenc")
        if peak(out) < 0.95:
            return
    raise SoundError(file, 0, "the encoded sound keeps reaching full scale")


# ---------------------------------------------------------------------------------------------------------------
# ABC tunes


class Tune:
    def __init__(self, bars, bar_seconds, voices):
        self.bars = bars
        self.bar_seconds = bar_seconds
        self.voices = voices  # voice ids in order of appearance; [] for a tune without V: fields

    @property
    def seconds(self):
        return self.bars * self.bar_seconds

    @property
    def loop_samples(self):
        return round(self.bars * self.bar_seconds * RATE)


_FIELD = re.compile(r"^([A-Za-z]):(.*)$")
_NOTE = re.compile(r"(\^\^|\^|__|_|=)?([A-Ga-g])([',]*)")
_REST = re.compile(r"[zx]")
_LENGTH = re.compile(r"(\d*)((?:/\d*)*)")
_DECORATION_LETTERS = set("HIJKLMNOPQRSTUVWhijklmnopqrstuvw.~")


def _fraction(text, file, line, what):
    match = re.fullmatch(r"\s*(\d+)\s*/\s*(\d+)\s*", text)
    if not match or int(match[2]) == 0 or int(match[1]) == 0:
        raise SoundError(file, line, f"{what} must look like 3/4, not '{text.strip()}'")
    return Fraction(int(match[1]), int(match[2]))


def _length(text, pos):
    """Parses a note length multiplier at pos; returns (multiplier, new pos)."""
    match = _LENGTH.match(text, pos)
    number = int(match[1]) if match[1] else 1
    value = Fraction(number)
    for part in match[2].split("/")[1:]:
        value /= int(part) if part else 2
    return value, match.end()


class _Voice:
    def __init__(self, name, line):
        self.name = name
        self.line = line
        self.bars = 0
        self.current = Fraction(0)
        self.bar_line = line


def parse_abc(text, file="tune.abc"):
    """Checks a tune and returns its bar count and bar length. Every bar must be full; repeats must be written out."""
    lines = text.splitlines()
    header = {}
    body_start = None
    for number, raw in enumerate(lines, 1):
        line = raw.split("%", 1)[0].strip() if not raw.startswith("%%") else ""
        if not line:
            continue
        field = _FIELD.match(line)
        if not field:
            raise SoundError(file, number, "music before the K: field that ends the header")
        header[field[1]] = (field[2].strip(), number)
        if field[1] == "K":
            body_start = number
            break
    if "X" not in header or not lines or not lines[0].startswith("X:"):
        raise SoundError(file, 1, "a tune starts with an X: field")
    if body_start is None:
        raise SoundError(file, len(lines), "the header has no K: field")
    for key, what in (("M", "metre"), ("Q", "tempo")):
        if key not in header:
            raise SoundError(file, header["K"][1], f"the header gives no {what} ({key}:)")

    metre_text, metre_line = header["M"]
    metre = {"C": Fraction(1), "C|": Fraction(1)}.get(metre_text) or _fraction(metre_text, file, metre_line, "M:")
    if "L" in header:
        unit = _fraction(header["L"][0], file, header["L"][1], "L:")
    else:
        unit = Fraction(1, 16) if metre < Fraction(3, 4) else Fraction(1, 8)
    tempo_text, tempo_line = header["Q"]
    tempo = re.fullmatch(r"\s*(\d+/\d+)\s*=\s*(\d+)\s*", tempo_text)
    if not tempo or int(tempo[2]) == 0:
        raise SoundError(file, tempo_line, f"Q: must look like 1/4=96, not '{tempo_text}'")
    beat = _fraction(tempo[1], file, tempo_line, "the beat of Q:")
    bar_seconds = float(metre / beat) * 60.0 / int(tempo[2])

    voices = {}
    order = []
    voice = None

    def switch(name, number):
        nonlocal voice
        if name not in voices:
            voices[name] = _Voice(name, number)
            order.append(name)
        voice = voices[name]

    def close_bar(number):
        if voice.current == 0:
            return
        if voice.current != metre:
            where = f"voice {voice.name}, " if voice.name else ""
            raise SoundError(file, voice.bar_line,
                             f"{where}bar {voice.bars + 1} lasts {voice.current} of a whole note; M:{metre_text} "
                             f"wants {metre}")
        voice.bars += 1
        voice.current = Fraction(0)
        voice.bar_line = number

    def field_in_body(key, value, number):
        nonlocal unit
        if key == "V":
            name = value.split()[0] if value.split() else ""
            if not name:
                raise SoundError(file, number, "V: needs a voice name")
            switch(name, number)
        elif key == "L":
            unit = _fraction(value, file, number, "L:")
        elif key in ("M", "Q"):
            raise SoundError(file, number, f"{key}: cannot change inside a tune: the loop length follows from it")

    switch("", body_start)
    for number in range(body_start + 1, len(lines) + 1):
        raw = lines[number - 1]
        if raw.startswith("%%"):
            continue
        line = raw.split("%", 1)[0].rstrip()
        if not line.strip():
            continue
        field = _FIELD.match(line)
        if field:
            if field[1] not in "wW":
                field_in_body(field[1], field[2].strip(), number)
            continue
        if voice.current == 0:
            voice.bar_line = number
        pos = 0
        tuplet = []  # [notes left, factor]
        broken = Fraction(1)  # multiplier owed to the next note by a broken rhythm
        last = None  # (voice, duration) of the last note, for > and <
        while pos < len(line):
            char = line[pos]
            if char in " \t\\-()y" and not (char == "(" and pos + 1 < len(line) and line[pos + 1].isdigit()):
                pos += 1
                continue
            if char in "\"!+{":
                close = {"\"": "\"", "!": "!", "+": "+", "{": "}"}[char]
                end = line.find(close, pos + 1)
                if end < 0:
                    raise SoundError(file, number, f"'{char}' is not closed on its line")
                pos = end + 1
                continue
            if char in _DECORATION_LETTERS:
                pos += 1
                continue
            if char == "(":
                match = re.compile(r"\((\d)(?::(\d)?)?(?::(\d))?").match(line, pos)
                p = int(match[1])
                q = int(match[2]) if match[2] else {2: 3, 3: 2, 4: 3, 6: 2}.get(p)
                if q is None:
                    raise SoundError(file, number, f"tuplet ({p} needs its time written, as ({p}:2")
                tuplet = [int(match[3]) if match[3] else p, Fraction(q, p)]
                pos = match.end()
                continue
            if char in "|[]:" and (char != "[" or not re.match(r"\[[A-Za-z]:|\[[\^_=A-Ga-gzx]", line[pos:])):
                match = re.compile(r"[|\[\]:]+\d*").match(line, pos)
                token = match[0]
                if ":" in token or re.search(r"\d", token) or token == "[":
                    raise SoundError(file, number, f"'{token}': repeats and endings are not supported; "
                                     "write the bars out")
                close_bar(number)
                pos = match.end()
                continue
            if char == "[" and re.match(r"\[[A-Za-z]:", line[pos:]):
                end = line.find("]", pos)
                if end < 0:
                    raise SoundError(file, number, "inline field is not closed")
                inline = line[pos + 1:end]
                field_in_body(inline[0], inline[2:].strip(), number)
                pos = end + 1
                continue
            if char in "<>":
                match = re.compile(r"(<+|>+)").match(line, pos)
                if last is None:
                    raise SoundError(file, number, f"'{match[0]}' needs a note before it")
                shift = Fraction(1, 2 ** len(match[0]))
                first, second = (2 - shift, shift) if char == ">" else (shift, 2 - shift)
                last[0].current += last[1] * (first - 1)
                broken = second
                pos = match.end()
                continue
            if char == "Z":
                count, pos = _length(line, pos + 1)
                if count.denominator != 1:
                    raise SoundError(file, number, "Z counts whole bars")
                close_bar(number)
                voice.bars += int(count)
                continue
            duration = None
            if char == "[":
                end = line.find("]", pos)
                if end < 0:
                    raise SoundError(file, number, "chord is not closed")
                inner = line[pos + 1:end]
                match = _NOTE.match(inner)
                if not match:
                    raise SoundError(file, number, f"chord '[{inner}]' does not start with a note")
                first_length, _ = _length(inner, match.end())
                outer, pos = _length(line, end + 1)
                duration = first_length * outer
            else:
                match = _NOTE.match(line, pos) or _REST.match(line, pos)
                if not match:
                    raise SoundError(file, number, f"unexpected '{char}' in the music")
                duration, pos = _length(line, match.end())
            if duration == 0:
                raise SoundError(file, number, "a note of no length")
            duration *= unit * broken
            broken = Fraction(1)
            if tuplet:
                duration *= tuplet[1]
                tuplet[0] -= 1
                if tuplet[0] == 0:
                    tuplet = []
            voice.current += duration
            last = (voice, duration)
            if voice.current > metre:
                raise SoundError(file, number, f"bar {voice.bars + 1} is longer than M:{metre_text}; is a '|' missing?")
        if broken != 1:
            raise SoundError(file, number, "a broken rhythm at the end of a line")

    for name in order:
        voice = voices[name]
        close_bar(len(lines))
    used = [voices[name] for name in order if voices[name].bars or name]
    if not used or not any(v.bars for v in used):
        raise SoundError(file, body_start, "the tune has no bars")
    counts = {v.bars for v in used}
    if len(counts) > 1:
        longest = max(used, key=lambda v: v.bars)
        shortest = min(used, key=lambda v: v.bars)
        raise SoundError(file, shortest.line, f"voice {shortest.name or '(first)'} has {shortest.bars} bars, "
                         f"voice {longest.name or '(first)'} has {longest.bars}")
    return Tune(counts.pop(), bar_seconds, [name for name in order if name])


_ABC2MIDI_ERROR = re.compile(r"Error in line-char (\d+)-\d+\s*:\s*(.*)")


def _build_music(source, out, work):
    text = source.read_text(encoding="utf-8")
    tune = parse_abc(text, source)
    tail_bars = max(1, math.ceil(TAIL_SECONDS / tune.bar_seconds))
    # Rests after the last bar keep the synthesiser running while the last notes ring out.
    rests = "\n".join([f"V:{name}\nZ{tail_bars}|" for name in tune.voices] or [f"Z{tail_bars}|"])
    abc = work / "tune.abc"
    abc.write_text(text.rstrip("\n") + "\n" + rests + "\n", encoding="utf-8")
    midi = work / "tune.mid"
    result = _run(["abc2midi", str(abc), "-o", str(midi)], source, "abc2midi")
    for row in (result.stdout + result.stderr).splitlines():
        error = _ABC2MIDI_ERROR.search(row)
        if error:
            raise SoundError(source, int(error[1]), error[2].strip())
    if not midi.exists():
        raise SoundError(source, 0, "abc2midi wrote no MIDI file")

    rendered = work / "rendered.wav"
    for gain in SYNTH_GAIN:
        _run(["fluidsynth", "-n", "-i", "-q", "-g", str(gain), "-r", str(RATE), "-O", "float", "-T", "wav",
              "-F", str(rendered), str(SOUND_FONT), str(midi)], source, "fluidsynth")
        if peak(rendered) < 0.5:
            break
    total = samples(rendered)
    loop = tune.loop_samples
    if total < loop:
        raise SoundError(source, 0, f"the render is {total} samples, shorter than the {loop} of the tune's bars")

    # Fold: every stretch of `loop` samples after the first is mixed onto the start, so what rings past the last
    # bar sounds over the first one, as it would when the loop repeats.
    pieces = []
    for index in range(math.ceil(total / loop)):
        piece = work / f"piece{index}.wav"
        _sox([rendered, *FLOAT, piece, "trim", f"{index * loop}s", f"{loop}s"], source)
        pieces.append(piece)
    folded = work / "folded.wav"
    if len(pieces) == 1:
        shutil.copyfile(pieces[0], folded)
    else:
        _sox(["-m", *pieces, *FLOAT, folded, "trim", "0s", f"{loop}s"], source)
    if samples(folded) != loop:
        raise SoundError(source, 0, "the folded loop has the wrong length")
    _encode(folded, out, source, MUSIC_PEAK_DB)


# ---------------------------------------------------------------------------------------------------------------
# Effect recipes


class _Loader(yaml.SafeLoader):
    pass


class _Map(dict):
    line = 0
    lines: dict


def _construct_map(loader, node):
    value = _Map(loader.construct_mapping(node, deep=True))
    value.line = node.start_mark.line + 1
    value.lines = {key.value: key.start_mark.line + 1 for key, _ in node.value if hasattr(key, "value")}
    return value


_Loader.add_constructor(yaml.resolver.BaseResolver.DEFAULT_MAPPING_TAG, _construct_map)

WAVES = ("sine", "square", "triangle", "sawtooth", "trapezium", "exp", "pluck")
NOISES = {"white": "whitenoise", "pink": "pinknoise", "brown": "brownnoise"}
CURVES = {"linear": "t", "sine": "h", "log": "l", "parabola": "p"}
SWEEPS = {"linear": ":", "exp": "/"}
STEP_KEYS = {"tone", "noise", "freq", "to", "sweep", "notes", "at", "length", "volume", "attack", "release", "curve",
             "tremolo", "pitch", "lowpass", "highpass", "bandpass", "repeat", "every"}
RECIPE_KEYS = {"steps", "peak", "reverb", "length"}
_NOTE_NAME = re.compile(r"([A-Ga-g])([#b]?)(-?\d)")
_SEMITONES = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}


def note_hz(value):
    """A frequency in Hz from a number or a note name such as A4, F#5 or Bb3; None if it is neither."""
    if isinstance(value, bool):
        return None
    if isinstance(value, (int, float)):
        return float(value) if 10 <= value <= 20000 else None
    match = _NOTE_NAME.fullmatch(str(value))
    if not match:
        return None
    midi = 12 * (int(match[3]) + 1) + _SEMITONES[match[1].lower()] + {"#": 1, "b": -1, "": 0}[match[2]]
    return 440.0 * 2 ** ((midi - 69) / 12)


def load_recipe(source):
    try:
        recipe = yaml.load(source.read_text(encoding="utf-8"), Loader=_Loader)
    except yaml.MarkedYAMLError as error:
        mark = error.problem_mark or error.context_mark
        raise SoundError(source, mark.line + 1 if mark else 0, str(error.problem or error)) from None
    if not isinstance(recipe, _Map):
        raise SoundError(source, 1, "a recipe is a mapping with 'steps'")
    return recipe


def _number(source, owner, key, low, high, default=None):
    value = owner.get(key, default)
    line = owner.lines.get(key, owner.line)
    if value is None:
        raise SoundError(source, owner.line, f"'{key}' is missing")
    if isinstance(value, bool) or not isinstance(value, (int, float)) or not low <= value <= high:
        raise SoundError(source, line, f"'{key}' must be a number from {low} to {high}, not {value!r}")
    return float(value)


def _pair(source, owner, key, lows, highs):
    value = owner[key]
    if (not isinstance(value, list) or len(value) != 2
            or not all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in value)
            or not all(lo <= v <= hi for v, lo, hi in zip(value, lows, highs))):
        raise SoundError(source, owner.lines.get(key, owner.line), f"'{key}' must be [{lows[0]}..{highs[0]}, "
                         f"{lows[1]}..{highs[1]}], not {value!r}")
    return [float(v) for v in value]


def _frequency(source, owner, key, value):
    hz = note_hz(value)
    if hz is None:
        raise SoundError(source, owner.lines.get(key, owner.line),
                         f"'{key}' must be a frequency in Hz (10..20000) or a note such as A4 or F#5, not {value!r}")
    return hz


def _step_commands(source, step):
    """The sox effects that render one step (before its placement), and its placements (start times)."""
    unknown = sorted(set(step) - STEP_KEYS)
    if unknown:
        raise SoundError(source, step.lines.get(unknown[0], step.line), f"unknown step key '{unknown[0]}'")
    kinds = [key for key in ("tone", "noise") if key in step]
    if len(kinds) != 1:
        raise SoundError(source, step.line, "a step is either a 'tone' or a 'noise'")
    length = _number(source, step, "length", 0.001, MAX_STEP_SECONDS)
    synth = ["synth", f"{length:g}"]
    if "tone" in step:
        wave = step["tone"]
        if wave not in WAVES:
            raise SoundError(source, step.lines["tone"], f"tone must be one of {', '.join(WAVES)}, not {wave!r}")
        if "notes" in step:
            if "freq" in step or "to" in step:
                raise SoundError(source, step.lines["notes"], "'notes' plays a chord and takes no 'freq' or 'to'")
            notes = step["notes"]
            if not isinstance(notes, list) or not 1 <= len(notes) <= 6:
                raise SoundError(source, step.lines["notes"], "'notes' is a list of one to six notes")
            for note in notes:
                synth += [wave, f"{_frequency(source, step, 'notes', note):.3f}"]
        else:
            if "freq" not in step:
                raise SoundError(source, step.line, "a tone needs 'freq' (or 'notes')")
            freq = f"{_frequency(source, step, 'freq', step['freq']):.3f}"
            if "to" in step:
                sweep = step.get("sweep", "linear")
                if sweep not in SWEEPS:
                    raise SoundError(source, step.lines["sweep"], f"sweep must be linear or exp, not {sweep!r}")
                freq += SWEEPS[sweep] + f"{_frequency(source, step, 'to', step['to']):.3f}"
            elif "sweep" in step:
                raise SoundError(source, step.lines["sweep"], "'sweep' needs 'to'")
            synth += [wave, freq]
    else:
        colour = step["noise"]
        if colour not in NOISES:
            raise SoundError(source, step.lines["noise"], f"noise must be white, pink or brown, not {colour!r}")
        for key in ("freq", "to", "sweep", "notes"):
            if key in step:
                raise SoundError(source, step.lines[key], f"noise takes no '{key}'")
        synth += [NOISES[colour]]
    effects = [*synth]
    if "notes" in step and len(step["notes"]) > 1:
        effects += ["remix", "-"]  # synth made one channel per note
    if "lowpass" in step:
        effects += ["lowpass", f"{_number(source, step, 'lowpass', 20, 20000):g}"]
    if "highpass" in step:
        effects += ["highpass", f"{_number(source, step, 'highpass', 20, 20000):g}"]
    if "bandpass" in step:
        centre, width = _pair(source, step, "bandpass", (20, 1), (20000, 20000))
        effects += ["bandpass", f"{centre:g}", f"{width:g}"]
    if "tremolo" in step:
        speed, depth = _pair(source, step, "tremolo", (0.1, 1), (100, 100))
        effects += ["tremolo", f"{speed:g}", f"{depth:g}"]
    if "pitch" in step:
        effects += ["pitch", f"{_number(source, step, 'pitch', -2400, 2400):g}"]
    release = _number(source, step, "release", 0, length, default=min(0.01, length / 4))
    attack = _number(source, step, "attack", 0, length, default=max(0.0, min(0.002, length - release)))
    curve = step.get("curve", "linear")
    if curve not in CURVES:
        raise SoundError(source, step.lines["curve"], f"curve must be one of {', '.join(CURVES)}, not {curve!r}")
    if attack + release > length:
        raise SoundError(source, step.line, "attack and release are longer than the step")
    if attack > 0:
        effects += ["fade", "t", f"{attack:g}"]
    if release > 0:
        effects += ["fade", CURVES[curve], "0", f"{length:g}", f"{release:g}"]
    effects += ["vol", f"{_number(source, step, 'volume', -60, 0, default=0):g}dB"]

    at = _number(source, step, "at", 0, 10, default=0)
    count = int(_number(source, step, "repeat", 1, 64, default=1))
    every = _number(source, step, "every", 0.001, 10, default=length)
    if "every" in step and "repeat" not in step:
        raise SoundError(source, step.lines["every"], "'every' needs 'repeat'")
    return effects, [at + index * every for index in range(count)], length


def _build_sfx(source, out, work):
    recipe = load_recipe(source)
    unknown = sorted(set(recipe) - RECIPE_KEYS)
    if unknown:
        raise SoundError(source, recipe.lines.get(unknown[0], recipe.line), f"unknown recipe key '{unknown[0]}'")
    steps = recipe.get("steps")
    if not isinstance(steps, list) or not steps:
        raise SoundError(source, recipe.lines.get("steps", recipe.line), "'steps' is a list of one or more steps")
    peak_db = _number(source, recipe, "peak", -30, -1, default=SFX_PEAK_DB)
    placed = []
    end = 0.0
    for index, step in enumerate(steps):
        if not isinstance(step, _Map):
            raise SoundError(source, recipe.lines["steps"], f"step {index + 1} is not a mapping")
        effects, starts, length = _step_commands(source, step)
        wav = work / f"step{index}.wav"
        _sox(["-n", "-r", RATE, "-c", 1, *FLOAT, wav, *effects], source)
        for start_index, start in enumerate(starts):
            if start == 0:
                placed.append(wav)
            else:
                moved = work / f"step{index}_{start_index}.wav"
                _sox([wav, *FLOAT, moved, "pad", f"{start:g}"], source)
                placed.append(moved)
            end = max(end, start + length)
    mixed = work / "mixed.wav"
    if len(placed) == 1:
        shutil.copyfile(placed[0], mixed)
    else:
        _sox(["-m", *placed, *FLOAT, mixed], source)
    effects = []
    if "reverb" in recipe:
        reverb = _number(source, recipe, "reverb", 0, 100)
        effects += ["pad", "0", "0.6", "reverb", f"{reverb:g}", "50", "40", "100", "0", "-4"]
        # keep only what is still audible: trim the trailing silence left by the padding
        effects += ["reverse", "silence", "1", "0.002", "-60d", "reverse"]
    if "length" in recipe:
        cap = _number(source, recipe, "length", 0.01, 10)
        effects += ["trim", "0", f"{cap:g}", "fade", "t", "0", f"{cap:g}", f"{min(0.02, cap / 4):g}"]
    shaped = work / "shaped.wav"
    _sox([mixed, *FLOAT, shaped, "gain", "-n", "-6", *effects], source)
    if samples(shaped) == 0 or peak(shaped) == 0:
        raise SoundError(source, recipe.line, "the recipe makes no sound")
    _encode(shaped, out, source, peak_db)


# ---------------------------------------------------------------------------------------------------------------
# Build


def _sources(sound_root):
    found = []
    for kind, ending in (("music", ".abc"), ("sfx", ".yaml")):
        folder = sound_root / kind
        if folder.is_dir():
            found += [(kind, path) for path in sorted(folder.glob("*" + ending)) if path.is_file()]
    return found


def _one(kind, source, cache_dir, code):
    name = source.stem
    key = hashlib.sha256(b"\0".join([code.encode(), kind.encode(), source.read_bytes()])).hexdigest()[:20]
    folder = cache_dir / kind
    out = folder / f"{name}.{key}.ogg"
    if not out.exists():
        folder.mkdir(parents=True, exist_ok=True)
        with tempfile.TemporaryDirectory(prefix=f".{name}-", dir=cache_dir) as temp:
            work = pathlib.Path(temp)
            built = work / "out.ogg"
            (_build_music if kind == "music" else _build_sfx)(source, built, work)
            os.replace(built, out)
    for old in folder.glob(f"{name}.*.ogg"):
        if old != out and old.name.rsplit(".", 2)[0] == name:
            old.unlink(missing_ok=True)
    return f"{kind}/{name}.ogg", out


def build(sound_root: pathlib.Path, cache_dir: pathlib.Path, jobs: int) -> dict[str, pathlib.Path]:
    """Builds every tune and effect under sound_root; returns bundle path -> built file. Raises SoundError."""
    sound_root = pathlib.Path(sound_root)
    cache_dir = pathlib.Path(cache_dir)
    cache_dir.mkdir(parents=True, exist_ok=True)
    code = _code_digest()
    found = _sources(sound_root)
    built = {}
    errors = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        futures = {pool.submit(_one, kind, source, cache_dir, code): source for kind, source in found}
        for future in concurrent.futures.as_completed(futures):
            try:
                bundle_path, path = future.result()
                built[bundle_path] = path
            except SoundError as error:
                errors.append(error)
    if errors:
        raise min(errors, key=lambda error: (error.file, error.line))
    return dict(sorted(built.items()))
