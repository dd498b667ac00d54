/* words.cpp -- what the cook says between levels of the full kitchen: the
   extras explained with worked examples, the rush's opening, a varied
   word after each passed level, and the closing screen's lines. The words
   themselves are in kitchen_words.h. */
#include "kitchen/kitchen.h"
#include "kitchen/kitchen_words.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

/* The worked examples are made with the bill's own rules, so that the
   cook's sums are always the game's. */
#define TIP_EXAMPLE 8
// Each example price goes through kitchen_tip, kitchen_tax or kitchen_discount below, so changing
// a number here changes the printed sum with it; DISCOUNT_FACTOR is the second argument
// kitchen_discount takes.
#define TAX_EXAMPLE 20
#define DISCOUNT_EXAMPLE 9
#define DISCOUNT_FACTOR 20

// Each buffer holds one formatted example line. The table that kitchen_extras_intro returns points
// into these buffers, so every call rewrites them in place, and snprintf cuts any text longer than
// 79 characters.
static char tip_en[80], tip_es[80], tax_en[80], tax_es[80], off_en[80], off_es[80];

const bilingual *kitchen_extras_intro(void)
{
    const kitchen_word_table &W = KITCHEN_WORDS;
    int tip = kitchen_tip(TIP_EXAMPLE);
    int tax = kitchen_tax(TAX_EXAMPLE);
    // off is the negation of kitchen_discount's result, so the shown total DISCOUNT_EXAMPLE - off
    // equals DISCOUNT_EXAMPLE plus that result.
    int off = -kitchen_discount(DISCOUNT_EXAMPLE, DISCOUNT_FACTOR);
    // Each format gets three ints in order: the example price, the extra, and the resulting total;
    // for the tip these are 8, kitchen_tip(8) and their sum.
    snprintf(tip_en, sizeof tip_en, W.tip_example.english, TIP_EXAMPLE, tip, TIP_EXAMPLE + tip);
    snprintf(tip_es, sizeof tip_es, W.tip_example.spanish, TIP_EXAMPLE, tip, TIP_EXAMPLE + tip);
    snprintf(tax_en, sizeof tax_en, W.tax_example.english, TAX_EXAMPLE, tax, TAX_EXAMPLE + tax);
    snprintf(tax_es, sizeof tax_es, W.tax_example.spanish, TAX_EXAMPLE, tax, TAX_EXAMPLE + tax);
    snprintf(off_en, sizeof off_en, W.discount_example.english, DISCOUNT_EXAMPLE, off, DISCOUNT_EXAMPLE - off);
    snprintf(off_es, sizeof off_es, W.discount_example.spanish, DISCOUNT_EXAMPLE, off, DISCOUNT_EXAMPLE - off);
    // Being static, this table is filled once, on the first call: the two intro entries are copied
    // then, while the example entries keep pointing at the buffers refreshed above. The last
    // entry's null english marks the end for callers that walk it, as kitchen_cook_lines does.
    static bilingual words[] = {
        W.extras_intro[0], W.extras_intro[1], {tip_en, tip_es}, {tax_en, tax_es}, {off_en, off_es}, {nullptr, nullptr},
    };
    return words;
}

const bilingual *kitchen_rush_intro(void)
{
    return KITCHEN_WORDS.rush_intro;
}

const bilingual *kitchen_passed_word(int game_type, int sublevel)
{
    const bilingual *words = KITCHEN_WORDS.passed;
    int n = (int)(sizeof KITCHEN_WORDS.passed / sizeof words[0]);
    // Sublevels rotate through the passed words, and game type 3 starts three entries further on.
    // If the table held 8 words, sublevel 7 of game type 3 would give (6 + 3) % 8 = 1. A sublevel
    // below 1 can leave a negative remainder, which is clamped to the first word rather than
    // wrapped.
    int i = (sublevel - 1 + (game_type == 3 ? 3 : 0)) % n;
    return &words[i < 0 ? 0 : i];
}

const bilingual *kitchen_extra_reminder(int sublevel)
{
    // Only sublevels 2, 4 and 6 bring a reminder of a new extra; every other sublevel gets
    // nullptr, which add in kitchen_cook_lines skips.
    switch (sublevel) {
    case 2:
        return &KITCHEN_WORDS.tax_reminder;
    case 4:
        return &KITCHEN_WORDS.discount_reminder;
    case 6:
        return &KITCHEN_WORDS.both_reminder;
    default:
        return nullptr;
    }
}

void kitchen_cook_lines(const char *out[], int size, int language)
{
    int n = 0;
    // add keeps one slot of out free for the closing nullptr, and drops null words and any word
    // past size - 1 entries without notice.
    auto add = [&](const bilingual *w) {
        if (w && n < size - 1) {
            out[n++] = in_language(*w, language);
        }
    };
    const kitchen_word_table &W = KITCHEN_WORDS;
    for (const bilingual *w : {&W.next_bill, &W.finished, &W.no_mistakes, &W.many_mistakes, &W.few_mistakes, &W.fired,
                               &W.congratulations, &W.great, &W.continue_question}) {
        add(w);
    }
    for (const bilingual &w : W.single_lines) {
        add(&w);
    }
    // These lists are walked until an entry with a null english, so each must end with such an
    // entry.
    for (const bilingual *w = kitchen_extras_intro(); w->english; w++) {
        add(w);
    }
    for (const bilingual *w = kitchen_rush_intro(); w->english; w++) {
        add(w);
    }
    for (int sub = 1; sub <= KITCHEN_SUBLEVELS; sub++) {
        // Passed words are gathered for game type 1 only, one per sublevel, each followed by that
        // sublevel's reminder when it has one.
        add(kitchen_passed_word(1, sub));
        add(kitchen_extra_reminder(sub));
    }
    out[n] = nullptr;
}

const bilingual *kitchen_intro_words(void)
{
    return KITCHEN_WORDS.single_lines;
}

int kitchen_closing_lines(int language, int total, int level, int unlocked, char out[4][64])
{
    const kitchen_word_table &W = KITCHEN_WORDS;
    // Fixed words go through %s so they are never read as a format; only difficulty_open and
    // difficulty_done below are used as formats, each given one int.
    snprintf(out[0], 64, "%s", in_language(W.complete, language));
    snprintf(out[1], 64, "%s", in_language(W.helped_mom, language));
    snprintf(out[2], 64, "Total: %d", total);
    // out[3] holds one of three lines: a newly opened difficulty when unlocked is positive, the
    // all-done line from level 5 up, otherwise the finished difficulty. With unlocked 0 and level
    // 3, difficulty_done is formatted with 3.
    if (unlocked > 0) {
        snprintf(out[3], 64, in_language(W.difficulty_open, language), unlocked);
    } else if (level >= 5) {
        snprintf(out[3], 64, "%s", in_language(W.all_done, language));
    } else {
        snprintf(out[3], 64, in_language(W.difficulty_done, language), level);
    }
    return 4;
}
