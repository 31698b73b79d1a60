/*
 * Checks what a printout says and how it reaches the printer. The fixture tests choose a screen,
 * load flags and values in a test program, then either read the text straight from currentLines or
 * run printCurrent through the scripted dialog and printer. The PrintLayout tests leave the
 * program out and hold the call log of printDocument against the expected one. A scripted answer
 * has to be queued before the call that asks for it, and what the scripted ui has recorded stays
 * there until it is cleared.
 */
#include "tools/Printing.h"

#include "model/BankRecords.h"
#include "tools/PrintLayout.h"

#include "ScriptedUi.h"
#include "TestProgram.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tw {
namespace {

// Pads with blanks or cuts to exactly 16 characters. The tests copy 16 bytes from data() into a
// record, so a shorter string would be read past its end.
std::string name16(const std::string& text) {
    std::string n = text;
    n.resize(16, ' ');
    return n;
}

// The window side of a printout, as a test sets it.
struct FakeScreens : PrintedScreens {
    std::string patchCaption = "Init Prog       ";
    std::string multiCaption = "Split           ";
    std::string patternCaption = "Up Down         ";
    PrintedFrame patchFrame;
    PrintedFrame multiFrame;
    std::array<int, 14> rows{0, 19, 20, 21, 22, 25, 28, 30, 31, 32, 43, 44, 45, 46};
    std::string step = "1";

    // A kind that is neither patch nor multiset gets the pattern's caption.
    std::string loadedCaption(int kind) const override {
        return kind == kindPatch      ? patchCaption
               : kind == kindMultiset ? multiCaption
                                      : patternCaption;
    }
    PrintedFrame activeFrame(bool multi) const override { return multi ? multiFrame : patchFrame; }
    int arpRowParam(int row) const override { return rows[static_cast<std::size_t>(row)]; }
    std::string stepNumText() const override { return step; }
};

struct PrintingTest : ::testing::Test {
    test::TestProgram t;
    Program& p = t.program;
    FakeScreens screens;
    // Built from parts of t and p, so it has to stay declared after them: members are initialized
    // in the order of declaration.
    Printing printing{p.listings.sources(), p.screen, t.ui};

    // Keeps the text of the "line " entries in the ui's log and leaves out fonts, page breaks and
    // the end. An empty printed line is logged as "line " and comes back as an empty string, so
    // indexes count the blank lines at the top of a page too.
    std::vector<std::string> printedLines() const {
        std::vector<std::string> out;
        for (const std::string& e : t.ui.printed) {
            if (e.rfind("line ", 0) == 0) {
                out.push_back(e.substr(5));
            }
        }
        return out;
    }
};

TEST(PrintRowLine, NameCutOrPaddedToTwentyValueInThreeOrWider) {
    struct Case {
        const char* name;
        int value;
        const char* text;
        const char* line;
    };
    // The name fills columns 1 to 20, then come a blank, the value right-aligned in three, four
    // blanks and the decoded text. A value of four characters such as -100 is not cut but pushes
    // the text one column to the right. In the last case the cut at 20 falls before "kept" and
    // leaves five blanks.
    const Case cases[] = {
        {"Hold", 1, "ON", "Hold                   1    ON"},
        {"Random Pitch Intensity", 99, "99", "Random Pitch Intensi  99    99"},
        {"Start Level", -99, "-99", "Start Level          -99    -99"},
        {"Wide", -100, "x", "Wide                 -100    x"},
        {"Trailing blanks     kept", 0, "", "Trailing blanks        0    "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printRowLine(c.name, c.value, c.text), c.line) << c.name;
    }
    // The same line without the four blanks and the text, so it is 24 characters long for a value
    // of up to three characters. Other tests rely on that length when they compare the first 24
    // characters.
    EXPECT_EQ(printRowValueLine("Flam", 7), "Flam                   7");
}

TEST_F(PrintingTest, PatchSubsectionPrintsTitleCaptionsAndEveryRowOfTheFrame) {
    p.values.patchCurrent[30] = 5;
    p.values.patchCurrent[31] = -99;
    // The second and third numbers are the first and last parameter, both included: 30 and 31 give
    // two rows after the five heading lines.
    screens.patchFrame = {20, 30, 31, "EG1", "EG1 Start"};
    EXPECT_EQ(printing.currentLines(screens),
              (ListLines{"Init Prog       ", "", "EG1", "EG1 Start", "",
                         "Random Pitch Intensi   5    5", "Start Level          -99    -99"}));
}

TEST_F(PrintingTest, MultisetSubsectionReadsTheMultiFrameAndValues) {
    p.screen.currentScreen = screenMulti;
    p.screen.multiScreenItem = 0;
    screens.multiFrame = {1, 17, 17, "Multi Common", "Common"};
    p.values.multiCurrent[17] = 1;
    const ListLines lines = printing.currentLines(screens);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Split           ");
    EXPECT_EQ(lines[2], "Multi Common");
    const ParamDef& row = p.tables.multiParams[17];
    // Compares name and value alone, since the decoded text that follows comes from the parameter
    // tables.
    EXPECT_EQ(lines[5].substr(0, 24), printRowValueLine(row.Name, 1));
}

TEST_F(PrintingTest, ABankPrintsThirtyFiveLinesOfFourPatches) {
    p.screen.currentScreen = screenBankB;
    // Without this flag the bank counts as not loaded and is refused with "Nothing to send".
    p.load.loadedFlags[kindBankB] = true;
    for (int n = 0; n < 128; ++n) {
        PatchImage image{};
        const std::string name = name16("Patch " + std::to_string(n));
        // The name sits in bytes 1 to 16 of the record; byte 0 stays zero here.
        std::memcpy(&image[1], name.data(), 16);
        ASSERT_TRUE(setBankPatch(p.buffers, p.load, kindBankB, n, image));
    }
    const ListLines lines = printing.currentLines(screens);
    ASSERT_EQ(lines.size(), 35u);
    EXPECT_EQ(lines[0], "Bank B");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "000 Patch 0          001 Patch 1          002 Patch 2          "
                        "003 Patch 3          ");
    EXPECT_EQ(lines[34], "124 Patch 124        125 Patch 125        126 Patch 126        "
                         "127 Patch 127        ");
    // A cell is three digits, a blank, the 16-character name and a closing blank, 21 characters;
    // four of them make 84. The last cell keeps its closing blank.
    EXPECT_EQ(lines[34].size(), 84u);
}

// Relies on the state a new test program starts in, with no bank loaded, and on the default frames
// of FakeScreens, which stand for no current subsection.
TEST_F(PrintingTest, UnloadedBanksAndMissingSubsectionsRefuseBeforeAnyDialog) {
    struct Case {
        int screen;
        int multiItem;
        int arpItem;
        const char* text;
    };
    // On the multi screen, item 0 is the multiset being edited and items 1 and 2 are the banks; on
    // the arpeggiator screen item 1 is the bank. The refusal differs accordingly: a missing
    // subsection for edit data, nothing to send for a bank.
    const Case cases[] = {
        {screenPatch, 0, 0, "No current subsection to print"},
        {screenBankA, 0, 0, "Nothing to send"},
        {screenBankB, 0, 0, "Nothing to send"},
        {screenMulti, 0, 0, "No current subsection to print"},
        {screenMulti, 1, 0, "Nothing to send"},
        {screenMulti, 2, 0, "Nothing to send"},
        {screenArp, 0, 1, "Nothing to send"},
    };
    for (const Case& c : cases) {
        // Drops the boxes and events of the case before, or the count of one box would fail from
        // the second case on.
        t.ui.clear();
        p.screen.currentScreen = c.screen;
        p.screen.multiScreenItem = c.multiItem;
        p.screen.arpScreenItem = c.arpItem;
        printing.printCurrent(screens);
        const auto boxes = t.ui.boxes();
        ASSERT_EQ(boxes.size(), 1u) << c.screen;
        EXPECT_EQ(boxes[0].title, "Send to printer");
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(boxes[0].buttons, MsgButtons::OK);
        EXPECT_EQ(boxes[0].helpContext, 80);
        for (const auto& e : t.ui.events) {
            EXPECT_NE(e.kind, test::UiEvent::PrintDialog);
        }
    }
}

TEST_F(PrintingTest, MultiBankWithSilentTimbresPrintsEachNameThenAnEmptyLine) {
    p.screen.currentScreen = screenMulti;
    p.screen.multiScreenItem = 1;
    p.load.loadedFlags[kindMultiBankA] = true;
    const ListLines lines = printing.currentLines(screens);
    ASSERT_EQ(lines.size(), 3u + 16 * 2);
    EXPECT_EQ(lines[0], "Multi Bank A");
    EXPECT_EQ(lines[3].substr(0, 4), "A00 ");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[33].substr(0, 4), "A15 ");
    EXPECT_EQ(lines[34], "");
}

TEST_F(PrintingTest, MultiBankWithEveryTimbrePlayingPrints131Lines) {
    p.screen.currentScreen = screenMulti;
    p.screen.multiScreenItem = 2;
    p.load.loadedFlags[kindMultiBankB] = true;
    for (int m = 0; m < 16; ++m) {
        MultiImage record{};
        const std::string name = name16("Multi " + std::to_string(m));
        std::memcpy(&record[1], name.data(), 16);
        for (int timbre = 1; timbre <= 6; ++timbre) {
            // A timbre takes 16 bytes, the first from byte 17 on and the sixth from byte 97. Bit 7
            // selects patch bank B and the low seven bits hold the patch number: timbre 1 stores
            // 0x80 | 10 = 0x8A and prints as B010, timbre 6 stores 0xBC and prints as B060.
            record[static_cast<std::size_t>((timbre - 1) * 16 + 17)] =
                static_cast<std::uint8_t>(0x80 | (10 * timbre));
            record[static_cast<std::size_t>((timbre - 1) * 16 + 18)] = 2;
        }
        ASSERT_TRUE(setBankMulti(p.buffers, p.load, kindMultiBankB, m, record));
    }
    const ListLines lines = printing.currentLines(screens);
    ASSERT_EQ(lines.size(), 131u);
    EXPECT_EQ(lines[0], "Multi Bank B");
    EXPECT_EQ(lines[3], "B00 Multi 0         ");
    // Bank B is not loaded: the patch number alone.
    EXPECT_EQ(lines[4], "B010");
    EXPECT_EQ(lines[9], "B060");
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[11], "B01 Multi 1         ");
    EXPECT_EQ(lines[130], "");
}

TEST_F(PrintingTest, ArpeggiatorBankPrintsPresetsThenUserPatterns) {
    p.screen.currentScreen = screenArp;
    p.screen.arpScreenItem = 1;
    p.load.loadedFlags[kindArpBank] = true;
    for (int n = 0; n < 20; ++n) {
        ArpImage image{};
        const std::string name = name16("Pat" + std::to_string(n));
        std::memcpy(&image[1], name.data(), 16);
        ASSERT_TRUE(setBankPattern(p.buffers, p.load, n, image));
    }
    const ListLines lines = printing.currentLines(screens);
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines[0], "Arpeggiator Bank");
    EXPECT_EQ(lines[3], "PRESET: Pat0            ");
    EXPECT_EQ(lines[7], "PRESET: Pat4            ");
    EXPECT_EQ(lines[8], "U1-1 Pat5            ");
    EXPECT_EQ(lines[13], "U2-1 Pat10           ");
    EXPECT_EQ(lines[22], "U3-5 Pat19           ");
}

TEST_F(PrintingTest, PatternIsAskedFirstAndPrintsHeaderAndCurrentStep) {
    p.screen.currentScreen = screenArp;
    p.screen.arpScreenItem = 0;
    t.ui.answer(resultNo);
    // Answering No gives an empty list instead of an error, which leaves the caller nothing to
    // print.
    EXPECT_TRUE(printing.currentLines(screens).empty());
    const auto box = t.ui.boxes().at(0);
    EXPECT_EQ(box.title, "Send to Printer: Up Down         ");
    EXPECT_EQ(box.text, "Text printout only (pattern parameters). OK to proceed?");
    EXPECT_EQ(box.icon, MsgIcon::None);
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.helpContext, 80);

    p.values.arpCurrent[30] = 8;
    p.values.arpCurrent[43] = -12;
    screens.step = "12";
    t.ui.answer(resultYes);
    const ListLines lines = printing.currentLines(screens);
    const auto& params = p.tables.arpParams;
    // Five heading lines, nine pattern rows, an empty line, the step's heading and its four rows
    // make 20.
    ASSERT_EQ(lines.size(), 5u + 9 + 1 + 1 + 4);
    EXPECT_EQ(lines[0], "Up Down         ");
    EXPECT_EQ(lines[2], "Pattern parameters");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5].substr(0, 4), "Sort");
    EXPECT_EQ(lines[11].substr(0, 24), printRowValueLine(params[30].Name, 8));
    EXPECT_EQ(lines[14], "");
    EXPECT_EQ(lines[15], "Step 12 parameters  ");
    // The step's pitch offset and flam: name and value, nothing after it.
    EXPECT_EQ(lines[16], printRowValueLine(params[43].Name, -12));
    EXPECT_EQ(lines[17], printRowValueLine(params[44].Name, 0));
    // From the third step row on the decoded text follows the value, so the line is longer than
    // the 24 characters of name and value.
    EXPECT_GT(lines[18].size(), 24u);
}

// The calls a printout of n lines makes, with the page breaks after the
// line numbers given.
std::vector<std::string> expectedCalls(int n, std::initializer_list<int> breaksAfter) {
    std::vector<std::string> out{"font Courier 12 bold"};
    // A page opens with five empty lines as its top margin, and printed text is indented by three
    // blanks. Just the title is bold, and the regular font is set once for the rest, not again
    // after a page break.
    for (int i = 0; i < 5; ++i) {
        out.push_back("line ");
    }
    out.push_back("line    L1");
    out.push_back("font Courier 10 regular");
    for (int l = 2; l <= n; ++l) {
        out.push_back("line    L" + std::to_string(l));
        if (std::find(breaksAfter.begin(), breaksAfter.end(), l) != breaksAfter.end()) {
            out.push_back("page");
            for (int i = 0; i < 5; ++i) {
                out.push_back("line ");
            }
        }
    }
    out.push_back("end");
    return out;
}

std::vector<std::string> numberedLines(int n) {
    std::vector<std::string> out;
    for (int l = 1; l <= n; ++l) {
        out.push_back("L" + std::to_string(l));
    }
    return out;
}

TEST(PrintLayout, TitleBoldThenLinesPagedAndNoPageAfterTheLast) {
    struct Case {
        int lines;
        int perPage;
        std::initializer_list<int> breaks;
    };
    // A break comes after a full page if more lines follow: 120 lines at 60 a page break after 60
    // but not after 120, while 131 lines break after both.
    const Case cases[] = {
        {35, 60, {}},         {60, 60, {}}, {61, 60, {60}},  {120, 60, {60}},
        {131, 60, {60, 120}}, {50, 50, {}}, {100, 50, {50}}, {120, 50, {50, 100}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        std::vector<std::string> titles;
        test::RecordingPrintSink sink({}, log, titles);
        EXPECT_TRUE(printDocument(sink, numberedLines(c.lines), c.perPage));
        EXPECT_EQ(log, expectedCalls(c.lines, c.breaks)) << c.lines << " per " << c.perPage;
    }
}

TEST(PrintLayout, AFullPageBreaksEarlyAndCountsAnew) {
    std::vector<std::string> log;
    test::PrinterScript script;
    script.pageHeight = 10; // five empty lines, the title and four more
    std::vector<std::string> titles;
    test::RecordingPrintSink sink(script, log, titles);
    ASSERT_TRUE(printDocument(sink, numberedLines(12), 60));
    EXPECT_EQ(log, expectedCalls(12, {5, 10}));
}

TEST(PrintLayout, ALineTooWideGoesOnInTheNextPrintedLine) {
    std::vector<std::string> log;
    test::PrinterScript script;
    // The indent of three leaves seven characters a line, so the 16 visible letters split into 7,
    // 7 and 2.
    script.width = 10;
    std::vector<std::string> titles;
    test::RecordingPrintSink sink(script, log, titles);
    ASSERT_TRUE(printDocument(sink, {"T", "abcdefghijklmnop    ", "abcdefg   "}, 60));
    const std::vector<std::string> tail(log.end() - 5, log.end());
    // Trailing blanks do not show, so they neither wrap nor make a line of their own.
    EXPECT_EQ(tail, (std::vector<std::string>{"line    abcdefg", "line    hijklmn", "line    op",
                                              "line    abcdefg   ", "end"}));
}

TEST(PrintLayout, CopiesTheSystemCannotMakeArePrintedAgainOnANewPage) {
    std::vector<std::string> log;
    test::PrinterScript script;
    script.copies = 2;
    std::vector<std::string> titles;
    test::RecordingPrintSink sink(script, log, titles);
    ASSERT_TRUE(printDocument(sink, numberedLines(3), 60));
    std::vector<std::string> once = expectedCalls(3, {});
    // The second copy repeats the title, fonts and margin, separated by one page break, and the
    // job ends once. That is why "end" is taken off before the calls are doubled.
    once.pop_back(); // "end"
    std::vector<std::string> twice = once;
    twice.push_back("page");
    twice.insert(twice.end(), once.begin(), once.end());
    twice.push_back("end");
    EXPECT_EQ(log, twice);
}

TEST_F(PrintingTest, CancelPrintsNothingAndSaysNothing) {
    p.screen.currentScreen = screenBankA;
    p.load.loadedFlags[kindBankA] = true;
    // An empty answer stands for a cancelled printer dialog.
    t.ui.answerPrinter(std::nullopt);
    printing.printCurrent(screens);
    EXPECT_TRUE(t.ui.printed.empty());
    EXPECT_TRUE(t.ui.boxes().empty());
    EXPECT_FALSE(t.ui.busy);
}

TEST_F(PrintingTest, APrinterThatFailsIsReportedWithItsName) {
    p.screen.currentScreen = screenBankA;
    p.load.loadedFlags[kindBankA] = true;
    test::PrinterScript script;
    script.failAtCall = 9;
    script.name = "/tmp/out.pdf";
    t.ui.answerPrinter(script);
    printing.printCurrent(screens);
    const auto boxes = t.ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Send to printer");
    EXPECT_EQ(boxes[0].text, "Problem printing\r\n/tmp/out.pdf");
    EXPECT_EQ(boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(boxes[0].helpContext, 80);
    // The failure comes partway through, so the job must not be closed as if it were complete. The
    // busy state has to be taken back on this path as well.
    EXPECT_EQ(std::count(t.ui.printed.begin(), t.ui.printed.end(), "end"), 0);
    EXPECT_FALSE(t.ui.busy);
}

TEST_F(PrintingTest, TheFailureBoxShowsAPathAsItsCharacters) {
    p.screen.currentScreen = screenBankA;
    p.load.loadedFlags[kindBankA] = true;
    test::PrinterScript script;
    script.failAtCall = 9;
    // The literal is split before the "e" because a hex escape takes in as many hex digits as
    // follow, and "e" is one of them.
    script.name = "/tmp/Gr\xC3\xB6\xC3\x9F"
                  "e/out.pdf"; // "Größe", as the file system has it
    t.ui.answerPrinter(script);
    printing.printCurrent(screens);
    const auto boxes = t.ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The box shows its text as Latin-1: one byte for each of the two letters.
    EXPECT_EQ(boxes[0].text, "Problem printing\r\n/tmp/Gr\xF6\xDF"
                             "e/out.pdf");
}

TEST_F(PrintingTest, EachJobIsNamedAfterTheTitleItPrints) {
    p.screen.currentScreen = screenBankB;
    p.load.loadedFlags[kindBankB] = true;
    t.ui.answerPrinter(test::PrinterScript{});
    printing.printCurrent(screens);
    p.screen.currentScreen = screenPatch;
    screens.patchFrame = {3, 40, 42, "EG1", "EG1 Level"};
    t.ui.answerPrinter(test::PrinterScript{});
    // Both jobs are in the list, in printing order, as the ui is not cleared between them.
    printing.printCurrent(screens);
    // The patch's caption without the blanks that pad it to 16 characters.
    EXPECT_EQ(t.ui.printTitles, (std::vector<std::string>{"Bank B", "Init Prog"}));
}

TEST_F(PrintingTest, ABankGoesToThePrinterWholeAndChangesNothing) {
    p.screen.currentScreen = screenBankA;
    p.load.loadedFlags[kindBankA] = true;
    const DataBuffers before = p.buffers;
    t.ui.answerPrinter(test::PrinterScript{});
    printing.printCurrent(screens);
    const std::vector<std::string> lines = printedLines();
    // The 35 lines fit on one page, so the top margin of five appears once: the title is at index
    // 5 and the first row of patches at 5 + 3 = 8.
    ASSERT_EQ(lines.size(), 5u + 35);
    EXPECT_EQ(lines[5], "   Bank A");
    EXPECT_EQ(lines[8].substr(0, 7), "   000 ");
    EXPECT_TRUE(t.ui.boxes().empty());
    EXPECT_TRUE(before.patchBankData == p.buffers.patchBankData);
}

} // namespace
} // namespace tw
