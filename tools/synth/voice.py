"""One synthesised voice: an oscillator or noise, its envelope, pitch sweep, filter and drive.

Everything is plain floating point in a fixed order, and noise comes from a seeded
xorshift generator, so the same parameters give the same samples on every run.
"""

import math

WAVES = ("sine", "triangle", "square", "saw", "noise")
FILTERS = ("lowpass", "highpass", "bandpass")


class DataError(Exception):
    """A parameter that is missing or out of range; the message names where."""


def number(params, key, where, default=None, low=None, high=None):
    value = params.get(key, default)
    if value is None:
        raise DataError(f"{where}/{key}: expected a number")
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise DataError(f"{where}/{key}: expected a number, got {value!r}")
    if (low is not None and value < low) or (high is not None and value > high):
        raise DataError(f"{where}/{key}: expected a number in [{low}, {high}], got {value}")
    return float(value)


def sweep(params, key, where, default=None, low=None, high=None):
    """A value that is either one number or [start, end], glided over the voice."""
    value = params.get(key, default)
    if isinstance(value, list):
        if len(value) != 2:
            raise DataError(f"{where}/{key}: expected a number or [start, end]")
        pair = {"start": value[0], "end": value[1]}
        return (number(pair, "start", f"{where}/{key}", low=low, high=high),
                number(pair, "end", f"{where}/{key}", low=low, high=high))
    one = number({key: value}, key, where, low=low, high=high)
    return one, one


class Noise:
    """xorshift32: white noise in [-1, 1] that repeats for a seed."""

    def __init__(self, seed):
        self.state = (int(seed) * 2654435761 + 1) & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483647.5 - 1.0


def poly_blep(phase, step):
    """Softens the jump of a saw or square at the wrap, so high notes do not alias harshly."""
    if phase < step:
        t = phase / step
        return t + t - t * t - 1.0
    if phase > 1.0 - step:
        t = (phase - 1.0) / step
        return t * t + t + t + 1.0
    return 0.0


class Voice:
    """Parameters of one layer. `hold` may be given later by the sequencer (a note's length)."""

    def __init__(self, params, where, seed=1):
        self.where = where
        known = {"wave", "freq", "glide", "vibrato", "attack", "hold", "decay", "filter", "drive",
                 "gain", "delay", "seed", "duty", "sampleHold"}
        unknown = sorted(set(params) - known)
        if unknown:
            raise DataError(f"{where}/{unknown[0]}: not a voice parameter (expected one of {sorted(known)})")
        self.wave = params.get("wave", "sine")
        if self.wave not in WAVES:
            raise DataError(f"{where}/wave: expected one of {list(WAVES)}, got {self.wave!r}")
        self.freq = sweep(params, "freq", where, default=440, low=1, high=11000)
        self.glide = number(params, "glide", where, default=0, low=0)  # seconds; 0 = over the voice
        vibrato = params.get("vibrato", [0, 0])
        if not isinstance(vibrato, list) or len(vibrato) != 2:
            raise DataError(f"{where}/vibrato: expected [rate Hz, depth semitones]")
        self.vibrato = (number({"v": vibrato[0]}, "v", f"{where}/vibrato", low=0),
                        number({"v": vibrato[1]}, "v", f"{where}/vibrato", low=0))
        self.attack = number(params, "attack", where, default=0.002, low=0)
        self.hold = number(params, "hold", where, default=0, low=0)
        self.decay = number(params, "decay", where, default=0.2, low=0.001)
        self.drive = number(params, "drive", where, default=0, low=0)
        self.gain = number(params, "gain", where, default=1, low=0)
        self.delay = number(params, "delay", where, default=0, low=0)
        self.duty = number(params, "duty", where, default=0.5, low=0.05, high=0.95)
        self.sample_hold = number(params, "sampleHold", where, default=0, low=0)  # noise rate, Hz
        self.seed = int(number(params, "seed", where, default=seed, low=0))
        self.filter = None
        if "filter" in params:
            f = params["filter"]
            fwhere = f"{where}/filter"
            if not isinstance(f, dict):
                raise DataError(f"{fwhere}: expected an object")
            kind = f.get("type", "lowpass")
            if kind not in FILTERS:
                raise DataError(f"{fwhere}/type: expected one of {list(FILTERS)}, got {kind!r}")
            self.filter = (kind, sweep(f, "cutoff", fwhere, low=20, high=10000),
                           number(f, "q", fwhere, default=0.707, low=0.3, high=20))

    def length(self, hold=None):
        hold = self.hold if hold is None else hold
        return self.delay + self.attack + hold + self.decay

    def render(self, rate, freq=None, hold=None, gain=1.0):
        """The voice's samples from its start (its delay is left to the caller)."""
        hold = self.hold if hold is None else hold
        f0, f1 = (freq, freq * self.freq[1] / self.freq[0]) if freq else self.freq
        count = int((self.attack + hold + self.decay) * rate)
        glide_samples = max(1, int((self.glide or (self.attack + hold + self.decay)) * rate))
        ratio = f1 / f0
        noise = Noise(self.seed)
        held = 0.0
        hold_phase = 1.0
        phase = 0.0
        state1 = state2 = 0.0
        attack_n = self.attack * rate
        hold_end = (self.attack + hold) * rate
        decay_k = 6.9 / (self.decay * rate)  # -60 dB over the decay
        vib_rate, vib_depth = self.vibrato
        cut0, cut1 = self.filter[1] if self.filter else (0, 0)
        cut_ratio = cut1 / cut0 if self.filter else 1
        k = 1.0 / self.filter[2] if self.filter else 0
        drive_norm = math.tanh(self.drive) if self.drive > 0 else 1
        out = [0.0] * count
        two_pi = 2.0 * math.pi
        for n in range(count):
            progress = min(1.0, n / glide_samples)
            f = f0 * ratio ** progress
            if vib_depth > 0:
                f *= 2.0 ** (vib_depth / 12.0 * math.sin(two_pi * vib_rate * n / rate))
            step = min(0.5, f / rate)
            if self.wave == "sine":
                s = math.sin(two_pi * phase)
            elif self.wave == "triangle":
                s = 4.0 * abs(phase - 0.5) - 1.0
            elif self.wave == "saw":
                s = 2.0 * phase - 1.0 - poly_blep(phase, step)
            elif self.wave == "square":
                s = (1.0 if phase < self.duty else -1.0) + poly_blep(phase, step) \
                    - poly_blep((phase - self.duty) % 1.0, step)
            else:
                if self.sample_hold > 0:
                    hold_phase += self.sample_hold / rate
                    if hold_phase >= 1.0:
                        hold_phase -= 1.0
                        held = noise.next()
                    s = held
                else:
                    s = noise.next()
            phase += step
            if phase >= 1.0:
                phase -= 1.0
            if self.filter:
                cutoff = cut0 * cut_ratio ** (n / count)
                g = math.tan(math.pi * min(cutoff, 0.45 * rate) / rate)
                # Zavalishin's state-variable filter: stable for any cutoff below Nyquist.
                hp = (s - (k + g) * state1 - state2) / (1.0 + k * g + g * g)
                bp = g * hp + state1
                state1 = g * hp + bp
                lp = g * bp + state2
                state2 = g * bp + lp
                s = lp if self.filter[0] == "lowpass" else hp if self.filter[0] == "highpass" else bp
            if self.drive > 0:
                s = math.tanh(s * self.drive) / drive_norm
            if n < attack_n:
                env = n / attack_n
            elif n < hold_end:
                env = 1.0
            else:
                env = math.exp(-decay_k * (n - hold_end))
            out[n] = s * env * self.gain * gain
        return out
