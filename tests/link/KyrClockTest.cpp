/*
 * Tests the terminal clock support in two layers. The first layer is the pure helpers that turn
 * BCD bytes into field text, build the set-clock request, wrap spinner values and name weekdays.
 * The second is the TKyrClock controller, run against a scripted answering link. The fixture's
 * passes() runs one link step and then one Refresh, so each scripted reply reaches the clock
 * before FieldText and DaySelection read it back. The default script answers the read-clock
 * command with weekday 4 and the BCD fields 26.12.10 23:59:07 and acknowledges set-clock requests;
 * tests swap that reply or disconnect the script to check blanks, edits, spins and sends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnsweringTerminal.h"
#include "RecordingDialog.h"
#include "link/KyrClock.h"
#include "link/LinkCommands.h"
#include "model/Texts.h"

namespace kyr {
namespace {

using test::AnsweringLink;
using F = TClockField;

TEST(ClockBcd, FieldTexts) {
    // Any byte with a nibble above 9 is not BCD and shows as two spaces, while 0x99 is still valid
    // and prints as 99.
    const std::vector<std::pair<std::uint8_t, const char*>> cases{
        {0x00, "00"}, {0x07, "07"}, {0x10, "10"}, {0x59, "59"},
        {0x99, "99"}, {0x9A, "  "}, {0xA0, "  "}, {0xFF, "  "}};
    for (const auto& [bcd, text] : cases) EXPECT_EQ(clockFieldText(bcd), text) << int(bcd);
}

TEST(ClockBcd, SetRequestEncodesEveryFieldAndBeepsForBadValues) {
    test::RecordingDialog dialog;
    // Arguments are the weekday, then year, month, day, hour, minute and second in decimal. Each
    // becomes one BCD byte after the command and a zero byte, so minute 59 becomes 0x59 and the
    // weekday 4 becomes 0x04.
    EXPECT_EQ(clockSetRequest(4, {26, 12, 10, 23, 59, 7}),
              (Bytes{cmd::SetClock, 0x00, 0x04, 0x26, 0x12, 0x10, 0x23, 0x59, 0x07}));
    EXPECT_EQ(dialog.beeps, 0);
    EXPECT_EQ(clockSetRequest(0, {99, 1, 1, 0, 0, 0}),
              (Bytes{cmd::SetClock, 0x00, 0x00, 0x99, 0x01, 0x01, 0x00, 0x00, 0x00}));
    // A year of 100 does not fit in two BCD digits, so it is sent as 0x00 and costs one beep.
    EXPECT_EQ(clockSetRequest(6, {100, 1, 1, 0, 0, 0}),
              (Bytes{cmd::SetClock, 0x00, 0x06, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00}));
    EXPECT_EQ(dialog.beeps, 1);
    // Weekday -1 and second 250 are both out of range: each is sent as 0 and each beeps, taking
    // the count from 1 to 3.
    EXPECT_EQ(clockSetRequest(-1, {0, 1, 1, 0, 0, 250}),
              (Bytes{cmd::SetClock, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00}));
    EXPECT_EQ(dialog.beeps, 3);
}

TEST(ClockBcd, SetRequestFromThePcTime) {
    // Fields are year, month, day, hour, minute, second and weekday. Only the last two year digits
    // are sent (2026 gives 0x26), and the weekday fills the byte after the zero.
    const TPcTime pc{2026, 12, 10, 9, 5, 3, 4};
    EXPECT_EQ(clockSetRequestFromPc(pc),
              (Bytes{cmd::SetClock, 0x00, 0x04, 0x26, 0x12, 0x10, 0x09, 0x05, 0x03}));
    // 2100 keeps only 00, and weekday 0 stays 0x00.
    EXPECT_EQ(clockSetRequestFromPc({2100, 1, 31, 23, 59, 59, 0}),
              (Bytes{cmd::SetClock, 0x00, 0x00, 0x00, 0x01, 0x31, 0x23, 0x59, 0x59}));
}

TEST(ClockSpin, WrapsAtTheEndsOfEachRange) {
    struct Case {
        TClockField field;
        int value;
        bool up;
        int expected;
    };
    // Ranges are hours 0..23, minutes and seconds 0..59, days 1..31, months 1..12 and years 0..99,
    // each wrapping at both ends. A value already outside its range (hour 77, month 0) restarts at
    // the low end when stepping up and at the high end when stepping down.
    const std::vector<Case> cases{
        {F::Hour, 23, true, 0},    {F::Hour, 0, false, 23},   {F::Hour, 12, true, 13},
        {F::Minute, 59, true, 0},  {F::Minute, 0, false, 59}, {F::Second, 59, true, 0},
        {F::Second, 0, false, 59}, {F::Day, 31, true, 1},     {F::Day, 1, false, 31},
        {F::Month, 12, true, 1},   {F::Month, 1, false, 12},  {F::Year, 99, true, 0},
        {F::Year, 0, false, 99},   {F::Hour, 77, true, 0},    {F::Hour, 77, false, 23},
        {F::Month, 0, true, 1},    {F::Month, 0, false, 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clockSpin(c.field, c.value, c.up), c.expected)
            << int(c.field) << " " << c.value << (c.up ? " up" : " down");
}

TEST(ClockTexts, DayNamesInThreeLanguages) {
    // The language is global state, so the English call last also leaves it set for later tests.
    setLanguage(LangCzech);
    EXPECT_EQ(clockDayName(2), "Út");
    EXPECT_EQ(clockDayName(4), "Čt");
    setLanguage(LangGerman);
    EXPECT_EQ(clockDayName(3), "Mi");
    setLanguage(LangEnglish);
    EXPECT_EQ(clockDayName(0), "Sun");
    EXPECT_EQ(clockDayName(6), "Sat");
    // Index 0 is Sunday and 6 Saturday; anything past 6 gives an empty name.
    EXPECT_EQ(clockDayName(7), "");
    EXPECT_EQ(clockDayName(255), "");
}

class KyrClockTest : public ::testing::Test {
protected:
    // The clock works through the link's kom object, and the default terminal reply is in place
    // before any test opens the clock.
    KyrClockTest() : clock(link.kom) { setTerminal({0, 4, 0x26, 0x12, 0x10, 0x23, 0x59, 0x07}); }

    // The second reply byte is the weekday and the last six are the BCD fields from year to
    // second, as the texts in ShowsTheTerminalClock show. The set-clock acknowledgement is armed
    // again on every call.
    void setTerminal(Bytes reply) {
        link.script->replies[cmd::ReadClock] = std::move(reply);
        link.script->acks[cmd::SetClock] = true;
    }
    // Tests wait three passes after Open before expecting a reading to show.
    void passes(int n) {
        for (int i = 0; i < n; ++i) {
            link.kom.KomStep();
            clock.Refresh();
        }
    }
    // Fields come out in enum order, which the expected vectors show to be year, month, day, hour,
    // minute, second.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (int i = 0; i < ClockFieldCount; ++i)
            out.push_back(clock.FieldText(static_cast<TClockField>(i)));
        return out;
    }

    AnsweringLink link;
    TKyrClock clock;
    test::RecordingDialog dialog;
};

// What all six fields show when there is no valid reading.
const std::vector<std::string> kBlank(6, "  ");

TEST_F(KyrClockTest, ShowsTheTerminalClock) {
    clock.Open();
    EXPECT_EQ(shown(), kBlank);
    EXPECT_EQ(clock.DaySelection(), TKyrClock::NoDay);
    passes(3);
    EXPECT_EQ(shown(), (std::vector<std::string>{"26", "12", "10", "23", "59", "07"}));
    EXPECT_EQ(clock.DaySelection(), 4);
    EXPECT_TRUE(clock.HasReading());
    // Weekday name, then day.month.year, then the time, with two spaces between the parts.
    EXPECT_EQ(formatTerminalClock(clock.Reading()), "Thu  10.12.26  23:59:07");
    // The read is asked again as its replies arrive.
    passes(10);
    // At least 5 reads in 13 passes shows that each reply queues the next read rather than one
    // read per Open.
    EXPECT_GE(link.script->count(cmd::ReadClock), 5);
}

TEST_F(KyrClockTest, NoAnswerAndBadBcdShowBlanks) {
    // Weekday 255 and the BCD bytes 0xFF and 0x9A blank only their own fields; valid fields still
    // show.
    setTerminal({0, 255, 0xFF, 0x12, 0x9A, 0x23, 0xFF, 0x00});
    clock.Open();
    passes(3);
    EXPECT_EQ(shown(), (std::vector<std::string>{"  ", "12", "  ", "23", "  ", "00"}));
    EXPECT_EQ(clock.DaySelection(), TKyrClock::NoDay);
    // Weekday 7 is past Saturday, so no day is selected either.
    setTerminal({0, 7, 0, 0, 0, 0, 0, 0});
    passes(3);
    EXPECT_EQ(clock.DaySelection(), TKyrClock::NoDay);
}

TEST_F(KyrClockTest, FailedReadBlanksTheFieldsAndKeepsAsking) {
    clock.Open();
    passes(3);
    ASSERT_EQ(clock.FieldText(F::Hour), "23");
    link.script->connected = false;
    int steps = 0;
    // The loop is capped at 1000 passes, so a clock that never drops its reading fails here
    // instead of hanging.
    while (clock.HasReading() && steps < 1000) {
        passes(1);
        ++steps;
    }
    EXPECT_FALSE(clock.HasReading());
    EXPECT_EQ(shown(), kBlank);
    EXPECT_EQ(clock.DaySelection(), TKyrClock::NoDay);
    // Reads kept going while disconnected, so the hour comes back once the script answers again.
    link.script->connected = true;
    passes(10);
    EXPECT_EQ(clock.FieldText(F::Hour), "23");
}

TEST_F(KyrClockTest, ClosedPortShowsBlanks) {
    clock.Open();
    passes(3);
    // One pass after the port closes is enough to blank every field.
    link.kom.ClosePort();
    passes(1);
    EXPECT_EQ(shown(), kBlank);
}

TEST_F(KyrClockTest, EditedFieldIsKeptUntilLeftThenSent) {
    clock.Open();
    passes(3);
    clock.FocusField(F::Minute);
    passes(2);
    EXPECT_EQ(clock.FieldText(F::Minute), "59");  // focus alone does not hold the field
    // The edit holds the minute at 30 against the incoming 59, and nothing is sent while the field
    // keeps the focus.
    clock.EditField(F::Minute, "30");
    passes(3);
    EXPECT_EQ(clock.FieldText(F::Minute), "30");
    EXPECT_EQ(clock.FieldText(F::Hour), "23");
    EXPECT_EQ(link.script->count(cmd::SetClock), 0);

    // Leaving sends the edit. Changed() is already false right after the call, and the request is
    // the last reading with only the minute replaced.
    clock.LeaveField();
    EXPECT_FALSE(clock.Changed());
    passes(3);
    EXPECT_EQ(link.script->last(cmd::SetClock),
              (Bytes{cmd::SetClock, 0x00, 0x04, 0x26, 0x12, 0x10, 0x23, 0x30, 0x07}));
    EXPECT_EQ(clock.SetStatus(), rsDone);
    EXPECT_EQ(clock.FieldText(F::Minute), "59");  // follows the terminal again
    EXPECT_EQ(dialog.beeps, 0);
}

TEST_F(KyrClockTest, LeavingWithoutChangeSendsNothing) {
    clock.Open();
    passes(3);
    // Focus and leave with no edit, then close: not a single set-clock request follows.
    clock.FocusField(F::Hour);
    clock.LeaveField();
    clock.Close();
    passes(3);
    EXPECT_EQ(link.script->count(cmd::SetClock), 0);
}

TEST_F(KyrClockTest, MovingToAnotherFieldSendsTheEditedOne) {
    clock.Open();
    passes(3);
    // Moving the focus to another field counts as leaving Day. Its text is not a number, so it
    // goes out as 0.
    clock.EditField(F::Day, "ab");
    clock.FocusField(F::Month);
    passes(3);
    EXPECT_EQ(dialog.beeps, 1);  // not a number: sent as 0
    EXPECT_EQ(link.script->last(cmd::SetClock),
              (Bytes{cmd::SetClock, 0x00, 0x04, 0x26, 0x12, 0x00, 0x23, 0x59, 0x07}));
}

TEST_F(KyrClockTest, SpinStepsTheFocusedFieldOfItsGroup) {
    setTerminal({0, 1, 0x26, 0x01, 0x10, 0x23, 0x59, 0x07});
    clock.Open();
    passes(3);
    // Hour becomes the focused time field, while Month stays the date field that last had the
    // focus.
    clock.FocusField(F::Month);
    clock.FocusField(F::Hour);
    // Spin returns the field it stepped; hour 23 stepped up wraps to 00.
    EXPECT_EQ(clock.Spin(TClockGroup::Time, true), F::Hour);
    EXPECT_EQ(clock.FieldText(F::Hour), "00");
    EXPECT_TRUE(clock.Changed());
    passes(2);
    EXPECT_EQ(clock.FieldText(F::Hour), "00");  // held while being edited
    // The date spin steps the month, the last date field that had the focus.
    EXPECT_EQ(clock.Spin(TClockGroup::Date, false), F::Month);
    EXPECT_EQ(clock.FieldText(F::Month), "12");
    passes(3);
    // Spinning in the date group left the hour, so the hour edit went out with the terminal's
    // month 01. The month edit is still held.
    EXPECT_EQ(link.script->last(cmd::SetClock),
              (Bytes{cmd::SetClock, 0x00, 0x01, 0x26, 0x01, 0x10, 0x00, 0x59, 0x07}));
    // Closing sends the held month 12, now with the terminal's hour 23 again.
    clock.Close();
    passes(3);
    EXPECT_EQ(link.script->last(cmd::SetClock),
              (Bytes{cmd::SetClock, 0x00, 0x01, 0x26, 0x12, 0x10, 0x23, 0x59, 0x07}));
}

TEST_F(KyrClockTest, SpinOnABlankFieldStartsAtTheRangeEnd) {
    // With no link every field stays blank, so a spin starts at the range end in its direction:
    // down gives second 59, up gives day 01.
    link.script->connected = false;
    clock.Open();
    clock.FocusField(F::Second);
    clock.Spin(TClockGroup::Time, false);
    EXPECT_EQ(clock.FieldText(F::Second), "59");
    clock.FocusField(F::Day);
    clock.Spin(TClockGroup::Date, true);
    EXPECT_EQ(clock.FieldText(F::Day), "01");
}

TEST_F(KyrClockTest, DayListKeepsTheChoiceWhileFocusedAndSendsIt) {
    clock.Open();
    passes(3);
    // Day 2 is kept against the terminal's 4 while the list has the focus, and leaving sends it in
    // the weekday byte.
    clock.SelectDay(2);
    passes(3);
    EXPECT_EQ(clock.DaySelection(), 2);
    clock.LeaveField();
    passes(3);
    EXPECT_EQ(link.script->last(cmd::SetClock),
              (Bytes{cmd::SetClock, 0x00, 0x02, 0x26, 0x12, 0x10, 0x23, 0x59, 0x07}));
    EXPECT_EQ(clock.DaySelection(), 4);  // the terminal's day again
}

TEST_F(KyrClockTest, PcButtonSendsThePcTime) {
    clock.Open();
    passes(3);
    // The PC time goes out at once, with no field edit: year 27, month, day and time in BCD,
    // weekday 0.
    clock.SetFromPc({2027, 2, 28, 6, 7, 8, 0});
    passes(3);
    EXPECT_EQ(link.script->last(cmd::SetClock),
              (Bytes{cmd::SetClock, 0x00, 0x00, 0x27, 0x02, 0x28, 0x06, 0x07, 0x08}));
    EXPECT_EQ(clock.SetStatus(), rsDone);
}

TEST(ClockTexts, PcClockLine) {
    const TPcTime pc{2026, 3, 9, 7, 5, 2, 1};
    setLanguage(LangGerman);
    // German pads day and month; Czech leaves them unpadded; English puts month before day. In all
    // three the hour is unpadded and the minutes and seconds take two digits.
    EXPECT_EQ(formatPcClock(pc), "09.03.2026  Mo 7:05:02");
    setLanguage(LangCzech);
    EXPECT_EQ(formatPcClock(pc), "9.3.2026  Po 7:05:02");
    setLanguage(LangEnglish);
    EXPECT_EQ(formatPcClock(pc), "3/9/2026  Mon 7:05:02");
}

}  // namespace
}  // namespace kyr
