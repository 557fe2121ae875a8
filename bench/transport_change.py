#!/usr/bin/python3
"""Time from a transport command to the change it makes in what a PulseAudio null sink plays.

  transport_change.py RAW_FILE CHANGE ACTION...
    CHANGE   silence          the sound stops (no sample above 1 % of full scale after it, for SILENT_MS or more)
             tone HZ          a sine of HZ is heard (TONE_PERIODS periods in a row of that length)
    ACTION   click WHEN       press and release the mouse button where the pointer is (XTest, in this process,
                              so the command and the recording share one clock); WHEN, press or release, is the
                              moment the control acts (a button on the release, a seek bar on the press)
             mpv SOCKET JSON  send the line JSON to mpv's input socket (connected before the recording starts)

Records the null sink's monitor (parec, 5 ms fragments) into RAW_FILE (put it in /dev/shm: a recorder writing to a
disk can lose samples). Acts once the sound has run without a break for HOLD_S seconds (so the player's output
holds all it queues), records WINDOW_S seconds more, then finds the first sample of the change in the recording and
prints "ACT_MS CHANGE_MS": CLOCK_MONOTONIC in milliseconds of the command and of the arrival of the fragment that
holds that sample (never earlier than the sound: fragments of about 5 ms), "ACT_MS none" when the change is not
in the recording, or "ACT_MS early" when the change was there before the command (not the command's doing). The
monitor hands samples on as the sink renders them: a sound card adds its own latency after that, the same for every
player.
"""
import os
import select
import socket
import subprocess
import sys
import threading
import time

import xtest_click

RATE, CHANNELS, BYTES = 44100, 2, 2
FRAME = CHANNELS * BYTES
THRESHOLD = 328  # 1 % of full scale
HOLD_S = 1.5
QUIET_BREAK_S = 0.02
WINDOW_S = 2.0
SILENT_MS = 150
TONE_PERIODS = 8
PERIOD_TOLERANCE = 0.06


def click(when):
    pressed, released = xtest_click.click()
    return pressed if when == "press" else released


def send(connection, command):
    acted = time.monotonic()
    connection.sendall(command)
    return acted


def first_silence(left):
    """Index of the sample after the last one above THRESHOLD, when SILENT_MS or more of silence follow it."""
    last_loud = next((i for i in range(len(left) - 1, -1, -1) if abs(left[i]) > THRESHOLD), -1)
    if len(left) - (last_loud + 1) < RATE * SILENT_MS // 1000:
        return None
    return last_loud + 1


def first_tone(left, start, hz):
    """Index of the rising zero crossing that begins TONE_PERIODS periods of a sine of hz."""
    period = RATE / hz
    crossings = []
    peak = 0
    for i in range(max(1, start), len(left)):
        peak = max(peak, abs(left[i]))
        if left[i - 1] < 0 <= left[i]:
            # A crossing counts only after a loud period: the dither of silence crosses zero too.
            crossings.append((i, peak > THRESHOLD))
            peak = 0
            if len(crossings) > TONE_PERIODS:
                window = crossings[-TONE_PERIODS - 1:]
                if all(loud for _, loud in window[1:]) and all(
                        abs((b - a) - period) <= PERIOD_TOLERANCE * period
                        for (a, _), (b, _) in zip(window, window[1:])):
                    return window[0][0]
    return None


def main():
    raw, change, args = sys.argv[1], sys.argv[2], sys.argv[3:]
    hz = None
    if change == "tone":
        hz, args = float(args[0]), args[1:]
    elif change != "silence":
        sys.exit(f"no such change: {change}")
    action = args[0]
    mpv = None
    if action == "mpv":
        mpv = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        mpv.connect(args[1])
        command = (args[2] + "\n").encode()
    elif action != "click" or len(args) < 2 or args[1] not in ("press", "release"):
        sys.exit(f"no such action: {' '.join(args)}")

    recorder = subprocess.Popen(
        ["parec", "--device=null.monitor", "--latency-msec=5", "--format=s16le", f"--rate={RATE}",
         f"--channels={CHANNELS}", "--raw"], stdout=subprocess.PIPE, bufsize=0)
    fd = recorder.stdout.fileno()
    arrivals = []  # (frames recorded so far, arrival time) per read
    frames = 0
    acting = None
    acted = []
    loud_since = None
    last_loud = 0.0
    pending = b""
    deadline = time.monotonic() + 20
    with open(raw, "wb") as out:
        while time.monotonic() < deadline:
            ready, _, _ = select.select([fd], [], [], 0.05)
            if not ready:
                continue
            chunk = os.read(fd, 65536)
            now = time.monotonic()
            if not chunk:
                break
            out.write(chunk)
            data = pending + chunk
            whole = len(data) - len(data) % FRAME
            pending = data[whole:]
            frames += whole // FRAME
            arrivals.append((frames, now))
            if acting is not None:
                continue
            # A read may return a few samples around a zero crossing: only a quiet stretch longer than a period
            # of the tones breaks the sound.
            if any(abs(v) > THRESHOLD for v in memoryview(data[:whole]).cast("h")):
                loud_since = now if loud_since is None else loud_since
                last_loud = now
            elif loud_since is not None and now - last_loud > QUIET_BREAK_S:
                loud_since = None
            if loud_since is not None and now - loud_since >= HOLD_S:
                # On a thread of its own, so that the reads go on through the click: a fragment read late
                # would be timed late.
                if mpv is not None:
                    acting = threading.Thread(target=lambda: acted.append(send(mpv, command)))
                else:
                    acting = threading.Thread(target=lambda: acted.append(click(args[1])))
                acting.start()
                deadline = now + WINDOW_S
    recorder.terminate()
    recorder.wait()
    if acting is None:
        sys.exit("the sound did not run long enough to act")
    acting.join()
    acted = acted[0]

    with open(raw, "rb") as f:
        data = f.read()
    samples = memoryview(data[:len(data) - len(data) % FRAME]).cast("h")
    left = samples[0::2].tolist()
    # The search begins with the first fragment that arrived after the command (the sink renders as it hands
    # samples on, so no earlier one can hold its effect); a change already there was not the command's.
    start = max([n for n, t in arrivals if t <= acted], default=0)
    index = first_silence(left) if hz is None else first_tone(left, start, hz)
    if index is None:
        heard = "none"
    else:
        arrived = next(t for n, t in arrivals if n > index)
        heard = f"{arrived * 1000:.1f}"
        if index < start:
            heard = "early"
            print(f"the sound stopped in a fragment that arrived {(acted - arrived) * 1000:.1f} ms before the command",
                  file=sys.stderr)
    print(f"{acted * 1000:.1f} {heard}")


if __name__ == "__main__":
    main()
