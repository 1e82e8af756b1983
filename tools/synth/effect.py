"""A sound effect: layers of voices, each with its own delay, mixed and brought to one peak."""

from voice import DataError, Voice, number

FADE_SECONDS = 0.004  # a short fade at the very end, so a cut tail never clicks


def mix_into(buffer, samples, start, wrap=False):
    """Adds `samples` into `buffer` from `start`; with `wrap`, what runs past the end comes in at the start."""
    size = len(buffer)
    for i, s in enumerate(samples):
        j = start + i
        if j >= size:
            if not wrap:
                break
            j %= size
        buffer[j] += s


def normalise(samples, peak, where):
    loudest = max((abs(s) for s in samples), default=0.0)
    if loudest <= 0:
        raise DataError(f"{where}: renders to silence")
    scale = peak / loudest
    return [s * scale for s in samples]


def render_effect(params, rate, where):
    if not isinstance(params, dict) or not isinstance(params.get("layers"), list) or not params["layers"]:
        raise DataError(f"{where}/layers: expected a list of at least one voice")
    voices = [Voice(layer, f"{where}/layers/{i}", seed=i + 1) for i, layer in enumerate(params["layers"])]
    peak = number(params, "peak", where, default=0.9, low=0.05, high=1)
    length = number(params, "length", where, default=max(v.length() for v in voices), low=0.01, high=10)
    out = [0.0] * int(length * rate)
    for voice in voices:
        mix_into(out, voice.render(rate), int(voice.delay * rate))
    out = normalise(out, peak, where)
    fade = min(len(out), int(FADE_SECONDS * rate))
    for i in range(fade):
        out[len(out) - 1 - i] *= i / fade
    return out
