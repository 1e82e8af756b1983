#!/usr/bin/env python3
"""Renders every sound of data/audio/sounds.json into the .wav files the game ships.

    python3 tools/synth/render.py            # writes data/audio/effects/*.wav and data/audio/music/*.wav
    python3 tools/synth/render.py --check    # renders into a temporary folder and compares, byte for byte

Mono, 16-bit, at the file's sample rate. The same parameters always give the same bytes.
"""

import argparse
import concurrent.futures
import json
import os
import pathlib
import struct
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from effect import render_effect  # noqa: E402
from music import render_music  # noqa: E402
from voice import DataError, number  # noqa: E402

KINDS = {"effects": render_effect, "music": render_music}
SOURCE = pathlib.Path(__file__).resolve().parents[2] / "data" / "audio" / "sounds.json"


def wav_bytes(samples, rate):
    pcm = struct.pack(f"<{len(samples)}h", *(max(-32767, min(32767, int(round(s * 32767)))) for s in samples))
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(pcm), b"WAVE", b"fmt ", 16, 1, 1, rate,
                         rate * 2, 2, 16, b"data", len(pcm))
    return header + pcm


def render_one(job):
    kind, name, params, rate, where = job
    return kind, name, wav_bytes(KINDS[kind](params, rate, where), rate)


def jobs_of(source):
    try:
        data = json.loads(source.read_text())
    except (OSError, json.JSONDecodeError) as e:
        raise DataError(f"{source}: {e}")
    rate = int(number(data, "sampleRate", str(source), low=8000, high=48000))
    unknown = sorted(set(data) - {"sampleRate", *KINDS})
    if unknown:
        raise DataError(f"{source}/{unknown[0]}: expected only sampleRate, effects and music")
    for kind in KINDS:
        for name, params in sorted(data.get(kind, {}).items()):
            yield kind, name, params, rate, f"{source.name}/{kind}/{name}"


def render_all(source, out, workers):
    written = {}
    with concurrent.futures.ProcessPoolExecutor(max_workers=workers) as pool:
        for kind, name, data in pool.map(render_one, list(jobs_of(source))):
            path = out / kind / f"{name}.wav"
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
            written[f"{kind}/{name}.wav"] = len(data)
    return written


def shipped_files(folder):
    return {f"{kind}/{p.name}" for kind in KINDS for p in (folder / kind).glob("*.wav")}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", type=pathlib.Path, default=SOURCE, help="the sound parameters")
    parser.add_argument("--out", type=pathlib.Path, help="where to write (default: beside the source)")
    parser.add_argument("--check", action="store_true", help="compare a fresh render with the files in --out")
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1))
    args = parser.parse_args()
    out = args.out or args.source.parent
    try:
        if not args.check:
            for stale in shipped_files(out):
                (out / stale).unlink()
            written = render_all(args.source, out, args.jobs)
            print(f"{len(written)} files, {sum(written.values())} bytes in {out}")
            return 0
        with tempfile.TemporaryDirectory() as temp:
            fresh = pathlib.Path(temp)
            written = render_all(args.source, fresh, args.jobs)
            differ = sorted(name for name in written if not (out / name).is_file()
                            or (out / name).read_bytes() != (fresh / name).read_bytes())
            stale = sorted(shipped_files(out) - set(written))
    except DataError as e:
        print(f"error: {e}", file=sys.stderr)
        return 2
    for name in differ:
        print(f"differs from a fresh render: {out / name}", file=sys.stderr)
    for name in stale:
        print(f"has no parameters in {args.source.name}: {out / name}", file=sys.stderr)
    if differ or stale:
        print("run: python3 tools/synth/render.py", file=sys.stderr)
        return 1
    print(f"{len(written)} files, {sum(written.values())} bytes, identical to a fresh render")
    return 0


if __name__ == "__main__":
    sys.exit(main())
