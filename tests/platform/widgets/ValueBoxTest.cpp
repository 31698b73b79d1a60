#include "platform/widgets/ValueBox.h"
#include "platform/widgets/UpDown.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace tw {
namespace {

// One parameter row as a form builds it: txtParamVal(3) with updParamVal(3).
class ValueBoxTest : public ::testing::Test {
protected:
    void makeRow(int min, int max) {
        box = new QLineEdit(&form);
        box->setObjectName(QStringLiteral("txtParamVal(3)"));
        box->setMaxLength(4);
        upDown = new UpDown(&form);
        upDown->setObjectName(QStringLiteral("updParamVal(3)"));
        upDown->setGeometry(60, 0, 17, 19);
        valueBox = std::make_unique<ValueBox>(box, upDown);
        valueBox->setRange(min, max);
        valueBox->setStoreHandler([this](int v) { stored.push_back(v); });
    }

    QLineEdit* findBox() { return form.findChild<QLineEdit*>(QStringLiteral("txtParamVal(3)")); }
    UpDown* findUpDown() { return form.findChild<UpDown*>(QStringLiteral("updParamVal(3)")); }

    void type(const char* keys) {
        findBox()->selectAll();
        QTest::keyClicks(findBox(), QString::fromLatin1(keys));
    }
    void clickArrow(bool up) {
        UpDown* u = findUpDown();
        QTest::mouseClick(u, Qt::LeftButton, {}, QPoint(u->width() / 2, up ? 2 : u->height() - 3));
    }

    QWidget form;
    QLineEdit* box = nullptr;
    UpDown* upDown = nullptr;
    std::unique_ptr<ValueBox> valueBox;
    std::vector<int> stored;
};

struct TypedCase {
    int min, max;
    const char* keys;
    const char* text;        // the box's text afterwards
    std::vector<int> stored; // every value stored, keystroke by keystroke
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << '"' << c.keys << "\" in " << c.min << ".." << c.max;
}

class TypedValue : public ValueBoxTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedValue, IsReadClampedAndStoredOnEveryKeystroke) {
    const TypedCase& c = GetParam();
    makeRow(c.min, c.max);
    type(c.keys);
    EXPECT_EQ(findBox()->text(), QString::fromLatin1(c.text));
    EXPECT_EQ(stored, c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedValue,
    ::testing::Values(
        // "300" in 0..127 shows "127" after the third keystroke and stores 127.
        TypedCase{0, 127, "300", "127", {3, 30, 127}},
        // Halves go to the even neighbour; the text stays as typed.
        TypedCase{0, 127, "12.5", "12.5", {1, 12, 12, 12}},
        TypedCase{0, 127, "13.5", "13.5", {1, 13, 13, 14}},
        // No number reads as 0.
        TypedCase{-99, 99, "-", "-", {0}}, TypedCase{-99, 99, "-5", "-5", {0, -5}},
        // Below the range the minimum is written back at once.
        TypedCase{50, 100, "7", "50", {50}}, TypedCase{-63, 63, "-70", "-63", {0, -7, -63}},
        // Any size saturates before it is clamped: "9E9" is far above 127, and
        // the fourth key makes "1279", which is clamped again.
        TypedCase{0, 127, "9E99", "127", {9, 9, 127, 127}},
        // Text without a number outside the range becomes the nearest bound.
        TypedCase{1, 128, "x", "1", {1}}));

TEST_F(ValueBoxTest, TheProgramShowsAValueThroughTheUpDown) {
    makeRow(0, 127);
    valueBox->setValue(64);
    EXPECT_EQ(findBox()->text(), QStringLiteral("64"));
    EXPECT_EQ(findUpDown()->value(), 64);
    EXPECT_EQ(stored, std::vector<int>{64});
    // Setting the text directly runs the rule too.
    findBox()->setText(QStringLiteral("200"));
    EXPECT_EQ(findBox()->text(), QStringLiteral("127"));
    EXPECT_EQ(stored, (std::vector<int>{64, 127}));
}

TEST_F(ValueBoxTest, ArrowsStepByOneWithinTheRangeWithoutWrapping) {
    makeRow(0, 127);
    valueBox->setValue(126);
    clickArrow(true);
    EXPECT_EQ(findBox()->text(), QStringLiteral("127"));
    clickArrow(true);
    EXPECT_EQ(findBox()->text(), QStringLiteral("127"));
    valueBox->setValue(1);
    clickArrow(false);
    clickArrow(false);
    EXPECT_EQ(findBox()->text(), QStringLiteral("0"));
    EXPECT_EQ(stored, (std::vector<int>{126, 127, 1, 0}));
}

struct SteppedCase {
    int min, max;
    const char* keys;
    bool up;
    const char* text;
};

void PrintTo(const SteppedCase& c, std::ostream* os) {
    *os << '"' << c.keys << "\" in " << c.min << ".." << c.max << (c.up ? " up" : " down");
}

class SteppedAfterTyping : public ValueBoxTest,
                           public ::testing::WithParamInterface<SteppedCase> {};

TEST_P(SteppedAfterTyping, StepsOnFromTheTypedNumber) {
    const SteppedCase& c = GetParam();
    makeRow(c.min, c.max);
    type(c.keys);
    clickArrow(c.up);
    EXPECT_EQ(findBox()->text(), QString::fromLatin1(c.text));
    EXPECT_EQ(findUpDown()->value(), findBox()->text().toInt());
    EXPECT_EQ(stored.back(), findBox()->text().toInt());
}

INSTANTIATE_TEST_SUITE_P(Cases, SteppedAfterTyping,
                         ::testing::Values(SteppedCase{0, 127, "300", true, "127"},
                                           SteppedCase{0, 127, "300", false, "126"},
                                           SteppedCase{0, 127, "12.5", true, "13"},
                                           SteppedCase{0, 127, "13.5", false, "13"},
                                           SteppedCase{-99, 99, "-", true, "1"},
                                           SteppedCase{-99, 99, "-", false, "-1"}));

TEST_F(ValueBoxTest, TheRightButtonIsLeftToTheCallerForBigSteps) {
    makeRow(0, 127);
    valueBox->setValue(120);
    std::vector<std::pair<Qt::MouseButton, QPoint>> presses;
    QObject::connect(findUpDown(), &UpDown::mousePressed,
                     [&](Qt::MouseButton b, QPoint at) { presses.emplace_back(b, at); });
    QTest::mouseClick(findUpDown(), Qt::RightButton, {}, QPoint(8, 15));
    EXPECT_EQ(findBox()->text(), QStringLiteral("120"));
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].first, Qt::RightButton);
    EXPECT_EQ(presses[0].second, QPoint(8, 15));
}

TEST_F(ValueBoxTest, UpAndDownKeysInTheBoxStepToo) {
    makeRow(0, 127);
    valueBox->setValue(10);
    QTest::keyClick(findBox(), Qt::Key_Up);
    QTest::keyClick(findBox(), Qt::Key_Up);
    QTest::keyClick(findBox(), Qt::Key_Down);
    EXPECT_EQ(findBox()->text(), QStringLiteral("11"));
}

TEST_F(ValueBoxTest, TheStoreHandlerMaySetTheTextAgain) {
    // A row that keeps its loaded value: the handler writes it back, and the
    // rule runs once more on that text.
    makeRow(0, 127);
    valueBox->setStoreHandler([this](int v) {
        stored.push_back(v);
        if (v != 5) {
            box->setText(QStringLiteral("5"));
        }
    });
    type("9");
    EXPECT_EQ(findBox()->text(), QStringLiteral("5"));
    EXPECT_EQ(stored, (std::vector<int>{9, 5}));
}

TEST(ValueBoxWithoutUpDown, TheSameRuleHoldsTheBox) {
    QWidget form;
    auto* box = new QLineEdit(&form);
    ValueBox valueBox(box, nullptr);
    valueBox.setRange(0, 100);
    std::vector<int> stored;
    valueBox.setStoreHandler([&](int v) { stored.push_back(v); });
    struct Case {
        const char* typed;
        const char* shown;
        int stored;
    };
    const Case cases[] = {
        {"150", "100", 100}, {"-5", "0", 0}, {"abc", "abc", 0}, {"42.5", "42.5", 42}};
    for (const Case& c : cases) {
        box->selectAll();
        box->del();
        stored.clear();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.typed;
        ASSERT_FALSE(stored.empty()) << c.typed;
        EXPECT_EQ(stored.back(), c.stored) << c.typed;
    }
    valueBox.setValue(250);
    EXPECT_EQ(box->text(), QStringLiteral("100"));
    EXPECT_EQ(stored.back(), 100);
    // Up and Down are left to the line edit.
    valueBox.setValue(10);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->text(), QStringLiteral("10"));
}

// When the focus passes on before the event loop runs (hiding the row that
// holds it hands it to the next box), only the box that keeps it is selected.
TEST(ValueBoxFocus, TheWholeTextIsSelectedOnlyInTheBoxThatKeepsTheFocus) {
    QWidget form;
    auto* first = new QLineEdit(&form);
    auto* second = new QLineEdit(&form);
    second->move(0, 30);
    ValueBox one(first, nullptr);
    ValueBox two(second, nullptr);
    one.setRange(0, 127);
    two.setRange(0, 127);
    one.setValue(12);
    two.setValue(34);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    first->setFocus();
    second->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(second->hasFocus());
    EXPECT_EQ(second->selectedText(), QStringLiteral("34"));
    EXPECT_FALSE(first->hasSelectedText());
}

// A number wider than the box keeps all its characters in view: "-100"
// must not read as "100" in a box made for three digits.
TEST(ValueBoxFit, ANumberWiderThanTheBoxIsShownWholeInASmallerFont) {
    QWidget form;
    auto* edit = new QLineEdit(&form);
    edit->setGeometry(0, 0, 27, 19); // 400 twips, as the parameter rows have it
    ValueBox box(edit, nullptr);
    box.setRange(-100, 100);
    const QFont full = edit->font();
    box.setValue(5);
    EXPECT_EQ(edit->font(), full);
    box.setValue(-100);
    EXPECT_LE(QFontMetrics(edit->font()).horizontalAdvance(edit->text()), box.textWidth());
    EXPECT_LT(edit->font().pointSizeF(), full.pointSizeF());
    box.setValue(7);
    EXPECT_EQ(edit->font(), full);

    // A font the form sets is the full size from then on.
    QFont bigger = full;
    bigger.setPointSizeF(full.pointSizeF() + 1);
    box.setValue(-100);
    edit->setFont(bigger); // the box shows "-100": it is fitted at once
    EXPECT_LT(edit->font().pointSizeF(), bigger.pointSizeF());
    EXPECT_GE(edit->font().pointSizeF(), bigger.pointSizeF() * 0.75);
    box.setValue(7);
    EXPECT_EQ(edit->font(), bigger);
}

} // namespace
} // namespace tw
