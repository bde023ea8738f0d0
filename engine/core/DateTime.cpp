/*
 * Does calendar arithmetic on one number, the ticks since 0001-01-01, and converts it to and from
 * dates, local time and text. Dates become ticks through TicksOfDate after a validity check, and
 * the getters go back through CivilFromTicks. Zone offsets come from the C library by UTC instant;
 * OffsetOfLocal searches them backwards for a local reading. A local time that occurs twice when
 * clocks go back carries a flag for its daylight reading, so that converting it to UTC finds the
 * right instant. The parsers collect fields with a Cursor and finish in Build.
 */
#include "engine/core/DateTime.h"

#include <time.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/core/WallClock.h"

namespace engine {

namespace {

constexpr int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;
constexpr int64_t DaysTo1970 = 719'162;  // days from 0001-01-01 to 1970-01-01
constexpr int64_t UnixEpochSeconds = DaysTo1970 * 86'400;

// Rounds down where C++ division rounds toward zero: -1 over 10 gives -1, not 0. Instants before
// 1970 need this to land in the right second.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // The month term gives the days before a month counted from March: 0, 31, 61, 92 and so on.
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135,080; 584,388 + 135,080 -
    // 719,468 gives 0.
    return era * 146'097 + doe - 719'468;
}

struct Civil {
    int year;
    int month;
    int day;
};

Civil CivilFromTicks(int64_t ticks) {
    // Moves day 0 to 1 March of year 0, the start of an era. For 0001-01-01 z is 306, which comes
    // out below as mp 10, day 1, month 1, year 1.
    int64_t z = ticks / TicksPerDay - DaysTo1970 + 719'468;
    const int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const int64_t doe = z - era * 146'097;
    // Takes the leap days out of the day count, so that dividing by 365 gives the year within the
    // 400-year era.
    const int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February end the March-based year, so they get the next calendar year's number.
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2));
    return {year, month, day};
}

int64_t TicksOfDate(int year, int month, int day) {
    return (DaysFromCivil(year, month, day) + DaysTo1970) * TicksPerDay;
}

int64_t TicksOfFields(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // Throws on invalid fields; Build checks them beforehand, so parsing bad text returns false
    // instead.
    if (!DateTime::IsValid(year, month, day, hour, minute, second, millisecond)) {
        char message[128];
        std::snprintf(message, sizeof message,
                      "DateTime: invalid date-time %04d-%02d-%02d %02d:%02d:%02d.%03d", year, month, day,
                      hour, minute, second, millisecond);
        throw std::out_of_range(message);
    }
    return TicksOfDate(year, month, day) + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

// --- Process time zone, through the C library ---

struct ZoneOffset {
    int64_t seconds;
    bool dst;
};

ZoneOffset OffsetAtUtc(int64_t unixSeconds) {
    const time_t t = static_cast<time_t>(unixSeconds);
    tm fields{};
    // If the C library cannot convert the instant, local time is taken to equal UTC.
    if (!localtime_r(&t, &fields)) return {0, false};
    return {fields.tm_gmtoff, fields.tm_isdst > 0};
}

// The offset that turns a local wall-clock reading (seconds on the local "Unix" scale) into UTC.
// The real instant lies within a day of the reading, so the offsets a day before, at and a day
// after it hold every candidate; a candidate is valid when it maps back onto itself.
ZoneOffset OffsetOfLocal(int64_t localSeconds, bool preferDst, bool* ambiguous) {
    const ZoneOffset candidates[3] = {OffsetAtUtc(localSeconds - 86'400), OffsetAtUtc(localSeconds),
                                      OffsetAtUtc(localSeconds + 86'400)};
    ZoneOffset valid[3];
    int validCount = 0;
    for (const ZoneOffset& candidate : candidates) {
        // Say the offset falls from +2 h to +1 h at 01:00 UTC. The reading 02:30 maps to 00:30 UTC
        // with +2 h and 01:30 UTC with +1 h, and both hold. When it rises at 01:00 UTC instead,
        // neither does, because 02:30 was skipped.
        const ZoneOffset there = OffsetAtUtc(localSeconds - candidate.seconds);
        if (there.seconds != candidate.seconds) continue;
        // The three probes often return the same offset; counting it twice would make an ordinary
        // time look ambiguous.
        bool seen = false;
        for (int i = 0; i < validCount; ++i)
            seen = seen || valid[i].seconds == there.seconds;
        if (!seen) valid[validCount++] = there;
    }
    if (ambiguous) *ambiguous = validCount > 1;
    if (validCount == 1) return valid[0];
    if (validCount > 1) {
        for (int i = 0; i < validCount; ++i) {
            if (valid[i].dst == preferDst) return valid[i];
        }
        // Both readings have the same daylight flag, so probe order decides: the first offset was
        // in force earlier, the last one later.
        return preferDst ? valid[0] : valid[validCount - 1];
    }
    // Skipped by a spring-forward: read it with the standard offset in force around it.
    for (const ZoneOffset& candidate : candidates) {
        if (!candidate.dst) return candidate;
    }
    return candidates[0];
}

// Gives seconds on the 1970 scale in whatever zone the ticks are in; ToLocalTime passes UTC ticks.
// The lost fraction does not matter for finding an offset.
int64_t LocalSecondsOf(int64_t ticks) {
    return FloorDiv(ticks, TicksPerSecond) - UnixEpochSeconds;
}

// --- Text ---

class Cursor {
public:
    // Reads from left to right over text it does not own. A failed Take leaves the position alone,
    // but a failed Number may have passed some digits, so callers then give up on the whole form.
    explicit Cursor(std::string_view text) : _text(text) {}

    bool AtEnd() const { return _pos == _text.size(); }
    // The zero character at the end matches none of the separators the parsers ask for, so they
    // need no length checks.
    char Peek() const { return AtEnd() ? '\0' : _text[_pos]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++_pos;
        return true;
    }
    // Between minCount and maxCount decimal digits, as many as there are.
    bool Number(int minCount, int maxCount, int& value, int* count = nullptr) {
        int n = 0;
        int v = 0;
        while (n < maxCount && !AtEnd() && _text[_pos] >= '0' && _text[_pos] <= '9') {
            v = v * 10 + (_text[_pos] - '0');
            ++_pos;
            ++n;
        }
        if (n < minCount) return false;
        // A longer run of digits than the field allows is not this form.
        if (!AtEnd() && _text[_pos] >= '0' && _text[_pos] <= '9') return false;
        // The outputs are written only on success. Callers ask for seven digits at most, which an
        // int holds.
        value = v;
        if (count) *count = n;
        return true;
    }
    bool SkipSpaces() {
        const size_t start = _pos;
        while (Peek() == ' ')
            ++_pos;
        return _pos != start;
    }
    // The word must be given in capitals, since only the letters of the text are raised. A
    // mismatch consumes nothing.
    bool TakeWordIgnoringCase(std::string_view word) {
        if (_text.size() - _pos < word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i) {
            char c = _text[_pos + i];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (c != word[i]) return false;
        }
        _pos += word.size();
        return true;
    }

private:
    std::string_view _text;
    size_t _pos = 0;
};

// Seven-digit tick fraction from 1..7 digits.
bool Fraction(Cursor& cursor, int64_t& ticks) {
    int digits = 0;
    int value = 0;
    if (!cursor.Number(1, 7, value, &digits)) return false;
    ticks = value;
    // Pads on the right to seven digits: ".25" reads as 25 with two digits and becomes 2,500,000
    // ticks.
    for (int i = digits; i < 7; ++i)
        ticks *= 10;
    return true;
}

enum class Suffix { None, Utc, Offset };

// No suffix at all also returns true, as Suffix::None; false means a malformed offset. Text left
// over is for the caller to reject.
bool ParseSuffix(Cursor& cursor, Suffix& suffix, int& offsetMinutes) {
    suffix = Suffix::None;
    offsetMinutes = 0;
    if (cursor.Take('Z')) {
        suffix = Suffix::Utc;
        return true;
    }
    const char sign = cursor.Peek();
    if (sign != '+' && sign != '-') return true;
    cursor.Take(sign);
    int hours = 0;
    int minutes = 0;
    if (!cursor.Number(2, 2, hours) || !cursor.Take(':') || !cursor.Number(2, 2, minutes)) return false;
    if (hours > 14 || minutes > 59) return false;
    suffix = Suffix::Offset;
    // The sign covers hours and minutes together: "-05:30" gives -330.
    offsetMinutes = (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
    return true;
}

bool Build(int year, int month, int day, int hour, int minute, int second, int64_t fraction, Suffix suffix,
           int offsetMinutes, DateTime& out) {
    // Must come before TicksOfFields, which throws on bad fields.
    if (!DateTime::IsValid(year, month, day, hour, minute, second)) return false;
    const int64_t ticks = TicksOfFields(year, month, day, hour, minute, second, 0) + fraction;
    switch (suffix) {
        case Suffix::None:
            out = DateTime(ticks, DateTimeKind::Unspecified);
            return true;
        case Suffix::Utc:
            out = DateTime(ticks, DateTimeKind::Utc);
            return true;
        case Suffix::Offset: {
            // Offsets count eastward, so they are subtracted: 12:00+02:00 is 10:00 UTC. The result
            // is then given in this process's zone, and the offset from the text is not kept.
            const int64_t utc = ticks - offsetMinutes * TimeSpan::TicksPerMinute;
            // Near the ends of the range the subtraction can leave it. Such text is refused here,
            // because the constructor would quietly clamp it.
            if (utc < 0 || utc > DateTime::MaxTicks) return false;
            out = DateTime(utc, DateTimeKind::Utc).ToLocalTime();
            return true;
        }
    }
    return false;
}

// The lenient forms: a date in one of three orders, an optional time, an optional suffix.
bool ParseLenient(std::string_view text, DateTime& out) {
    Cursor cursor(text);
    int year = 0;
    int month = 0;
    int day = 0;
    int first = 0;
    int firstDigits = 0;
    if (!cursor.Number(1, 4, first, &firstDigits)) return false;
    if (firstDigits == 4 && cursor.Take('-')) {
        year = first;
        if (!cursor.Number(1, 2, month) || !cursor.Take('-') || !cursor.Number(1, 2, day)) return false;
    } else if (firstDigits <= 2 && (cursor.Peek() == '/' || cursor.Peek() == '.')) {
        const char separator = cursor.Peek();
        cursor.Take(separator);
        int second = 0;
        if (!cursor.Number(1, 2, second) || !cursor.Take(separator) || !cursor.Number(4, 4, year))
            return false;
        // The separator sets the order: 3/4/2024 is 4 March, while 3.4.2024 is 3 April.
        month = separator == '/' ? first : second;
        day = separator == '/' ? second : first;
    } else {
        return false;
    }

    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t fraction = 0;
    const bool spaced = cursor.SkipSpaces();
    // Once spaces follow the date, a time is required, so "2024-01-02 Z" fails while "2024-01-02Z"
    // passes.
    if (spaced || cursor.Take('T')) {
        if (!cursor.Number(1, 2, hour) || !cursor.Take(':') || !cursor.Number(2, 2, minute)) return false;
        if (cursor.Take(':')) {
            if (!cursor.Number(2, 2, second)) return false;
            if (cursor.Take('.') && !Fraction(cursor, fraction)) return false;
        }
        cursor.SkipSpaces();
        const bool am = cursor.TakeWordIgnoringCase("AM");
        const bool pm = !am && cursor.TakeWordIgnoringCase("PM");
        if (am || pm) {
            if (hour < 1 || hour > 12) return false;
            // The remainder handles twelve o'clock: 12 AM becomes 0, 12 PM stays 12, and 3 PM
            // becomes 15.
            hour = hour % 12 + (pm ? 12 : 0);
        }
    }
    Suffix suffix = Suffix::None;
    int offsetMinutes = 0;
    if (!ParseSuffix(cursor, suffix, offsetMinutes)) return false;
    cursor.SkipSpaces();
    if (!cursor.AtEnd()) return false;
    return Build(year, month, day, hour, minute, second, fraction, suffix, offsetMinutes, out);
}

// Removes spaces and tabs only; a line break at the end stays and makes parsing fail.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

// Ticks out of range are clamped, not refused. AddTicks and the date getters rely on the range 0
// to MaxTicks.
DateTime::DateTime(int64_t ticks, DateTimeKind kind)
    : _ticks(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks)), _kind(kind) {}

// The flag has a meaning for local times only and is dropped for other kinds.
DateTime::DateTime(int64_t ticks, DateTimeKind kind, bool ambiguousDst) : DateTime(ticks, kind) {
    _ambiguousDst = ambiguousDst && kind == DateTimeKind::Local;
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(TicksOfFields(year, month, day, 0, 0, 0, 0), kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(TicksOfFields(year, month, day, hour, minute, second, 0), kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(TicksOfFields(year, month, day, hour, minute, second, millisecond), kind) {}

DateTime DateTime::UtcNow() {
    return WallClock::UtcNow();
}
DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}
DateTime DateTime::Today() {
    return Now().Date();
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A bad month has no days, which also keeps the table index in range.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Second 60 and hour 24 are refused, so leap seconds cannot be represented.
bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

// Relabels the same clock reading without shifting it, and does not carry over the daylight flag.
DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) {
    return DateTime(value._ticks, kind);
}

DateTime DateTime::Date() const {
    return DateTime(_ticks - _ticks % TicksPerDay, _kind, _ambiguousDst);
}

int DateTime::Year() const {
    return CivilFromTicks(_ticks).year;
}
int DateTime::Month() const {
    return CivilFromTicks(_ticks).month;
}
int DateTime::Day() const {
    return CivilFromTicks(_ticks).day;
}

engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((_ticks / TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    const Civil civil = CivilFromTicks(_ticks);
    return static_cast<int>((_ticks - TicksOfDate(civil.year, 1, 1)) / TicksPerDay) + 1;
}

int DateTime::IsoWeekOfYear() const {
    // Weekday of 31 December of year y, Monday 1 .. Sunday 7 style arithmetic on the Gregorian cycle.
    const auto p = [](int y) { return (y + y / 4 - y / 100 + y / 400) % 7; };
    const auto weeksInYear = [&](int y) { return p(y) == 4 || p(y - 1) == 3 ? 53 : 52; };
    const int weekday = (static_cast<int>(DayOfWeek()) + 6) % 7 + 1;  // Monday 1 .. Sunday 7
    const int year = Year();
    // An ISO week belongs to the year that holds its Thursday. Friday 1 January 2021 gives (1 - 5
    // + 10) / 7 = 0, so it falls in week 53 of 2020. Monday 30 December 2024 gives (365 - 1 + 10)
    // / 7 = 53, but 2024 has 52 weeks, so it is week 1.
    const int week = (DayOfYear() - weekday + 10) / 7;
    if (week < 1) return weeksInYear(year - 1);
    if (week > weeksInYear(year)) return 1;
    return week;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Comparing with the room left avoids overflow in the test itself. Results past either end
    // stop at that end and keep their kind and flag.
    if (ticks > MaxTicks - _ticks) return DateTime(MaxTicks, _kind, _ambiguousDst);
    if (ticks < -_ticks) return DateTime(0, _kind, _ambiguousDst);
    return DateTime(_ticks + ticks, _kind, _ambiguousDst);
}

namespace {

int64_t UnitsToTicks(double value, int64_t ticksPerUnit) {
    // NaN adds nothing; converting it to an integer would be undefined.
    if (std::isnan(value)) return 0;
    // Whole units exactly, then the fraction truncated to ticks, so large values keep tick precision.
    const double whole = std::trunc(value);
    if (std::fabs(whole) > static_cast<double>(DateTime::MaxTicks / ticksPerUnit + 1)) {
        // One tick beyond the full range is enough for AddTicks to stop at the end, and infinities
        // come this way too. The product below would overflow for such values.
        return value > 0 ? DateTime::MaxTicks + 1 : -DateTime::MaxTicks - 1;
    }
    return static_cast<int64_t>(whole) * ticksPerUnit +
           static_cast<int64_t>(std::trunc((value - whole) * static_cast<double>(ticksPerUnit)));
}

}  // namespace

// This and the other Add methods move the clock reading, not elapsed time: a day added to a local
// 09:00 gives 09:00 even across a clock change. Convert to UTC first to add elapsed time.
DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return AddTicks(UnitsToTicks(milliseconds, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(UnitsToTicks(seconds, TicksPerSecond));
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddTicks(UnitsToTicks(minutes, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddHours(double hours) const {
    return AddTicks(UnitsToTicks(hours, TimeSpan::TicksPerHour));
}
DateTime DateTime::AddDays(double days) const {
    return AddTicks(UnitsToTicks(days, TicksPerDay));
}

int64_t DateTime::LocalOffsetSeconds() const {
    // The flag picks the daylight reading of a repeated hour; without it the standard one is
    // preferred.
    return OffsetOfLocal(LocalSecondsOf(_ticks), _ambiguousDst, nullptr).seconds;
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    // An Unspecified value is read as local time here.
    return DateTime(_ticks - LocalOffsetSeconds() * TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    // An Unspecified value is read as UTC here, the opposite of ToUniversalTime, so its kind
    // should be settled before converting.
    const int64_t utcSeconds = LocalSecondsOf(_ticks);
    const ZoneOffset offset = OffsetAtUtc(utcSeconds);
    bool ambiguous = false;
    // The offset is already known from the UTC instant; this call only finds out whether the
    // reading occurs twice. The daylight one gets the flag, so 00:30 and 01:30 UTC, both shown as
    // 02:30, convert back to different instants.
    OffsetOfLocal(utcSeconds + offset.seconds, offset.dst, &ambiguous);
    return DateTime(_ticks + offset.seconds * TicksPerSecond, DateTimeKind::Local, ambiguous && offset.dst);
}

TimeSpan DateTime::GetUtcOffset() const {
    if (_kind == DateTimeKind::Utc) return TimeSpan();
    return TimeSpan(LocalOffsetSeconds() * TicksPerSecond);
}

int64_t DateTime::ToUnixTimeSeconds() const {
    // Rounds down, so half a second before 1970 gives -1.
    return FloorDiv(ToUniversalTime()._ticks - UnixEpochTicks, TicksPerSecond);
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
    constexpr int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TicksPerSecond;
    constexpr int64_t minSeconds = -UnixEpochTicks / TicksPerSecond;
    // The limits are tested before multiplying, which could overflow for large counts.
    if (seconds > maxSeconds) return DateTime(MaxTicks, DateTimeKind::Utc);
    if (seconds < minSeconds) return DateTime(0, DateTimeKind::Utc);
    return DateTime(UnixEpochTicks + seconds * TicksPerSecond, DateTimeKind::Utc);
}

std::string DateTime::ToIsoString() const {
    const Civil civil = CivilFromTicks(_ticks);
    char text[48];
    int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", civil.year, civil.month,
                               civil.day, Hour(), Minute(), Second());
    int64_t fraction = _ticks % TicksPerSecond;
    if (fraction != 0) {
        // Trailing zeros go and the width keeps leading ones: 2,500,000 prints as ".25" and
        // 500,000 as ".05".
        int digits = 7;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        length += std::snprintf(text + length, sizeof text - length, ".%0*lld", digits,
                                static_cast<long long>(fraction));
    }
    std::string result(text, length);
    // An Unspecified value gets no suffix, so TryParseIso reads it back with the same kind.
    if (_kind == DateTimeKind::Utc) {
        result += 'Z';
    } else if (_kind == DateTimeKind::Local) {
        // Zone offsets stay within a day, so the int holds them.
        const int offsetMinutes = static_cast<int>(LocalOffsetSeconds() / 60);
        // The sign is printed apart from the size, so -330 minutes becomes "-05:30".
        const int magnitude = (offsetMinutes < 0 ? -offsetMinutes : offsetMinutes) % (24 * 60);
        char offset[16];
        std::snprintf(offset, sizeof offset, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+', magnitude / 60,
                      magnitude % 60);
        result += offset;
    }
    return result;
}

std::string DateTime::ToDateString() const {
    const Civil civil = CivilFromTicks(_ticks);
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d", civil.year, civil.month, civil.day);
    return std::string(text, length);
}

// Takes fixed digit counts and no spaces around them. On failure `out` is left as it was, since
// Build writes it last.
bool DateTime::TryParseIso(std::string_view text, DateTime& out) {
    Cursor cursor(text);
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t fraction = 0;
    if (!cursor.Number(4, 4, year) || !cursor.Take('-') || !cursor.Number(2, 2, month) || !cursor.Take('-') ||
        !cursor.Number(2, 2, day) || !cursor.Take('T') || !cursor.Number(2, 2, hour) || !cursor.Take(':') ||
        !cursor.Number(2, 2, minute) || !cursor.Take(':') || !cursor.Number(2, 2, second)) {
        return false;
    }
    if (cursor.Take('.') && !Fraction(cursor, fraction)) return false;
    Suffix suffix = Suffix::None;
    int offsetMinutes = 0;
    if (!ParseSuffix(cursor, suffix, offsetMinutes) || !cursor.AtEnd()) return false;
    return Build(year, month, day, hour, minute, second, fraction, suffix, offsetMinutes, out);
}

// Gives midnight of an Unspecified kind; a time or suffix after the date makes it fail.
bool DateTime::TryParseExactDate(std::string_view text, DateTime& out) {
    Cursor cursor(text);
    int year = 0;
    int month = 0;
    int day = 0;
    if (!cursor.Number(4, 4, year) || !cursor.Take('-') || !cursor.Number(2, 2, month) || !cursor.Take('-') ||
        !cursor.Number(2, 2, day) || !cursor.AtEnd()) {
        return false;
    }
    return Build(year, month, day, 0, 0, 0, 0, Suffix::None, 0, out);
}

bool DateTime::TryParse(std::string_view text, DateTime& out) {
    text = Trim(text);
    // Each form starts its own cursor at the beginning, so a failed strict attempt does not
    // disturb the lenient one.
    return TryParseIso(text, out) || ParseLenient(text, out);
}

}  // namespace engine
