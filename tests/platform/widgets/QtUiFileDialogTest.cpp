// The Qt file dialogs of the program's Ui, on the offscreen platform.

#include "ModalDriver.h"
#include "platform/Files.h"
#include "platform/widgets/QtUi.h"

#include "TempDir.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace tw {
namespace {

using test::whenModal;

// A save dialog asks about a file that exists only where the caller does not
// ask itself: a caller that asks gives the user one question, not two.
TEST(QtUiSaveDialog, AsksAboutAFileThatExistsOnlyWhenTheCallerDoesNot) {
    test::TempDir dir;
    const std::filesystem::path existing = dir / "Twin.syx";
    ASSERT_TRUE(writeFileAtomic(existing, std::string("mine")));
    for (const bool confirm : {false, true}) {
        QtUi ui;
        FileDialogSpec spec;
        spec.title = "Extract patches - save 2 files";
        spec.filter = "SysEx files (*.syx)|*.syx";
        spec.initialDir = dir.path();
        spec.fileName = "Twin.syx";
        spec.confirmOverwrite = confirm;
        bool asked = false;
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(QString::fromStdString(existing.string()));
            // A question of the dialog's own opens inside accept(); it is
            // noted and answered No.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box) {
                    asked = true;
                    box->button(QMessageBox::No)->click();
                }
            });
            static_cast<QDialog*>(dialog)->accept(); // as the Save button does
            if (dialog->isVisible()) {
                dialog->reject();
            }
        });
        const auto chosen = ui.saveFileDialog(spec);
        EXPECT_EQ(asked, confirm) << "confirm " << confirm;
        if (confirm) {
            EXPECT_FALSE(chosen.has_value());
        } else {
            EXPECT_EQ(chosen, std::optional<std::filesystem::path>(existing));
        }
    }
}

} // namespace
} // namespace tw
