#pragma once
// std::from_chars for double and std::to_chars for float and double, which the browser build's
// C++ library (libc++ before 20) lacks; included into every file of that build only.
//
// to_chars writes the shortest text that reads back as the same value, in fixed or scientific
// notation whichever is shorter (fixed on a tie), as the standard function does.
// from_chars has the same contract as the standard function: the
// longest prefix matching the format ([-]digits[.digits][e[+|-]digits], or inf/infinity/nan
// for the general format); invalid_argument when none, result_out_of_range when the value does
// not fit (the value is then left as it was).
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    auto lower = [](char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); };
    auto word = [&](const char* w) {
        const char* q = p;
        for (; *w; ++w, ++q)
            if (q == last || lower(*q) != *w) return static_cast<const char*>(nullptr);
        return q;
    };
    const char* end = nullptr;
    if (fmt != chars_format::fixed && fmt != chars_format::scientific) {
        if ((end = word("infinity")) || (end = word("inf")) || (end = word("nan"))) {
            value = lower(*p) == 'n' ? __builtin_nan("") : __builtin_inf();
            if (*first == '-') value = -value;
            return {end, errc()};
        }
    }
    const char* q = p;
    bool digits = false;
    while (q != last && *q >= '0' && *q <= '9') ++q, digits = true;
    if (q != last && *q == '.') {
        ++q;
        while (q != last && *q >= '0' && *q <= '9') ++q, digits = true;
    }
    if (!digits) return {first, errc::invalid_argument};
    if (fmt != chars_format::fixed && q != last && (*q == 'e' || *q == 'E')) {
        const char* e = q + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        const char* d = e;
        while (e != last && *e >= '0' && *e <= '9') ++e;
        if (e != d)
            q = e;
        else if (fmt == chars_format::scientific)
            return {first, errc::invalid_argument};
    } else if (fmt == chars_format::scientific) {
        return {first, errc::invalid_argument};
    }
    const string text(first, q);
    errno = 0;
    double v = strtod(text.c_str(), nullptr);
    if (errno == ERANGE) return {q, errc::result_out_of_range};
    value = v;
    return {q, errc()};
}

template <class F>
inline to_chars_result purrelShortestToChars(char* first, char* last, F v) {
    char sci[64] = {}, fix[400] = {};
    auto same = [v](const char* t) { return F(strtod(t, nullptr)) == v; };
    if (v != v || v == F(__builtin_inf()) || v == -F(__builtin_inf())) {
        snprintf(sci, sizeof sci, "%s%s", v < 0 ? "-" : "", v != v ? "nan" : "inf");
        fix[0] = 0;
    } else {
        for (int p = 0; p < 17; ++p) {
            snprintf(sci, sizeof sci, "%.*e", p, double(v));
            if (same(sci)) break;
        }
        for (int d = 0; d < 330; ++d) {
            snprintf(fix, sizeof fix, "%.*f", d, double(v));
            if (same(fix)) break;
        }
    }
    const char* best = fix[0] && strlen(fix) <= strlen(sci) ? fix : sci;
    const size_t n = strlen(best);
    if (size_t(last - first) < n) return {last, errc::value_too_large};
    memcpy(first, best, n);
    return {first + n, errc()};
}
inline to_chars_result to_chars(char* first, char* last, float v) {
    return purrelShortestToChars(first, last, v);
}
inline to_chars_result to_chars(char* first, char* last, double v) {
    return purrelShortestToChars(first, last, v);
}

}  // namespace std
#endif
