#!/usr/bin/python3
"""Checks a raw recording (s16le, stereo, 44100 Hz) for a sequence of tones followed by silence.

  tone_sequence.py RECORDING SECONDS_EACH FREQ [FREQ ...]

The recording is cut into 10 ms windows; a window is silent below a fixed level, else it is
given the frequency its rising zero crossings show. The loud part must be the tones in order,
each sounding for SECONDS_EACH within 0.1 s, with pauses of at most 1 s between them, and the
half second of silence that record_until_quiet (lib.sh) waits for must follow the last one. Drop-outs up to 0.6 s inside a tone (the sound
comes late but whole, so the tone still sounds for its length) are noted, not failed.
Prints what it found; exits 1 when the recording does not match.
"""
import array
import math
import sys

RATE = 44100
WINDOW = RATE // 100
SILENCE_RMS = 300  # of 32767; the tones are made at half scale


def windows(samples):
    for start in range(0, len(samples) - WINDOW + 1, WINDOW):
        chunk = samples[start : start + WINDOW]
        rms = math.sqrt(sum(s * s for s in chunk) / WINDOW)
        if rms < SILENCE_RMS:
            yield None
            continue
        # Periods between the first and the last rising zero crossing, each placed between samples.
        crossings = [i + a / (a - b) for i, (a, b) in enumerate(zip(chunk, chunk[1:])) if a < 0 <= b]
        if len(crossings) < 2:
            yield 0.0
            continue
        yield (len(crossings) - 1) * RATE / (crossings[-1] - crossings[0])


def main(argv):
    path, each, freqs = argv[1], float(argv[2]), [float(f) for f in argv[3:]]
    data = array.array("h")
    with open(path, "rb") as f:
        raw = f.read()
    data.frombytes(raw[: len(raw) // 4 * 4])
    if sys.byteorder != "little":
        data.byteswap()
    left = data[0::2]
    found = list(windows(left))
    # Runs of equal labels: a window is labelled with the tone it is within 4 % of, '?' otherwise.
    runs = []
    for value in found:
        if value is None:
            label = "silence"
        else:
            near = [f for f in freqs if abs(value - f) <= 0.04 * f]
            label = near[0] if near else "?"
        if runs and runs[-1][0] == label:
            runs[-1][1] += 1
        else:
            runs.append([label, 1])
    seconds = WINDOW / RATE
    print("runs:", ", ".join(f"{label}:{count * seconds:.2f}s" for label, count in runs))

    # Windows at a tone's edge mix two states, and a drop-out inside a tone (a buffer late under
    # load, which delays the sound but loses none) is not a change of track: drop both, joining
    # the runs that meet again.
    def joined(runs, drop):
        out = []
        for i, (label, count) in enumerate(runs):
            if drop(runs, i):
                continue
            if out and out[-1][0] == label:
                out[-1][1] += count
            else:
                out.append([label, count])
        return out

    kept = joined(runs, lambda r, i: r[i][0] == "?" and r[i][1] <= 3)

    def drop_out(r, i):
        inside = 0 < i < len(r) - 1 and r[i - 1][0] == r[i + 1][0] != "silence"
        if r[i][0] == "silence" and inside and r[i][1] * seconds <= 0.6:
            print(f"note: a drop-out of {r[i][1] * seconds:.2f} s inside the {r[i - 1][0]} Hz tone")
            return True
        return False

    kept = joined(kept, drop_out)
    print("heard:", ", ".join(f"{label}:{count * seconds:.2f}s" for label, count in kept))

    errors = []
    tones = [r for r in kept if r[0] != "silence"]
    if [r[0] for r in tones] != freqs:
        errors.append(f"the loud part is {[r[0] for r in tones]}, not {freqs}")
    else:
        for label, count in tones:
            if abs(count * seconds - each) > 0.1:
                errors.append(f"the {label} Hz tone lasts {count * seconds:.2f} s, not {each} s")
    loud_at = [i for i, r in enumerate(kept) if r[0] != "silence"]
    if not loud_at:
        errors.append("the recording is silent")
    else:
        # Between the tones at most the short pause of opening the next file; after them only silence.
        gaps = [r for r in kept[loud_at[0] : loud_at[-1]] if r[0] == "silence"]
        if any(r[1] * seconds > 1.0 for r in gaps):
            errors.append("a pause of more than 1 s between the tones")
        tail = sum(r[1] for r in kept[loud_at[-1] + 1 :])
        if tail < RATE // WINDOW // 2:
            errors.append(f"only {tail * seconds:.2f} s of silence after the last tone")
    for error in errors:
        print("FAIL:", error)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
