#!/usr/bin/python3
"""Packs content/ into the bundles the game loads (docs/content.md has the formats).

    pack.py --content content --out build/release/bundles [--jobs N] [--force]

Runs on every build, so the unchanged case is the fast one: a stamp of every source file's size and time, and of the
packer's own code, is compared with the last run's and nothing else happens when they and the bundles on disk agree.
Otherwise everything is checked, and each bundle is rebuilt from cached pieces and rewritten only when its content
changed. An error prints `file:line: message` and exits with 1, leaving the bundles as they were.
"""

import argparse
import hashlib
import importlib
import json
import os
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

HERE = Path(__file__).resolve().parent
if str(HERE) not in sys.path:
    sys.path.insert(0, str(HERE))

PACK_VERSION = "pack-1"
FONTS = (
    Path("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"),
    Path("/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf"),
)
FIXED_BUNDLES = ("prefabs", "gamedatas", "sounds", "resources", "font")
OWN_TEMPLATES = "Prefab/"
STATE_FILE = "state.json"


# --- the fast path: no YAML, no Pillow ----------------------------------------------------------------------------

def _walk_stamp(h, root, skip_dirs=()):
    root = Path(root)
    if not root.is_dir():
        h.update(f"missing {root}\n".encode())
        return
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and d not in skip_dirs)
        for name in sorted(files):
            if name.startswith(".") or name.endswith(".pyc"):
                continue
            path = os.path.join(folder, name)
            st = os.stat(path)
            h.update(f"{os.path.relpath(path, root)}\0{st.st_size}\0{st.st_mtime_ns}\n".encode())


def stamp(content):
    h = hashlib.sha256(PACK_VERSION.encode() + b"\n")
    _walk_stamp(h, content)
    h.update(b"--packer\n")
    _walk_stamp(h, HERE, skip_dirs=("tests", "__pycache__"))
    for font in FONTS:
        st = font.stat() if font.is_file() else None
        h.update(f"{font}\0{st.st_size if st else -1}\0{st.st_mtime_ns if st else -1}\n".encode())
    return h.hexdigest()


def load_state(out):
    try:
        return json.loads((out / ".cache" / STATE_FILE).read_text(encoding="utf-8"))
    except (OSError, ValueError):
        return {}


def save_state(out, state):
    path = out / ".cache" / STATE_FILE
    path.parent.mkdir(parents=True, exist_ok=True)
    tmp = path.with_name(path.name + ".tmp")
    tmp.write_text(json.dumps(state, indent=1, sort_keys=True), encoding="utf-8")
    os.replace(tmp, path)


def _file_mark(path):
    try:
        st = path.stat()
    except OSError:
        return None
    return [st.st_size, st.st_mtime_ns]


def up_to_date(out, state, fingerprint):
    if state.get("stamp") != fingerprint or not state.get("bundles"):
        return False
    return all(_file_mark(out / f"{name}.zip") == info.get("file") for name, info in state["bundles"].items())


# --- the full run --------------------------------------------------------------------------------------------------

def optional_module(name):
    """A colleague's module beside this file, or None while it does not exist yet."""
    if not (HERE / name / "__init__.py").is_file() and not (HERE / f"{name}.py").is_file():
        return None
    return importlib.import_module(name)


def build(content, out, jobs, state):
    """Checks everything and returns {bundle: [Entry]}; raises PackErrors with every error found."""
    from packer import art, data, riddles, templates
    from packer.bundle import Entry
    from packer.errors import PackError, PackErrors

    cache = out / ".cache"
    errors = []

    def attempt(fn, *args):
        try:
            return fn(*args)
        except PackError as e:
            errors.append(e)
            return None

    text_json, text_ids = attempt(data.texts, content / "texts") or ({}, {})
    table_json = attempt(data.tables, content / "tables") or {}
    resource_json = attempt(data.resources, content / "resources") or {}
    for name in sorted(set(text_json) & set(table_json)):
        errors.append(PackError(content / "texts" / f"{name}.yaml", 1,
                                f"gamedatas/{name}.json is made by both tables/ and texts/"))

    kit = optional_module("artkit")
    sprites = attempt(art.collect, content / "art", kit) or {}
    if kit is None and any((content / "art").rglob("*.yaml")):
        kit_sheets = [p for p in (content / "art").rglob("*.yaml") if p.name != art.SETTINGS_FILE]
        if kit_sheets:
            print(f"pack: the art kit is missing; {len(kit_sheets)} kit sheets skipped", file=sys.stderr)
    riddle_root = content / "riddles"
    if riddles.level_files(riddle_root):
        if kit is None:
            errors.append(PackError(riddle_root, 0, "the riddle levels need the art kit"))
        else:
            levels, riddle_errors = riddles.read_all(riddle_root, kit)
            errors.extend(riddle_errors)
            for name, sprite in riddles.sprites(levels, art.Sprite).items():
                if name in sprites:
                    errors.append(PackError(sprite.file, 1, f"sprite '{name}' is also made by {sprites[name].file}"))
                sprites[name] = sprite
            for name, blob in riddles.tables(levels).items():
                if name in table_json or name in text_json:
                    errors.append(PackError(riddle_root, 0, f"gamedatas/{name}.json is made by the riddles and by "
                                                            "tables/ or texts/"))
                table_json[name] = blob
            errors.extend(riddles.merge_texts(text_json, text_ids, riddles.text_rows(levels), riddle_root))
    for sprite in sprites.values():
        attempt(art.measure, sprite)
    measured = [s for s in sprites.values() if s.key]

    sound = optional_module("sound")
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        rasters = {s.name: pool.submit(art.rasterise, s, cache / "raster") for s in measured}
        sound_job = None
        if sound is not None and (content / "sounds").is_dir():
            sound_job = pool.submit(sound.build, content / "sounds", cache / "sound", jobs)

        prefabs = {}
        screens = content / "screens"
        if screens.is_dir():
            resolver = attempt(templates.Templates, screens, set(sprites), set(text_ids))
            if resolver is not None:
                for name in templates.template_names(screens):
                    tree = attempt(resolver.build, name)
                    if tree is not None:
                        prefabs[name] = json.dumps(tree, ensure_ascii=False, separators=(",", ":")).encode()
                for name in templates.piece_names(screens):
                    attempt(resolver.build, name)  # a piece nobody uses yet is still checked

        raster_files = {}
        for name, job in rasters.items():
            result = attempt(job.result)
            if result is not None:
                raster_files[name] = result

        sound_files = {}
        if sound_job is not None:
            try:
                sound_files = sound_job.result()
            except sound.SoundError as e:
                errors.append(PackError(getattr(e, "file", None), getattr(e, "line", 0),
                                        getattr(e, "message", str(e))))

        art_names = set(art.art_bundles(content / "art")) | {s.bundle for s in sprites.values() if s.bundle}
        for name in sorted(art_names & set(FIXED_BUNDLES)):
            errors.append(PackError(content / "art" / name, 0, f"'{name}' is a bundle of its own, not an art bundle"))
        if errors:
            raise PackErrors(errors)

        art_jobs = {}
        for name in sorted(art_names):
            members = [s for s in measured if s.bundle == name]
            art_jobs[name] = pool.submit(_art_bundle, art, members, raster_files, cache / "art" / name)
        bundles = {name: attempt(job.result) for name, job in art_jobs.items()}
    if errors:
        raise PackErrors(errors)

    # Templates under screens/Prefab/ are the app's own (the SDK's overlay, toast and logo): they ship in
    # "resources", which opens before the bundle loader runs, as "Prefab/NAME.json".
    own = {name: blob for name, blob in prefabs.items() if name.startswith(OWN_TEMPLATES)}
    bundles["prefabs"] = [Entry(f"{name}.json", data=blob) for name, blob in prefabs.items() if name not in own]
    bundles["gamedatas"] = [Entry(f"{name}.json", data=blob) for name, blob in {**table_json, **text_json}.items()]
    bundles["sounds"] = [Entry(str(name), path=path) for name, path in sorted(sound_files.items())]
    bundles["resources"] = [Entry(f"fonts/{font.name}", path=font) for font in FONTS if font.is_file()]
    bundles["resources"] += [Entry(f"{name}.json", data=blob) for name, blob in sorted(resource_json.items())]
    bundles["resources"] += [Entry(f"{name}.json", data=blob) for name, blob in sorted(own.items())]
    # The SDK's own font, loaded with the game's bundles; the SDK knows it by "HanSans" in its name (the Noto CJK
    # face is that design under another name).
    bundles["font"] = [Entry("HanSans-Bold.ttc", path=FONTS[0])] if FONTS[0].is_file() else []
    missing = [str(font) for font in FONTS if not font.is_file()]
    if missing:
        raise PackErrors([PackError(m, 0, "font not found (install fonts-noto-cjk and fonts-lxgw-wenkai)")
                          for m in missing])
    _prune(cache / "raster", {f"{s.key}.png" for s in measured})
    return bundles


def _art_bundle(art, members, raster_files, cache_dir):
    """The bundle's entries from the cache, packing the atlas only when a sprite or a setting changed."""
    from packer.bundle import Entry

    key = art.bundle_key(members)
    folder = cache_dir / key
    manifest = folder / "manifest.json"
    if not manifest.is_file():
        work = cache_dir / f".{key}.{os.getpid()}.tmp"
        _remove_tree(work)
        names = art.build_bundle(members, raster_files, work)
        (work / "manifest.json").write_text(json.dumps(names), encoding="utf-8")
        _remove_tree(folder)
        os.replace(work, folder)
    names = json.loads(manifest.read_text(encoding="utf-8"))
    for other in cache_dir.iterdir():
        if other.name != key:
            _remove_tree(other)
    return [Entry(name, path=folder / name) for name in names]


def _remove_tree(path):
    if path.is_dir() and not path.is_symlink():
        for child in path.iterdir():
            _remove_tree(child)
        path.rmdir()
    elif path.exists() or path.is_symlink():
        path.unlink()


def _prune(folder, keep):
    if folder.is_dir():
        for path in folder.iterdir():
            if path.name not in keep:
                _remove_tree(path)


def write_bundles(out, bundles, state, jobs):
    from packer import bundle

    old = state.get("bundles", {})
    result = {}

    def one(name, entries):
        digest = bundle.digest(entries)
        path = out / f"{name}.zip"
        before = old.get(name, {})
        if before.get("digest") == digest and _file_mark(path) == before.get("file"):
            return name, digest, False
        return name, digest, bundle.write(path, entries)

    with ThreadPoolExecutor(max_workers=jobs) as pool:
        jobs_ = [pool.submit(one, name, entries) for name, entries in sorted(bundles.items())]
        changed = []
        for job in jobs_:
            name, digest, written = job.result()
            result[name] = {"digest": digest, "file": _file_mark(out / f"{name}.zip")}
            if written:
                changed.append(name)
    for name in sorted(set(old) - set(bundles)):
        (out / f"{name}.zip").unlink(missing_ok=True)  # a bundle whose sources are gone
    return result, changed


def main(argv=None):
    parser = argparse.ArgumentParser(description="Packs content/ into bundles.")
    parser.add_argument("--content", default="content", type=Path)
    parser.add_argument("--out", required=True, type=Path)
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    parser.add_argument("--force", action="store_true", help="check and rebuild even when nothing changed")
    args = parser.parse_args(argv)
    content, out, jobs = args.content, args.out, max(1, args.jobs)
    if not content.is_dir():
        print(f"{content}: no content folder", file=sys.stderr)
        return 1

    fingerprint = stamp(content)
    state = load_state(out)
    if not args.force and up_to_date(out, state, fingerprint):
        return 0

    from packer.errors import PackError, PackErrors

    try:
        bundles = build(content, out, jobs, state)
    except PackErrors as e:
        for error in e.errors[:50]:
            print(error, file=sys.stderr)
        if len(e.errors) > 50:
            print(f"... and {len(e.errors) - 50} more errors", file=sys.stderr)
        return 1
    except PackError as e:
        print(e, file=sys.stderr)
        return 1
    written, changed = write_bundles(out, bundles, state, jobs)
    save_state(out, {"stamp": fingerprint, "bundles": written})
    if changed:
        print(f"pack: wrote {', '.join(changed)} ({len(written) - len(changed)} unchanged)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
