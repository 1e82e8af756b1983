"""A music loop: tracks of one-bar patterns played by instruments (voices), in a sequence of bars.

The loop's length is a whole number of steps, and every tail that runs past the end is wrapped
round to the start, so the loop repeats without a seam.

A pattern has one token per step: a note ("D2", "F#3", "Bb1"), a chord ("D3+F3+A3"), "x" or "X"
(a hit at the instrument's own pitch, soft or accented), "." (silence) or "-" (the note before
goes on).
"""

from effect import mix_into, normalise
from voice import DataError, Voice, number

NOTE_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
SOFT_HIT = 0.6


def note_frequency(token, where):
    name, rest = token[0].upper(), token[1:]
    if name not in NOTE_STEPS or not rest:
        raise DataError(f"{where}: expected a note like A3, F#2 or Bb1, got {token!r}")
    semitone = NOTE_STEPS[name]
    if rest[0] in "#b":
        semitone += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    if not rest.lstrip("-").isdigit():
        raise DataError(f"{where}: expected an octave number in {token!r}")
    midi = 12 * (int(rest) + 1) + semitone
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def parse_pattern(text, steps, where):
    """[(step, length in steps, [frequencies] or None for the instrument's own, gain)]"""
    tokens = text.split()
    if len(tokens) != steps:
        raise DataError(f"{where}: expected {steps} steps, got {len(tokens)}")
    notes = []
    for step, token in enumerate(tokens):
        if token == ".":
            continue
        if token == "-":
            if not notes:
                raise DataError(f"{where}: step {step + 1} holds a note that was never played")
            notes[-1][1] += 1
            continue
        if token in ("x", "X"):
            notes.append([step, 1, None, 1.0 if token == "X" else SOFT_HIT])
        else:
            notes.append([step, 1, [note_frequency(t, where) for t in token.split("+")], 1.0])
    return [tuple(n) for n in notes]


def apply_echo(buffer, params, step_samples, where):
    """A feedback delay run twice round the loop, so the echoes at the start are those of the end."""
    delay = int(number(params, "steps", where, low=1) * step_samples)
    feedback = number(params, "feedback", where, low=0, high=0.9)
    wet = number(params, "mix", where, low=0, high=1)
    size = len(buffer)
    echo = [0.0] * size
    for _ in range(2):
        for i in range(size):
            echo[i] = buffer[(i - delay) % size] + feedback * echo[(i - delay) % size]
    return [buffer[i] + wet * echo[i] for i in range(size)]


def render_music(params, rate, where):
    bpm = number(params, "bpm", where, low=30, high=240)
    steps = int(number(params, "stepsPerBar", where, default=16, low=1))
    step_samples_exact = rate * 60.0 / bpm / 4.0
    step_samples = int(round(step_samples_exact))
    if abs(step_samples - step_samples_exact) > 1e-9:
        raise DataError(f"{where}/bpm: {bpm} does not give a whole number of samples a step at {rate} Hz")
    instruments = params.get("instruments")
    if not isinstance(instruments, dict) or not instruments:
        raise DataError(f"{where}/instruments: expected an object of voices")
    voices = {name: Voice(v, f"{where}/instruments/{name}") for name, v in sorted(instruments.items())}
    tracks = params.get("tracks")
    if not isinstance(tracks, list) or not tracks:
        raise DataError(f"{where}/tracks: expected a list of tracks")
    bars = None
    loop = None
    for t, track in enumerate(tracks):
        twhere = f"{where}/tracks/{t}"
        voice = voices.get(track.get("instrument"))
        if voice is None:
            raise DataError(f"{twhere}/instrument: expected one of {sorted(voices)}")
        patterns = {name: parse_pattern(text, steps, f"{twhere}/patterns/{name}")
                    for name, text in track.get("patterns", {}).items()}
        sequence = str(track.get("sequence", "")).split()
        if bars is None:
            bars = len(sequence)
            if bars == 0:
                raise DataError(f"{twhere}/sequence: expected at least one bar")
            loop = [0.0] * (bars * steps * step_samples)
        if len(sequence) != bars:
            raise DataError(f"{twhere}/sequence: expected {bars} bars like the first track, got {len(sequence)}")
        gain = number(track, "gain", twhere, default=1, low=0)
        part = [0.0] * len(loop)
        cache = {}
        for bar, name in enumerate(sequence):
            if name not in patterns:
                raise DataError(f"{twhere}/sequence: bar {bar + 1} names no pattern {name!r}")
            for step, length, freqs, accent in patterns[name]:
                start = (bar * steps + step) * step_samples + int(voice.delay * rate)
                hold = max(0.0, length * step_samples / rate - voice.attack)
                for freq in freqs or [None]:
                    key = (freq, length, accent)
                    if key not in cache:
                        cache[key] = voice.render(rate, freq=freq, hold=hold, gain=accent * gain)
                    mix_into(part, cache[key], start, wrap=True)
        if "echo" in track:
            part = apply_echo(part, track["echo"], step_samples, f"{twhere}/echo")
        for i, s in enumerate(part):
            loop[i] += s
    return normalise(loop, number(params, "peak", where, default=0.9, low=0.05, high=1), where)
