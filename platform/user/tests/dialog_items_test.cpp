// Reaching controls by id: numbers in texts, check marks, bad ids.
#include "dialog_test_support.h"

namespace {

// Checks the calls that reach a control through its parent and id, using an ordinary top-level
// window as the parent, since these calls do not need a real dialog. SetUp creates an edit field
// with id 5 and radio buttons with ids 20 to 22. The tests write through one call and read through
// another, then repeat the calls with bad ids and handles. The number parsing is a parameterised
// test that runs once for each text in its table.
class DialogItemsTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        parent = TopLevel();
        edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 100, 20,
                            parent, static_cast<HMENU>(5), 1, nullptr);
        for (int id = 20; id <= 22; ++id)
            CreateWindow("BUTTON", "r", WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON, 10, 40 + id, 60, 16,
                         parent, static_cast<HMENU>(id), 1, nullptr);
    }
    HWND parent = 0;
    HWND edit = 0;
};

struct IntCase {
    const char* text;
    BOOL isSigned;
    BOOL translated;
    int value;
};

class GetDlgItemIntTest : public DialogItemsTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(GetDlgItemIntTest, ReadsOnlyWholeNumbersThatFitSixteenBits)
{
    const IntCase& c = GetParam();
    SetDlgItemText(parent, 5, c.text);
    // 2 is neither TRUE nor FALSE, so the comparison below fails if the call does not write the
    // flag.
    BOOL translated = 2;
    // The result is unsigned; the cast turns it back so that "-17" read as signed compares equal
    // to -17.
    int value = static_cast<int>(GetDlgItemInt(parent, 5, &translated, c.isSigned));
    EXPECT_EQ(translated, c.translated) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
}

// Unsigned reading accepts up to 65535 and signed reading -32768 to 32767, with one step beyond
// each upper limit refused. Spaces around the number are allowed, but a space inside it, a plus
// sign, a lone minus or a trailing letter fails, and failure gives the value 0.
INSTANTIATE_TEST_SUITE_P(Texts, GetDlgItemIntTest,
                         ::testing::Values(IntCase{"42", FALSE, TRUE, 42},
                                           IntCase{"  42  ", FALSE, TRUE, 42},
                                           IntCase{"-17", TRUE, TRUE, -17},
                                           IntCase{"-17", FALSE, FALSE, 0},
                                           IntCase{"65535", FALSE, TRUE, 65535},
                                           IntCase{"65536", FALSE, FALSE, 0},
                                           IntCase{"32767", TRUE, TRUE, 32767},
                                           IntCase{"32768", TRUE, FALSE, 0},
                                           IntCase{"-32768", TRUE, TRUE, -32768},
                                           IntCase{"12a", FALSE, FALSE, 0},
                                           IntCase{"1 2", FALSE, FALSE, 0},
                                           IntCase{"", FALSE, FALSE, 0},
                                           IntCase{"-", TRUE, FALSE, 0},
                                           IntCase{"+5", TRUE, FALSE, 0},
                                           IntCase{"1.5", FALSE, FALSE, 0}));

TEST_F(DialogItemsTest, NumbersAndTextsGoBothWays)
{
    // The last argument makes the unsigned value print as signed, so the field holds "-250", which
    // is 4 characters.
    SetDlgItemInt(parent, 5, static_cast<UINT>(-250), TRUE);
    char text[16];
    EXPECT_EQ(GetDlgItemText(parent, 5, text, sizeof text), 4);
    EXPECT_STREQ(text, "-250");
    // 40000 is above the signed limit of 32767 and only survives because both calls are told it is
    // unsigned.
    SetDlgItemInt(parent, 5, 40000, FALSE);
    BOOL ok = FALSE;
    EXPECT_EQ(GetDlgItemInt(parent, 5, &ok, FALSE), 40000u);
    EXPECT_TRUE(ok);
    EXPECT_EQ(GetDlgItem(parent, 5), edit);
    EXPECT_EQ(GetDlgCtrlID(edit), 5);
}

TEST_F(DialogItemsTest, CheckRadioButtonChecksOneOfTheRange)
{
    CheckRadioButton(parent, 20, 22, 21);
    EXPECT_EQ(IsDlgButtonChecked(parent, 20), 0u);
    EXPECT_EQ(IsDlgButtonChecked(parent, 21), 1u);
    // Checks 22 by hand while 21 is still on, so the next call has two buttons to clear and not
    // just one.
    CheckDlgButton(parent, 22, 1);
    CheckRadioButton(parent, 20, 22, 20);
    EXPECT_EQ(IsDlgButtonChecked(parent, 20), 1u);
    // The sum is 0 only if both buttons are off.
    EXPECT_EQ(IsDlgButtonChecked(parent, 21) + IsDlgButtonChecked(parent, 22), 0u);
}

TEST_F(DialogItemsTest, BadIdsAndWindowsGiveTheFailureValues)
{
    EXPECT_EQ(GetDlgItem(parent, 999), 0);
    EXPECT_EQ(GetDlgItem(0x1234, 5), 0);
    EXPECT_EQ(SendDlgItemMessage(parent, 999, WM_GETTEXTLENGTH, 0, 0), 0);
    // Starts non-empty so that the test can see the failing call clear it; ok below starts as TRUE
    // for the same reason.
    char text[8] = "x";
    EXPECT_EQ(GetDlgItemText(parent, 999, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    BOOL ok = TRUE;
    EXPECT_EQ(GetDlgItemInt(parent, 999, &ok, TRUE), 0u);
    EXPECT_FALSE(ok);
    EXPECT_EQ(IsDlgButtonChecked(parent, 999), 0u);
    EXPECT_EQ(GetNextDlgTabItem(0x1234, 0, FALSE), 0);
    EXPECT_EQ(GetNextDlgGroupItem(parent, 0, FALSE), 0);
    EXPECT_FALSE(IsDialogMessage(0x1234, nullptr));
    EXPECT_FALSE(UserIsDialog(parent));
    EndDialog(parent, 1);  // not a dialog: nothing happens
    // EndDialog hides a real dialog, so the parent still being visible shows that the call left it
    // alone.
    EXPECT_TRUE(IsWindowVisible(parent));
}

}  // namespace
