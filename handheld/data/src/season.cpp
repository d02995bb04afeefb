#include "league/season.h"

#include <QStringBuilder>
#include <cmath>
#include <limits>

#include "league/data_lines.h"
#include "league/league_dates.h"
#include "league/team_names.h"

namespace {

bool IsBlank(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r';
}

// Scans with the pattern "%hu/%hu/%hu %hu:%hu" the way the C library does:
// each number may follow blanks and one sign, the slashes and the colon must
// follow directly, the blank between date and time matches any run of blanks
// (also none). Returns how many numbers were read.
int ScanStamp(QStringView text, int (&numbers)[5]) {
    static constexpr char16_t kSeparators[] = {u'/', u'/', u' ', u':'};
    qsizetype i = 0;
    const qsizetype n = text.size();
    for (int field = 0; field < 5; ++field) {
        if (field > 0) {
            const char16_t sep = kSeparators[field - 1];
            if (sep == u' ') {
                while (i < n && IsBlank(text[i]))
                    ++i;
            } else {
                if (i >= n || text[i] != sep)
                    return field;
                ++i;
            }
        }
        while (i < n && IsBlank(text[i]))
            ++i;
        bool negative = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            negative = text[i] == u'-';
            ++i;
        }
        if (i >= n || text[i] < u'0' || text[i] > u'9')
            return field;
        long value = 0;
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            // Anything past 99999 is out of every range checked below.
            if (value <= 99999)
                value = value * 10 + (text[i].unicode() - u'0');
        }
        // A negative number read into an unsigned field wraps to a huge value.
        numbers[field] =
            (negative && value != 0) ? std::numeric_limits<int>::max() : static_cast<int>(value);
    }
    return 5;
}

// Two digits of a number 0-99 written into `out`.
char16_t* PutTwoDigits(char16_t* out, int n) {
    *out++ = static_cast<char16_t>(u'0' + n / 10);
    *out++ = static_cast<char16_t>(u'0' + n % 10);
    return out;
}

// Inside the schedule zone's summer-time window: 3 April through 30 October.
bool InDaylightWindow(int month, int day) {
    return (month == 4 && day >= 3) || (month >= 5 && month <= 9) || (month == 10 && day <= 30);
}

QString GameText(QStringView vTeam, QStringView hTeam) {
    return TeamName(TeamIndex(TeamNumber(vTeam))) % QLatin1String(" @ ") %
           TeamName(TeamIndex(TeamNumber(hTeam)));
}

} // namespace

GameStamp ParseGameStamp(QStringView date) {
    int numbers[5] = {0, 0, 0, 0, 0};
    const int read = ScanStamp(date, numbers);
    GameStamp stamp{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], false};
    stamp.valid = read == 5 && IsRealDate({stamp.year, stamp.month, stamp.day}) &&
                  stamp.hour >= 0 && stamp.hour <= 23 && stamp.minute >= 0 && stamp.minute <= 59;
    return stamp;
}

GameTimeTexts ConvertGameTime(QStringView date, const AppSettings& settings) {
    GameTimeTexts texts;
    const GameStamp stamp = ParseGameStamp(date);
    if (!stamp.valid)
        return texts;
    char16_t buffer[8];
    char16_t* end = PutTwoDigits(buffer, stamp.month);
    *end++ = u'/';
    end = PutTwoDigits(end, stamp.day);
    texts.GameDateText = QString(reinterpret_cast<const QChar*>(buffer), end - buffer);

    long long hour = static_cast<long long>(stamp.hour) + settings.OffSet;
    if (IsNoSummerTimeZone(settings.Index) && InDaylightWindow(stamp.month, stamp.day))
        --hour;
    // 24 becomes 0 and 25-47 become 1-23; hours below 0 (an early game in a zone
    // west of the schedule's) wrap the same way, to the previous evening's clock.
    hour %= 24;
    if (hour < 0)
        hour += 24;

    const int clock = hour % 12 == 0 ? 12 : static_cast<int>(hour % 12);
    end = buffer;
    if (clock >= 10)
        *end++ = u'1';
    *end++ = static_cast<char16_t>(u'0' + clock % 10);
    *end++ = u':';
    end = PutTwoDigits(end, stamp.minute);
    *end++ = hour < 12 ? u'a' : u'p';
    texts.GameTimeText = QString(reinterpret_cast<const QChar*>(buffer), end - buffer);
    return texts;
}

double GameDay(QStringView date) {
    const GameStamp stamp = ParseGameStamp(date);
    if (!stamp.valid)
        return std::numeric_limits<double>::quiet_NaN();
    return OleDateFromCivil({stamp.year, stamp.month, stamp.day});
}

long TeamNumber(QStringView field) {
    return CLong(field);
}

bool ReadSeason(const QString& path, SeasonTable& table, View& seasonView,
                const AppSettings& settings) {
    return ForEachLine(path, [&](const QString& line) {
        const std::vector<QStringView> fields = SplitFields(line, 3);
        // A blank or stray line is no game: it adds neither a view row nor a
        // record (a record of empty fields would read as team 0 playing itself).
        if (fields[0].size() < 2)
            return;
        const GameTimeTexts texts = ConvertGameTime(fields[0], settings);
        seasonView.push_back(
            {texts.GameDateText, GameText(fields[1], fields[2]), texts.GameTimeText});
        table.push_back({fields[0].toString(), fields[1].toString(), fields[2].toString()});
    });
}

bool CheckScheduleVersion(const QString& seasonPath) {
    LineFile file(seasonPath);
    if (!file.IsOpen())
        return false;
    std::string bytes;
    if (file.ReadLine(bytes) != LineFile::Status::Line)
        return false;
    const QString line = LineText(bytes);
    const qsizetype comma = line.indexOf(u',');
    // Only the date decides: a first field without a time, or with a time the
    // readers would refuse, still carries the season's year.
    int numbers[5] = {0, 0, 0, 0, 0};
    const int read = ScanStamp(QStringView(line).left(comma < 0 ? line.size() : comma), numbers);
    const CivilDate date{numbers[2], numbers[0], numbers[1]};
    return read >= 3 && IsRealDate(date) && date.year % 100 == 4;
}
