/*
 * Shows the outcome of a load report as one statement and a drop-down list of lines. The
 * constructor builds the widgets with the object name and help topic of the particular report, and
 * fill then puts a ReportView into them. Calling fill again replaces the list instead of adding to
 * it. Done accepts the dialog, while Help calls the callback and leaves it open.
 */
#include "tools/forms/ReportDialog.h"

#include "editor/forms/setColourScheme.h"
#include "platform/widgets/FormControls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tw {

ReportDialog::ReportDialog(const char* objectName, int helpContext, std::function<void(int)> help,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      help_(std::move(help)) {
    setObjectName(QString::fromLatin1(objectName));
    setModal(true);
    lblCompareStatement = new QLabel(this);
    lblCompareStatement->setObjectName(QStringLiteral("lblCompareStatement"));
    lblCompareStatement->setAlignment(Qt::AlignCenter);
    lblCompareStatement->setMinimumHeight(28);
    lblCompareStatement->setTextFormat(Qt::PlainText);
    cmbDifferences = new QComboBox(this);
    cmbDifferences->setObjectName(QStringLiteral("cmbDifferences"));
    cmbDifferences->setMinimumWidth(460);
    cmdHelp = makeButton(this, "cmdHelp", "Help");
    cmdDone = new QPushButton(QStringLiteral("Done"), this);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    cmdDone->setDefault(true);
    connect(cmdDone, &QPushButton::clicked, this, &QDialog::accept);
    // helpContext is captured by value, because the constructor's parameter no longer exists when
    // the button is clicked.
    connect(cmdHelp, &QPushButton::clicked, this, [this, helpContext] {
        if (help_) {
            help_(helpContext);
        }
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdHelp);
    buttons->addWidget(cmdDone);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCompareStatement);
    layout->addWidget(cmbDifferences);
    layout->addLayout(buttons);
    // The dialog keeps to its size hint, so it shrinks when fill hides the list and leaves no gap.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ReportDialog::fill(const ReportView& view) {
    setWindowTitle(latin1(view.caption));
    lblCompareStatement->setText(latin1(view.statement));
    setColourScheme(lblCompareStatement, view.scheme);
    cmbDifferences->clear();
    for (const std::string& line : view.lines) {
        cmbDifferences->addItem(latin1(line));
    }
    cmbDifferences->setVisible(view.showList);
    if (view.showList && cmbDifferences->count() > 0) {
        cmbDifferences->setCurrentIndex(0);
    }
}

} // namespace tw
