// Field validation: the character rules, the clamping and the texts shown.
#include "field_validation.h"
#include "shell_test_support.h"

namespace {

// Control identifier of the edit field; the fixture creates the field with it and the validators
// find the field by it.
const int kField = 100;
const int kCopiesName = 1118;  // "Number of Copies"

// The rules concern characters only: an empty text and a lone "." pass although neither is a
// number. A minus sign counts only in front and only when signs are allowed, and a second decimal
// point is refused.
TEST(NumericText, CharacterRules)
{
    const struct {
        const char* text;
        BOOL decimals, allowSigned, ok;
    } cases[] = {
        {"", FALSE, FALSE, TRUE},     {"150", FALSE, FALSE, TRUE},  {"12a", FALSE, FALSE, FALSE},
        {"-3", FALSE, FALSE, FALSE},  {"-3", FALSE, TRUE, TRUE},    {"3-", FALSE, TRUE, FALSE},
        {"2.5", FALSE, FALSE, FALSE}, {"2.5", TRUE, FALSE, TRUE},   {"2.5.1", TRUE, FALSE, FALSE},
        {".", TRUE, FALSE, TRUE},     {"-0.25", TRUE, TRUE, TRUE},  {" 1", FALSE, FALSE, FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumericTextOk(c.text, c.decimals, c.allowSigned), c.ok) << "'" << c.text << "'";
}

// Gives each test a hidden host window with one edit field, because the validators read their text
// from a control and not from a string.
class FieldTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        WNDCLASS wc = {};
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = Startup.instance;
        wc.lpszClassName = "FieldTestHost";
        RegisterClass(&wc);
        host_ = CreateWindow("FieldTestHost", "", WS_POPUP, 0, 0, 200, 100, 0, 0, Startup.instance, nullptr);
        CreateWindow("EDIT", "", WS_CHILD, 0, 0, 100, 20, host_, (HMENU)kField, Startup.instance, nullptr);
    }

    void Type(const char* text) { SetDlgItemText(host_, kField, text); }

    HWND host_ = 0;
};

// Two kinds of failure differ in their result. A number out of range is clamped to the nearer
// bound, so 150 in 1 to 99 gives 99; a text that is no number, or blank, gives the fallback 7. The
// message names a single value when both bounds are equal, and mentions the minus sign when the
// minimum is negative.
TEST_F(FieldTest, IntegerFieldsClampAndNameTheField)
{
    const struct {
        const char* text;
        int minimum, maximum;
        int value;
        BOOL ok;
        const char* box;  // the end of the box's text, or 0 for none
    } cases[] = {
        {"42", 1, 99, 42, TRUE, nullptr},
        {"150", 1, 99, 99, FALSE, "<Number of Copies> must be between 1 and 99."},
        {"0", 5, 5, 5, FALSE, "<Number of Copies> must be 5."},
        {"12a", 1, 99, 7, FALSE, "<Number of Copies> may only be composed of digits (0-9)"},
        {"1-2", -5, 5, 7, FALSE, "<Number of Copies> may only be composed of digits (0-9) and a minus sign."},
        {"", 1, 99, 7, FALSE, "<Number of Copies> must not be left blank."},
        {"-4", -5, 5, -4, TRUE, nullptr},
    };
    for (const auto& c : cases) {
        Type(c.text);
        // Starting from TRUE makes the failing rows prove that the validator itself clears the
        // flag.
        BOOL ok = TRUE;
        int value = 0;
        // A message box runs its own loop until it is answered, so the call has to run inside
        // AnsweringBoxes. The 7 is the fallback, and the last TRUE asks for failures to be
        // reported.
        AnsweringBoxes([&] { value = ValidateIntField(host_, kField, kCopiesName, c.minimum, c.maximum, 7, &ok, TRUE); });
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
        if (c.box) {
            ASSERT_EQ(Boxes().size(), 1u) << c.text;
            EXPECT_NE(Boxes()[0].find("QV Daubwand - Note"), std::string::npos) << Boxes()[0];
            EXPECT_NE(Boxes()[0].find(c.box), std::string::npos) << Boxes()[0];
        } else {
            EXPECT_TRUE(Boxes().empty()) << c.text;
        }
        // Every row checks only its own boxes, so those of the row before must not be left in the
        // list.
        TearDownBoxes();
    }
}

// Values and bounds are whole thousandths: "1.5" gives 1500. "2.5" would be 2500 and is clamped to
// the maximum of 2000, which the message writes as 2.000.
TEST_F(FieldTest, RealFieldsCountThousandths)
{
    Type("1.5");
    BOOL ok = TRUE;
    EXPECT_EQ(ValidateRealField(host_, kField, kCopiesName, 0, 2000, 9, &ok, TRUE), 1500);
    EXPECT_TRUE(ok);
    Type("2.5");
    LONG value = 0;
    AnsweringBoxes([&] { value = ValidateRealField(host_, kField, kCopiesName, 0, 2000, 9, &ok, TRUE); });
    EXPECT_EQ(value, 2000);
    EXPECT_FALSE(ok);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("<Number of Copies> must be between 0.000 and 2.000."), std::string::npos);
}

// With the last argument FALSE the fallback and the cleared flag stay the same and only the box is
// left out. The call runs outside AnsweringBoxes, as no box is expected to wait for an answer.
TEST_F(FieldTest, UnreportedFailuresShowNothing)
{
    Type("x");
    BOOL ok = TRUE;
    EXPECT_EQ(ValidateIntField(host_, kField, kCopiesName, 1, 99, 7, &ok, FALSE), 7);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(Boxes().empty());
}

} // namespace
