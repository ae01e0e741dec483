#include "review/fsrs.h"

#include <algorithm>
#include <cmath>

// FSRS-5's default parameters w0..w18 (the values the open-spaced-repetition implementations
// ship as their defaults).
const Fsrs::Weights Fsrs::kDefaultWeights = {0.40255, 1.18385, 3.173,  15.69105, 7.1949,
                                             0.5345,  1.4604,  0.0046, 1.54575,  0.1192,
                                             1.01925, 1.9395,  0.11,   0.29605,  2.2698,
                                             0.2315,  2.9898,  0.51655, 0.6621};

namespace {
// The forgetting curve R(t, S) = (1 + kFactor * t / S) ^ kDecay, chosen so that R(S, S) = 0.9.
constexpr double kDecay = -0.5;
constexpr double kFactor = 19.0 / 81.0;
constexpr double kLeastStability = 0.01;
constexpr double kLeastDifficulty = 1;
constexpr double kMostDifficulty = 10;

double Difficulty(double d) { return std::clamp(d, kLeastDifficulty, kMostDifficulty); }
} // namespace

Fsrs::Fsrs(const Weights &weights, double retention) : w(weights), retention(retention) {}

double Fsrs::Retrievability(double elapsedDays, double stability)
{
    if (stability <= 0)
        return 0;
    return std::pow(1 + kFactor * std::max(0.0, elapsedDays) / stability, kDecay);
}

// S0(G) = w[G-1].
double Fsrs::InitialStability(int rating) const { return std::max(w[rating - 1], 0.1); }

// D0(G) = w4 - e^(w5 (G - 1)) + 1, unclamped (the mean reversion aims at D0(Easy) as it is).
double Fsrs::InitialDifficulty(int rating) const { return w[4] - std::exp(w[5] * (rating - 1)) + 1; }

// D' = D + dD (10 - D) / 9 with dD = -w6 (G - 3) (linear damping), then reverted towards
// D0(Easy) by w7.
double Fsrs::NextDifficulty(double difficulty, int rating) const
{
    const double step = -w[6] * (rating - 3);
    const double damped = difficulty + step * (10 - difficulty) / 9;
    return Difficulty(w[7] * InitialDifficulty(Easy) + (1 - w[7]) * damped);
}

// S' = S (1 + e^w8 (11 - D) S^-w9 (e^(w10 (1 - R)) - 1) h b), h = w15 for Hard, b = w16 for Easy.
double Fsrs::RecallStability(const Memory &memory, double recall, int rating) const
{
    const double hard = rating == Hard ? w[15] : 1;
    const double easy = rating == Easy ? w[16] : 1;
    const double s = memory.stability;
    return s * (1 + std::exp(w[8]) * (11 - memory.difficulty) * std::pow(s, -w[9]) *
                        (std::exp(w[10] * (1 - recall)) - 1) * hard * easy);
}

// S' = w11 D^-w12 ((S + 1)^w13 - 1) e^(w14 (1 - R)), never above S / e^(w17 w18).
double Fsrs::ForgetStability(const Memory &memory, double recall) const
{
    const double s = memory.stability;
    const double forgot = w[11] * std::pow(memory.difficulty, -w[12]) * (std::pow(s + 1, w[13]) - 1) *
                          std::exp(w[14] * (1 - recall));
    return std::min(forgot, s / std::exp(w[17] * w[18]));
}

// The days until recall falls to the requested retention: S / kFactor (r^(1/kDecay) - 1),
// at least one day.
int Fsrs::Interval(double stability) const
{
    const double days = stability / kFactor * (std::pow(retention, 1 / kDecay) - 1);
    return int(std::clamp(std::round(days), 1.0, double(kLongestInterval)));
}

Fsrs::Outcomes Fsrs::Next(const Memory &memory, int elapsedDays) const
{
    Outcomes outcomes;
    const double recall = Retrievability(std::max(0, elapsedDays), memory.stability);
    for (int rating = Again; rating <= Easy; ++rating) {
        Memory &next = outcomes[rating - 1].memory;
        if (memory.IsNew()) {
            next.stability = InitialStability(rating);
            next.difficulty = Difficulty(InitialDifficulty(rating));
        } else {
            next.difficulty = NextDifficulty(memory.difficulty, rating);
            next.stability = rating == Again ? ForgetStability(memory, recall)
                                             : RecallStability(memory, recall, rating);
        }
        next.stability = std::max(next.stability, kLeastStability);
        outcomes[rating - 1].days = Interval(next.stability);
    }
    // Each answer schedules later than the one below it.
    outcomes[Again - 1].days = std::min(outcomes[Again - 1].days, outcomes[Hard - 1].days);
    for (int rating = Hard; rating <= Easy; ++rating)
        outcomes[rating - 1].days = std::max(outcomes[rating - 1].days, outcomes[rating - 2].days + 1);
    return outcomes;
}
