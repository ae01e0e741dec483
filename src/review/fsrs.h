#pragma once

#include <array>

// The spaced-repetition scheduler of review cards: FSRS-5 ("Free Spaced Repetition Scheduler",
// as set out on the open-spaced-repetition project's page "The Algorithm"), in its long-term
// form, where every answer schedules whole days. A card's memory is two numbers: stability
// (the days after which recall falls to 90 %) and difficulty (1 to 10). Each answer moves them
// and the next interval is the time recall takes to fall to the requested retention.
//
// Pure: no clock and no storage; the caller says how many days passed since the last answer.
class Fsrs
{
public:
    enum Rating { Again = 1, Hard = 2, Good = 3, Easy = 4 };
    using Weights = std::array<double, 19>;

    // FSRS-5's published default parameters.
    static const Weights kDefaultWeights;
    static constexpr double kDefaultRetention = 0.9;
    static constexpr int kLongestInterval = 36500; // days

    struct Memory
    {
        double stability = 0; // days; 0 for a card never answered
        double difficulty = 0;
        bool IsNew() const { return stability <= 0; }
    };
    struct Outcome
    {
        Memory memory;
        int days = 0; // until the next review
    };
    // The four answers' outcomes, Again first.
    using Outcomes = std::array<Outcome, 4>;

    explicit Fsrs(const Weights &weights = kDefaultWeights, double retention = kDefaultRetention);

    // What each answer makes of a card answered `elapsedDays` after its last answer (ignored for
    // a new card; negative counts as 0). The intervals rise strictly from Again to Easy.
    Outcomes Next(const Memory &memory, int elapsedDays) const;
    // The probability of recall `elapsedDays` after the last answer.
    static double Retrievability(double elapsedDays, double stability);

private:
    double InitialStability(int rating) const;
    double InitialDifficulty(int rating) const;
    double NextDifficulty(double difficulty, int rating) const;
    double RecallStability(const Memory &memory, double recall, int rating) const;
    double ForgetStability(const Memory &memory, double recall) const;
    int Interval(double stability) const;

    Weights w;
    double retention;
};
