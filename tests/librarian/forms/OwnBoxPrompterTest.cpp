// The wizard's questions in the program's own box: its text, buttons and answer.

#include "librarian/forms/OwnBoxPrompter.h"

#include "../../platform/widgets/ModalDriver.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(OwnBoxPrompter, AsksInTheOwnBoxAndGivesItsAnswer) {
    OwnBoxPrompter prompter(nullptr, nullptr);
    QString title;
    QString text;
    // The action is registered first because showMessageBox returns only when the box has been
    // answered. Title and text are copied out while the box is open and compared afterwards.
    test::whenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        text = modal->findChild<QLabel*>(QStringLiteral("lblMessage"))->text();
        auto* no = modal->findChild<QPushButton*>(QStringLiteral("cmdNoOrOK"));
        EXPECT_EQ(no->text(), QStringLiteral("No"));
        no->click();
    });
    EXPECT_EQ(prompter.showMessageBox("Step 1\r\n\r\nUse existing bank map?", promptYesNoCancel,
                                      "Create Remap"),
              resultNo);
    EXPECT_EQ(title, QStringLiteral("Create Remap"));
    // Only the question is looked for, so the test does not depend on how the box renders the line
    // breaks before it.
    EXPECT_TRUE(text.contains(QStringLiteral("Use existing bank map?")));
}

} // namespace
} // namespace tw
