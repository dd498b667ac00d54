#!/usr/bin/python3
"""music_render.py -- builds one looping music track from its ABC source:
abc2midi -> the MIDI repeated into three passes -> fluidsynth -> keep the
second pass (it starts with the first pass's tails, so its end runs
straight into its start; the third pass must begin as the second does)
-> sox normalise to -1 dBFS -> lame -V2 (with the LAME info tag, so
decoders drop the encoder's delay and padding) -> check that the MP3
decodes to exactly the loop's frames.
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys

RATE = 44100
# fluidsynth starts MIDI events on 64-sample blocks counted in whole
# milliseconds, and its reverb's delay lines sway on a one-second cycle.
# A pass that is a whole number of all three (a multiple of 16 s) makes
# the second pass an exact copy of the first, shifted, so the loop is
# seamless to the sample.
PASS_UNIT = 16 * RATE


def fail(msg):
    sys.stderr.write("music_render: %s\n" % msg)
    sys.exit(1)


def run(cmd):
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if r.returncode != 0:
        fail("`%s` failed:\n%s" % (" ".join(cmd), r.stdout))
    return r.stdout


def read_vlq(data, pos):
    value = 0
    while True:
        b = data[pos]
        pos += 1
        value = (value << 7) | (b & 0x7F)
        if b < 0x80:
            return value, pos


def write_vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def read_midi(path):
    """Returns (division, tracks); a track is a list of (tick, event bytes)
    with running status spelled out."""
    data = open(path, "rb").read()
    if data[:4] != b"MThd":
        fail("%s is not a MIDI file" % path)
    fmt, ntracks, division = struct.unpack(">HHH", data[8:14])
    if division & 0x8000:
        fail("%s uses SMPTE time, expected ticks per quarter" % path)
    pos = 8 + struct.unpack(">I", data[4:8])[0]
    tracks = []
    for _ in range(ntracks):
        if data[pos:pos + 4] != b"MTrk":
            fail("%s: broken track" % path)
        end = pos + 8 + struct.unpack(">I", data[pos + 4:pos + 8])[0]
        pos += 8
        tick, status, events = 0, None, []
        while pos < end:
            delta, pos = read_vlq(data, pos)
            tick += delta
            b = data[pos]
            if b == 0xFF:
                length, body = read_vlq(data, pos + 2)
                events.append((tick, data[pos:body + length]))
                pos = body + length
            elif b in (0xF0, 0xF7):
                length, body = read_vlq(data, pos + 1)
                events.append((tick, data[pos:body + length]))
                pos = body + length
            else:
                if b & 0x80:
                    status = b
                    pos += 1
                size = 1 if (status >> 4) in (0xC, 0xD) else 2
                events.append((tick, bytes([status]) + data[pos:pos + size]))
                pos += size
        tracks.append(events)
        pos = end
    return division, tracks


def write_midi(path, division, tracks):
    out = [b"MThd", struct.pack(">IHHH", 6, 1, len(tracks), division)]
    for events in tracks:
        body, last = bytearray(), 0
        for tick, ev in events:
            body += write_vlq(tick - last) + ev
            last = tick
        out += [b"MTrk", struct.pack(">I", len(body)), bytes(body)]
    with open(path, "wb") as f:
        f.write(b"".join(out))


def is_meta(ev, kind):
    return ev[0] == 0xFF and ev[1] == kind


def repeat_passes(src, dst, passes):
    """Writes the piece passes times in a row into dst. Returns the length
    of one pass in samples at RATE, after checking one tempo and one key."""
    division, tracks = read_midi(src)
    metas = [ev for t in tracks for _, ev in t]
    tempos = {ev[3:6] for ev in metas if is_meta(ev, 0x51)}
    keys = {ev[3:5] for ev in metas if is_meta(ev, 0x59)}
    meters = [ev for ev in metas if is_meta(ev, 0x58)]
    if len(tempos) != 1:
        fail("%s: expected one tempo, found %d" % (src, len(tempos)))
    if len(keys) > 1:
        fail("%s: expected one key, found %d" % (src, len(keys)))
    if not meters:
        fail("%s: no time signature" % src)
    us_per_quarter = int.from_bytes(tempos.pop(), "big")
    bar = meters[0][3] * division * 4 // (2 ** meters[0][4])
    last = max(t for events in tracks for t, ev in events if not is_meta(ev, 0x2F))
    bars = -(-last // bar)
    length = bars * bar
    # A pass in microseconds, then in samples; both must come out whole.
    us = length * us_per_quarter
    if us % division:
        fail("%s: a pass is not a whole number of microseconds" % src)
    us //= division
    if (us * RATE) % 1000000 or ((us * RATE) // 1000000) % PASS_UNIT:
        fail("%s: a pass of %d bars lasts %.6f s; choose a tempo and length that make it a multiple of 16 s"
             % (src, bars, us / 1e6))
    repeated = []
    for events in tracks:
        body = [(t, ev) for t, ev in events if not is_meta(ev, 0x2F)]
        if any(t > length for t, _ in body):
            fail("%s: events after the last bar" % src)
        again = [(t, ev) for t, ev in body if not (ev[0] == 0xFF and t == 0 and ev[1] in (0x01, 0x03))]
        out = list(body)
        for k in range(1, passes):
            out += [(t + k * length, ev) for t, ev in again]
        # A stable sort keeps a pass's last note-offs before the next pass's start.
        repeated.append(sorted(out, key=lambda e: e[0]) + [(passes * length, b"\xff\x2f\x00")])
    write_midi(dst, division, repeated)
    samples = us * RATE // 1000000
    print("%s: %d bars, %.3f s a pass" % (os.path.basename(src), bars, samples / RATE))
    return samples


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--abc", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--soundfont", required=True)
    ap.add_argument("--audio-check", required=True)
    ap.add_argument("--min-seconds", type=float, default=60)
    ap.add_argument("--max-seconds", type=float, default=120)
    a = ap.parse_args()

    os.makedirs(a.work, exist_ok=True)
    one_mid = os.path.join(a.work, "one.mid")
    three_mid = os.path.join(a.work, "three.mid")
    three_wav = os.path.join(a.work, "three.wav")
    second = os.path.join(a.work, "second.wav")
    third = os.path.join(a.work, "third.wav")
    loop_wav = os.path.join(a.work, "loop.wav")
    mp3 = os.path.join(a.work, "loop.mp3")

    run(["abc2midi", a.abc, "-o", one_mid])
    # Three passes: the second is the loop; the third proves that what
    # follows the second's end is the second's start again.
    samples = repeat_passes(one_mid, three_mid, 3)
    if not a.min_seconds <= samples / RATE <= a.max_seconds:
        fail("%s lasts %.1f s, outside %g..%g s" % (a.abc, samples / RATE, a.min_seconds, a.max_seconds))
    # Chorus off: its sweeping delay would differ between the passes.
    run(["fluidsynth", "-ni", "-q", "-C0", "-R1", "-r", str(RATE), "-T", "wav", "-O", "float",
         "-F", three_wav, a.soundfont, three_mid])
    got = int(run(["soxi", "-V1", "-s", three_wav]).strip())
    if got < 3 * samples:
        fail("fluidsynth rendered %d frames, expected at least %d" % (got, 3 * samples))
    run(["sox", "-V1", three_wav, second, "trim", "%ds" % samples, "%ds" % samples])
    run(["sox", "-V1", three_wav, third, "trim", "%ds" % (2 * samples), "%ds" % samples])
    print(run([a.audio_check, "seam", second, third]).strip())
    run(["sox", "-V1", "-R", second, "-b", "16", loop_wav, "gain", "-n", "-1"])
    run(["lame", "--quiet", "-V2", loop_wav, mp3])
    print(run([a.audio_check, "frames", loop_wav, mp3]).strip())
    shutil.move(mp3, a.out)
    # The renders are big (about 150 MB a track); the MIDI stays for a look.
    for f in (three_wav, second, third, loop_wav):
        os.remove(f)


if __name__ == "__main__":
    main()
