#pragma once

#include <QList>

#include <algorithm>

// The median, the smallest and the largest of a benchmark's timings.
struct Figures
{
    double median = 0, min = 0, max = 0;
};

inline Figures figures(QList<double> v)
{
    if (v.isEmpty())
        return {};
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
    return {median, v.front(), v.back()};
}
