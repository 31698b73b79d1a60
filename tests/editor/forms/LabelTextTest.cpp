#include "ScreensFixture.h"

#include "platform/widgets/FitLabel.h"
#include "program/Program.h"

#include <QFontMetrics>

namespace tw {
namespace {

using test::ScreensFixture;
using LabelText = ScreensFixture;

// Every label of a name or value that is shown must show the beginning of
// its text inside its own width, however wide the font draws it.
void expectReadable(QWidget* window, const QString& prefix) {
    int seen = 0;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->objectName().startsWith(prefix) || !label->isVisible() ||
            label->text().isEmpty()) {
            continue;
        }
        ++seen;
        auto* fit = qobject_cast<FitLabel*>(label);
        ASSERT_TRUE(fit) << label->objectName().toStdString() << " cannot fit its text";
        const FittedLine line = fit->shownLine();
        EXPECT_LE(QFontMetrics(line.font).horizontalAdvance(line.text), fit->textWidth())
            << label->objectName().toStdString();
        EXPECT_EQ(line.text.left(2), label->text().left(2)) << label->objectName().toStdString();
    }
    EXPECT_GT(seen, 0) << prefix.toStdString();
}

TEST_F(LabelText, NamesAndValuesOfThePatchEditorStayReadable) {
    window->show();
    window->tlbMainButtonClick("spsg");
    window->fraPatchHeaders(1, 0, 2); // EG1, whose names are among the longest
    window->fraPatchHeaders(2, 0, 44);
    for (const char* prefix : {"lblParamName(", "lblParamDecode(", "lblSubsect(", "lblFavSubSect(",
                               "lblGroup", "lblLoaded("}) {
        expectReadable(window.get(), QString::fromLatin1(prefix));
    }
}

TEST_F(LabelText, NamesOfTheMultiAndArpeggiatorScreensStayReadable) {
    window->show();
    click(QStringLiteral("lblLoaded(4)"));
    click(QStringLiteral("lblMultiSect(3)"));
    for (const char* prefix : {"lblParamName(", "lblParamDecode(", "lblMultiSect"}) {
        expectReadable(window.get(), QString::fromLatin1(prefix));
    }
    click(QStringLiteral("lblLoaded(5)"));
    expectReadable(window.get(), QStringLiteral("lblArpParam"));
}

} // namespace
} // namespace tw
