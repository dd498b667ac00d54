/* sfx_recipe.cpp -- reads the effects synthesiser's text recipes: one
   setting or event per line, "key=value" words, '#' comments. */
#include "tools/sfx_synth.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

/* A recipe line's words, split on blanks. */
static std::vector<std::string> split_words(const std::string &line)
{
    // Spaces, tabs and carriage returns all count as blanks, so lines from CRLF files lose their
    // '\r'; runs of blanks never produce empty words.
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            i++;
        }
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            i++;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// Empty parts are kept: "a,,b" gives three parts and "" gives one empty part, which to_number then
// rejects.
static std::vector<std::string> split_on(const std::string &text, char sep)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            return parts;
        }
        start = at + 1;
    }
}

// Succeeds only when the whole text is one finite number: "3x", "inf", "nan" and "" all fail and
// leave *out untouched.
static bool to_number(const std::string &text, double *out)
{
    if (text.empty()) {
        return false;
    }
    char *end = nullptr;
    double v = strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) {
        return false;
    }
    *out = v;
    return true;
}

double sfx_note_freq(const char *text)
{
    static const int steps[7] = {9, 11, 0, 2, 4, 5, 7}; /* A B C D E F G from C */
    double hz;
    if (to_number(text, &hz)) {
        return hz > 0 ? hz : -1;
    }
    // For an empty text this reads the terminating NUL, which is outside A..G and so gives -1.
    char letter = text[0];
    if (letter < 'A' || letter > 'G') {
        return -1;
    }
    int semitone = steps[letter - 'A'];
    const char *p = text + 1;
    if (*p == '#') {
        semitone++;
        p++;
    } else if (*p == 'b') {
        semitone--;
        p++;
    }
    if (*p < '0' || *p > '8' || p[1] != '\0') {
        return -1;
    }
    int octave = *p - '0';
    int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// The message is cut at 199 characters, then prefixed with the 1-based line number and cut again
// to the caller's buffer.
static void set_error(char *err, size_t size, int line, const char *fmt, ...)
{
    char msg[200];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(msg, sizeof msg, fmt, ap);
    va_end(ap);
    snprintf(err, size, "line %d: %s", line, msg);
}

static sfx_event default_event(int kind)
{
    // memset zeroes every field, so all that is not set below (freq, cutoff, filter, decay, tilt,
    // vibrato, tremolo, partial count) starts at 0.
    sfx_event e;
    memset(&e, 0, sizeof e);
    e.kind = kind;
    e.attack = 0.003;
    e.release = 0.02;
    e.gain = 1.0;
    e.wave = SFX_SINE;
    e.q = 0.707;
    e.density = 30;
    e.glide = -1; /* the whole event unless given */
    // -1 in to_freq and to_cutoff marks a value not given; parse_event later replaces it with freq
    // or cutoff.
    e.to_freq = -1;
    e.to_cutoff = -1;
    return e;
}

/* Fills one event (or, with notes=, a run of them) from a line's words. */
static int parse_event(const std::vector<std::string> &words, int kind, int line, sfx_recipe *out, char *err,
                       size_t err_size)
{
    sfx_event e = default_event(kind);
    /* Each event gets its own noise unless the recipe names a seed. */
    e.seed = (unsigned)out->events.size() * 7919u + 1u;
    std::vector<double> notes, gains;
    double step = 0, bend = 0;
    bool have_len = false;
    // Word 0 is the command, so keys start at word 1; a repeated plain key overwrites the earlier
    // value.
    for (size_t i = 1; i < words.size(); i++) {
        size_t eq = words[i].find('=');
        if (eq == std::string::npos) {
            set_error(err, err_size, line, "expected key=value, got \"%s\"", words[i].c_str());
            return -1;
        }
        std::string key = words[i].substr(0, eq), value = words[i].substr(eq + 1);
        double v = 0;
        // Every value is tried as a number, but only keys that reach the shared check after this
        // chain need it to be one; the other branches do their own checks and continue.
        bool number = to_number(value, &v);
        double *plain = nullptr;
        if (key == "at") {
            plain = &e.at;
        } else if (key == "len") {
            plain = &e.len;
            have_len = true;
        } else if (key == "attack") {
            plain = &e.attack;
        } else if (key == "release") {
            plain = &e.release;
        } else if (key == "decay") {
            plain = &e.decay;
        } else if (key == "gain") {
            plain = &e.gain;
        } else if (key == "glide") {
            plain = &e.glide;
        } else if (key == "tilt") {
            plain = &e.tilt;
        } else if (key == "q") {
            plain = &e.q;
        } else if (key == "density") {
            plain = &e.density;
        } else if (key == "step") {
            // step and bend are not event fields: they are only used when notes= expands the line
            // into several events.
            plain = &step;
        } else if (key == "bend") {
            plain = &bend;
        } else if (key == "seed") {
            if (!number || v < 0) {
                set_error(err, err_size, line, "bad seed \"%s\"", value.c_str());
                return -1;
            }
            e.seed = (unsigned)v;
            continue;
        } else if (key == "freq" || key == "to" || key == "cutoff") {
            // freq, to and cutoff all accept note names, and all must land in 20..16000 Hz.
            double hz = sfx_note_freq(value.c_str());
            if (hz < 20 || hz > 16000) {
                set_error(err, err_size, line, "%s=%s is not a note or a frequency of 20..16000 Hz", key.c_str(),
                          value.c_str());
                return -1;
            }
            if (key == "freq") {
                e.freq = hz;
            } else if (key == "cutoff") {
                e.cutoff = hz;
            } else if (kind == SFX_TONE) {
                e.to_freq = hz;
            } else {
                e.to_cutoff = hz;
            }
            continue;
        } else if (key == "wave") {
            static const char *names[] = {"sine", "triangle", "square", "saw"};
            e.wave = -1;
            // The stored wave is the name's position in this list; an unknown name leaves -1 and
            // fails.
            for (int w = 0; w < 4; w++) {
                if (value == names[w]) {
                    e.wave = w;
                }
            }
            if (e.wave < 0) {
                set_error(err, err_size, line, "unknown wave \"%s\"", value.c_str());
                return -1;
            }
            continue;
        } else if (key == "filter") {
            static const char *names[] = {"none", "low", "band", "high"};
            e.filter = -1;
            for (int f = 0; f < 4; f++) {
                if (value == names[f]) {
                    e.filter = f;
                }
            }
            if (e.filter < 0) {
                set_error(err, err_size, line, "unknown filter \"%s\"", value.c_str());
                return -1;
            }
            continue;
        } else if (key == "vib" || key == "trem") {
            std::vector<std::string> pair = split_on(value, ':');
            double a, b;
            if (pair.size() != 2 || !to_number(pair[0], &a) || !to_number(pair[1], &b) || a < 0 || b < 0) {
                set_error(err, err_size, line, "%s wants rate:amount, got \"%s\"", key.c_str(), value.c_str());
                return -1;
            }
            if (key == "vib") {
                e.vib_rate = a;
                e.vib_cents = b;
            } else {
                e.trem_rate = a;
                // Depth above 1 is clipped so the tremolo factor in the envelope never drops below
                // 0.
                e.trem_depth = b > 1 ? 1 : b;
            }
            continue;
        } else if (key == "partials") {
            std::vector<std::string> list = split_on(value, ',');
            // The count is checked before filling, because partial_ratio and partial_amp are
            // fixed-size arrays.
            if (list.size() > SFX_MAX_PARTIALS) {
                set_error(err, err_size, line, "at most %d partials", SFX_MAX_PARTIALS);
                return -1;
            }
            e.partial_count = 0;
            for (const std::string &p : list) {
                std::vector<std::string> pair = split_on(p, ':');
                double r, a;
                if (pair.size() != 2 || !to_number(pair[0], &r) || !to_number(pair[1], &a) || r <= 0) {
                    set_error(err, err_size, line, "partials want ratio:amplitude,..., got \"%s\"", p.c_str());
                    return -1;
                }
                e.partial_ratio[e.partial_count] = r;
                e.partial_amp[e.partial_count] = a;
                e.partial_count++;
            }
            continue;
        } else if (key == "notes" || key == "gains") {
            // Entries are appended, so a second notes= or gains= on the same line adds to the list
            // instead of replacing it; each entry must be above 0, and notes also within 20..16000
            // Hz.
            std::vector<double> &list = key == "notes" ? notes : gains;
            for (const std::string &n : split_on(value, ',')) {
                double x = -1;
                if (key == "notes") {
                    x = sfx_note_freq(n.c_str());
                    x = (x < 20 || x > 16000) ? -1 : x;
                } else if (!to_number(n, &x)) {
                    x = -1;
                }
                if (x <= 0) {
                    set_error(err, err_size, line, "bad %s entry \"%s\"", key.c_str(), n.c_str());
                    return -1;
                }
                list.push_back(x);
            }
            continue;
        } else {
            set_error(err, err_size, line, "unknown key \"%s\"", key.c_str());
            return -1;
        }
        // Only the simple numeric keys reach this check, since every other branch has already
        // continued.
        if (!number) {
            set_error(err, err_size, line, "%s=%s is not a number", key.c_str(), value.c_str());
            return -1;
        }
        *plain = v;
    }

    /* Checks that keep every event click-free and audible. */
    if (!have_len || e.len <= 0) {
        // len has no default, so a line without it is rejected even though the memset left it at
        // 0.
        set_error(err, err_size, line, "len must be given and above 0");
        return -1;
    }
    // q must stay above 0.1 because the filter uses 1 / q as its damping.
    if (e.at < 0 || e.gain <= 0 || e.decay < 0 || e.tilt < 0 || e.q <= 0.1 || e.density < 0 || step < 0) {
        set_error(err, err_size, line, "at, gain, decay, tilt, q, density or step out of range");
        return -1;
    }
    /* Ramps shorter than these can be heard as clicks. */
    if (e.attack < 0.002 || e.release < 0.01 || e.attack + e.release > e.len) {
        // The raised-cosine ramps need room: attack and release together may not be longer than
        // the event.
        set_error(err, err_size, line, "attack must be >= 2 ms, release >= 10 ms, and both fit in len");
        return -1;
    }
    // A tone needs a positive pitch from freq= or at least one note.
    if (kind == SFX_TONE && notes.empty() && e.freq <= 0) {
        set_error(err, err_size, line, "a tone needs freq= or notes=");
        return -1;
    }
    if (kind == SFX_TONE && !notes.empty() && (e.freq > 0 || e.to_freq > 0)) {
        set_error(err, err_size, line, "notes= replaces freq= and to= (use bend= to slide each note)");
        return -1;
    }
    // A noise or crackle with a filter but no cutoff would run the filter at 0 Hz, so it is
    // refused.
    if (kind != SFX_TONE && e.filter != SFX_FILTER_NONE && e.cutoff <= 0) {
        set_error(err, err_size, line, "a filter needs cutoff=");
        return -1;
    }
    if (!gains.empty() && gains.size() != notes.size()) {
        set_error(err, err_size, line, "gains= needs one entry per note");
        return -1;
    }
    // A glide left at its -1 default or longer than the event becomes len, so the slide spans the
    // whole event; for len=0.5 with no glide, glide is 0.5.
    if (e.glide < 0 || e.glide > e.len) {
        e.glide = e.len;
    }
    if (notes.empty()) {
        // Without to=, the end equals the start, so slide returns a flat value.
        if (e.to_freq < 0) {
            e.to_freq = e.freq;
        }
        if (e.to_cutoff < 0) {
            e.to_cutoff = e.cutoff;
        }
        out->events.push_back(e);
        return 0;
    }
    // Note n starts at at + step * n, slides up by bend cents (negative bends down), has its gain
    // scaled by gains[n] and uses seed + n. Example: at=0 step=0.1 notes=C4,E4,G4 bend=100 gives
    // starts 0, 0.1 and 0.2, and C4 slides from about 261.63 Hz to 277.18 Hz.
    for (size_t n = 0; n < notes.size(); n++) {
        sfx_event one = e;
        one.at = e.at + step * (double)n;
        one.freq = notes[n];
        one.to_freq = notes[n] * std::pow(2.0, bend / 1200.0);
        one.gain = e.gain * (gains.empty() ? 1.0 : gains[n]);
        one.seed = e.seed + (unsigned)n;
        out->events.push_back(one);
    }
    return 0;
}

int sfx_parse_recipe(const char *text, sfx_recipe *out, char *err, size_t err_size)
{
    // Defaults are reset on each call; zero echo fields leave the echo off. On failure, out may
    // already hold events from earlier lines.
    out->peak_db = -6.0;
    out->loudness_max = -12.0;
    out->echo_time = out->echo_feedback = out->echo_mix = 0;
    out->events.clear();
    // Splitting only on '\n' leaves any '\r' at the line ends, which split_words treats as a
    // blank.
    std::vector<std::string> lines = split_on(text, '\n');
    for (size_t i = 0; i < lines.size(); i++) {
        int line = (int)i + 1;
        /* '#' opens a comment only where a word starts: F#5 is a note. */
        std::string l = lines[i];
        for (size_t c = 0; c < l.size(); c++) {
            // Cutting at the first '#' that starts a word keeps sharps such as F#5 while still
            // allowing comments after a setting.
            if (l[c] == '#' && (c == 0 || l[c - 1] == ' ' || l[c - 1] == '\t')) {
                l.resize(c);
                break;
            }
        }
        std::vector<std::string> words = split_words(l);
        if (words.empty()) {
            continue;
        }
        const std::string &cmd = words[0];
        double v;
        if (cmd == "peak" || cmd == "loudness") {
            // Exactly one level in -60..0 dB; a later line of the same kind overrides the earlier
            // one.
            if (words.size() != 2 || !to_number(words[1], &v) || v > 0 || v < -60) {
                set_error(err, err_size, line, "%s wants one level in dB, -60..0", cmd.c_str());
                return -1;
            }
            (cmd == "peak" ? out->peak_db : out->loudness_max) = v;
        } else if (cmd == "echo") {
            double t, fb, mix;
            // Exactly three numbers; feedback is kept at or below 0.8 so the echo tail stays
            // short.
            if (words.size() != 4 || !to_number(words[1], &t) || !to_number(words[2], &fb) ||
                !to_number(words[3], &mix) || t < 0.01 || t > 1 || fb < 0 || fb > 0.8 || mix < 0 || mix > 1) {
                set_error(err, err_size, line, "echo wants time (0.01..1 s) feedback (0..0.8) mix (0..1)");
                return -1;
            }
            out->echo_time = t;
            out->echo_feedback = fb;
            out->echo_mix = mix;
        } else if (cmd == "tone" || cmd == "noise" || cmd == "crackle") {
            int kind = cmd == "tone" ? SFX_TONE : cmd == "noise" ? SFX_NOISE : SFX_CRACKLE;
            if (parse_event(words, kind, line, out, err, err_size) != 0) {
                return -1;
            }
        } else {
            set_error(err, err_size, line, "unknown command \"%s\"", cmd.c_str());
            return -1;
        }
    }
    if (out->events.empty()) {
        // This message carries no line number because it concerns the recipe as a whole.
        snprintf(err, err_size, "the recipe has no tone, noise or crackle");
        return -1;
    }
    return 0;
}
