// Units of measure: the fixed-point form, conversion through pixels, the
// unit fields of dialogs and the Set Units dialog.
#include "settings_fixture.h"

#include "unitdlg.h"

namespace {

// Both parts carry the sign of a negative value: -1.5 is {-1, -500} and -0.25 is {0, -250}.
struct Fixed {
    int whole, thousandths;
};

std::string Show(LONG fixed)
{
    return std::to_string((SHORT)HIWORD(fixed)) + "." + std::to_string((SHORT)LOWORD(fixed));
}

TEST(Units, ConversionsGoThroughPixelsWithFactorsHeldToThousandths)
{
    const struct {
        Fixed value;
        int from, to;
        LONG resolution;
        BOOL signedRange;
        Fixed result;
    } cases[] = {
        {{1, 0}, UNIT_INCHES, UNIT_PIXELS, 300, FALSE, {300, 0}},
        {{2, 540}, UNIT_CENTIMETERS, UNIT_PIXELS, 300, FALSE, {299, 999}},  // 300 / 2.54 is 118.110
        {{300, 0}, UNIT_PIXELS, UNIT_INCHES, 300, FALSE, {1, 0}},
        {{300, 0}, UNIT_PIXELS, UNIT_CENTIMETERS, 300, FALSE, {2, 540}},
        {{72, 0}, UNIT_POINTS, UNIT_PIXELS, 72, FALSE, {72, 0}},
        {{1, 0}, UNIT_PICAS, UNIT_PIXELS, 300, FALSE, {50, 0}},
        {{72, 0}, UNIT_POINTS, UNIT_INCHES, 300, FALSE, {0, 999}},  // 72 x 4.166 pixels
        {{17, 250}, UNIT_PIXELS, UNIT_PIXELS, 300, FALSE, {17, 250}},
        {{-1, -500}, UNIT_INCHES, UNIT_PIXELS, 100, TRUE, {-150, 0}},
        {{400, 0}, UNIT_INCHES, UNIT_PIXELS, 300, FALSE, {65535, 0}},
        {{400, 0}, UNIT_INCHES, UNIT_PIXELS, 300, TRUE, {32766, 0}},
    };
    // Each step cuts to thousandths, so small losses are expected. 2.540 cm x 118.110 is 299.9994
    // and becomes 299.999; 72 points x 4.166 is 299.952 pixels, and divided by 300 that becomes
    // 0.999 inches. Pixels to pixels skips both steps and keeps 17.250. 400 inches would be 120000
    // pixels, which is held to 65535 unsigned or 32766 signed.
    for (const auto& c : cases) {
        // Starts as the opposite of the expected answer, so the call itself has to set it.
        BOOL ok = FALSE;
        const LONG result = ConvertUnits(MakeFixed(c.value.whole, c.value.thousandths), c.from, c.to, c.resolution,
                                         c.signedRange, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(result, MakeFixed(c.result.whole, c.result.thousandths))
            << c.value.whole << "." << c.value.thousandths << " from " << c.from << " to " << c.to << " gave "
            << Show(result);
    }
}

TEST(Units, UnknownUnitsAndResolutionsFail)
{
    // The first two rows have a unit code missing from the table, the last two a resolution below
    // 1. With 0 the pixels per inch would be 0, and the way to inches divides by it.
    const struct {
        int from, to;
        LONG resolution;
    } cases[] = {{99, UNIT_PIXELS, 300}, {UNIT_INCHES, 105, 300}, {UNIT_PIXELS, UNIT_INCHES, 0}, {UNIT_INCHES, UNIT_POINTS, -3}};
    for (const auto& c : cases) {
        BOOL ok = TRUE;
        EXPECT_EQ(ConvertUnits(MakeFixed(1, 0), c.from, c.to, c.resolution, FALSE, &ok), 0);
        EXPECT_FALSE(ok) << c.from << " " << c.to << " " << c.resolution;
    }
    EXPECT_EQ(UnitNameId(UNIT_PICAS), 1050);
    EXPECT_EQ(UnitNameId(0), 1052);
}

TEST(FixedPoint, RealsAreCutAndFixedValuesRoundAtFiveHundred)
{
    // Digits past the thousandths are dropped toward zero, so 1.9999 gives 1.999. Values out of
    // range stop at the limit with no thousandths: 32766 either way when signed, 0 and 65535 when
    // unsigned.
    const struct {
        double real;
        BOOL signedRange;
        Fixed fixed;
    } toFixed[] = {
        {2.54, TRUE, {2, 540}},      {1.9999, TRUE, {1, 999}},  {0.0005, TRUE, {0, 0}},
        {-1.5, TRUE, {-1, -500}},    {-0.25, TRUE, {0, -250}},  {40000.0, TRUE, {32766, 0}},
        {-40000.0, TRUE, {-32766, 0}}, {-3.0, FALSE, {0, 0}},   {70000.0, FALSE, {65535, 0}},
    };
    for (const auto& c : toFixed)
        EXPECT_EQ(ToFixed(c.real, c.signedRange), MakeFixed(c.fixed.whole, c.fixed.thousandths)) << c.real;
    // Negative values do not round away from zero: -1.500 gives -1, as its thousandths are -500
    // and do not reach 500.
    const struct {
        Fixed fixed;
        int whole;
    } rounding[] = {{{2, 499}, 2}, {{2, 500}, 3}, {{2, 999}, 3}, {{0, 0}, 0}, {{19999, 500}, 20000}, {{-1, -500}, -1}};
    for (const auto& c : rounding)
        EXPECT_EQ(RoundFixed(MakeFixed(c.fixed.whole, c.fixed.thousandths)), c.whole)
            << c.fixed.whole << "." << c.fixed.thousandths;
    EXPECT_DOUBLE_EQ(FixedToReal(MakeFixed(-2, -250)), -2.25);
}

TEST(FixedPoint, UnitValuesAreWrittenWithThreeDecimals)
{
    // In -0.250 the whole part is 0, so the minus sign has to come from the thousandths. 40000
    // needs the unsigned reading, because as a signed half it would be negative.
    const struct {
        Fixed fixed;
        BOOL signedRange;
        const char* text;
    } cases[] = {
        {{2, 0}, FALSE, "2.000"},      {{-1, -500}, TRUE, "-1.500"}, {{0, -250}, TRUE, "-0.250"},
        {{3, 5}, TRUE, "3.005"},       {{40000, 0}, FALSE, "40000.000"}, {{-7, 0}, TRUE, "-7.000"},
    };
    for (const auto& c : cases) {
        char text[24];
        FormatUnitValue(text, sizeof text, MakeFixed(c.fixed.whole, c.fixed.thousandths), c.signedRange);
        EXPECT_STREQ(text, c.text);
    }
}

// Gives the field routines a plain window with an edit and a static control, since they need no
// more of a dialog than children with the right ids.
class UnitFields : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        WNDCLASS wc = {};
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = Startup.instance;
        wc.lpszClassName = "UnitFieldHost";
        // SetUp runs before each test, so the class name may already be registered; the result is
        // not checked.
        RegisterClass(&wc);
        host_ = CreateWindow("UnitFieldHost", "", WS_POPUP, 0, 0, 200, 100, 0, 0, Startup.instance, nullptr);
        // For a child window the menu argument holds the control id, by which GetDlgItemText and
        // SetDlgItemText find it.
        CreateWindow("EDIT", "", WS_CHILD, 0, 0, 100, 20, host_, (HMENU)kField, Startup.instance, nullptr);
        CreateWindow("STATIC", "", WS_CHILD, 0, 30, 100, 20, host_, (HMENU)kUnitName, Startup.instance, nullptr);
    }

    std::string Text(int control)
    {
        char text[64] = "";
        GetDlgItemText(host_, control, text, sizeof text);
        return text;
    }

    static const int kField = 100;
    // Must equal the id that ShowUnitName writes to, which is fixed in the field code.
    static const int kUnitName = 161;
    HWND host_ = 0;
};

TEST_F(UnitFields, FieldsReadPlainNumbersOnly)
{
    // "inf" and "2e3" are numbers to strtod but not to the field. A lone point reads as 0, yet
    // "-." is refused for want of a digit.
    const struct {
        const char* text;
        BOOL allowSigned;
        BOOL ok;
        Fixed value;
    } cases[] = {
        {"2.5", FALSE, TRUE, {2, 500}}, {" 4 ", FALSE, TRUE, {4, 0}},   {".", FALSE, TRUE, {0, 0}},
        {"-3", FALSE, FALSE, {0, 0}},   {"-3", TRUE, TRUE, {-3, 0}},    {"", FALSE, FALSE, {0, 0}},
        {"abc", TRUE, FALSE, {0, 0}},   {"1.2.3", TRUE, FALSE, {0, 0}}, {"-.", TRUE, FALSE, {0, 0}},
        {"inf", TRUE, FALSE, {0, 0}},   {"2e3", TRUE, FALSE, {0, 0}},   {"12a", FALSE, FALSE, {0, 0}},
    };
    for (const auto& c : cases) {
        SetDlgItemText(host_, kField, c.text);
        // 9.009 is a marker: a refused text must leave the caller's value untouched.
        LONG value = MakeFixed(9, 9);
        EXPECT_EQ(ReadUnitField(host_, kField, c.allowSigned, &value), c.ok) << "'" << c.text << "'";
        EXPECT_EQ(value, c.ok ? MakeFixed(c.value.whole, c.value.thousandths) : MakeFixed(9, 9)) << c.text;
    }
}

TEST_F(UnitFields, WritingAndTheUnitName)
{
    WriteUnitField(host_, kField, MakeFixed(-1, -500), TRUE);
    EXPECT_EQ(Text(kField), "-1.500");
    CurrentUnit = UNIT_CENTIMETERS;
    ShowUnitName(host_);
    EXPECT_EQ(Text(kUnitName), "Centimeters");
    // No row of the unit table has code 7, so the fallback name is shown.
    CurrentUnit = 7;
    ShowUnitName(host_);
    EXPECT_EQ(Text(kUnitName), "Unknown");
}

// Runs the Set Units dialog; once it is up, checks unit `choose` and
// presses `button`.
class UnitDialog : public SettingsTest {
protected:
    int Run(int choose, int button)
    {
        return RunDialogSteps([] { return DialogBox(Startup.instance, MAKEINTRESOURCE(DLG_UNITDLG), 0, UNITDLG); },
                              {[this, choose, button](HWND dialog) {
                                  // The checked button has to be read before CheckRadioButton
                                  // moves the mark, or the test would see its own choice.
                                  for (int unit = IDC_UNIT_FIRST; unit <= IDC_UNIT_LAST; ++unit) {
                                      if (IsDlgButtonChecked(dialog, unit))
                                          initiallyChecked_ = unit;
                                  }
                                  CheckRadioButton(dialog, IDC_UNIT_FIRST, IDC_UNIT_LAST, choose);
                                  // Ends the dialog, so Run returns 1 for IDOK and 0 for IDCANCEL.
                                  SendMessage(dialog, WM_COMMAND, (WPARAM)button, 0);
                              }});
    }

    // Not reset between runs; it keeps the earlier unit if a dialog comes up with no button
    // checked.
    int initiallyChecked_ = 0;
};

TEST_F(UnitDialog, OkMakesTheChosenUnitCurrentAndCancelKeepsIt)
{
    // The runs depend on their order: after Cancel the unit must still be pixels, and the third
    // dialog must open on the points chosen in the second.
    EXPECT_EQ(Run(UNIT_POINTS, IDCANCEL), 0);
    EXPECT_EQ(initiallyChecked_, UNIT_PIXELS);
    EXPECT_EQ(CurrentUnit, UNIT_PIXELS);
    EXPECT_EQ(Run(UNIT_POINTS, IDOK), 1);
    EXPECT_EQ(CurrentUnit, UNIT_POINTS);
    EXPECT_EQ(Run(UNIT_INCHES, IDOK), 1);
    EXPECT_EQ(initiallyChecked_, UNIT_POINTS);
    EXPECT_EQ(CurrentUnit, UNIT_INCHES);
}

} // namespace
