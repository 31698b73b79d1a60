/*
 * Asks a question in a modal dialog whose buttons are built once and relabelled for each question.
 * The constructor makes the widgets, setUp fills in the text and picks the buttons for a mode, and
 * the answering buttons and Esc end in answer, which stores a code and closes the dialog. Help
 * calls the callback and leaves the dialog open.
 */
#include "tools/forms/MessageBox.h"
#include "platform/widgets/FormControls.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSizePolicy>
#include <QVBoxLayout>

namespace tw {

namespace {
constexpr int helpMessageBox = 220;

// Hidden buttons keep their place in the row.
void keepPlaceWhenHidden(QPushButton* button) {
    QSizePolicy policy = button->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    button->setSizePolicy(policy);
}
} // namespace

MessageBox::MessageBox(std::function<void(int)> help, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      help_(std::move(help)) {
    setObjectName(QStringLiteral("MessageBox"));
    setModal(true);

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setWordWrap(true);
    // Plain text shows characters such as < and & as they are, where Qt might otherwise take the
    // message for markup.
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setMinimumWidth(320);
    QFont font = lblMessage->font();
    font.setPointSizeF(9.75);
    lblMessage->setFont(font);
    QPalette pal = lblMessage->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 128)); // &H800000
    lblMessage->setPalette(pal);

    auto makeButton = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // With auto-default off, Enter presses the button that setUp made the default, not the one
        // that happens to have the focus.
        b->setAutoDefault(false);
        keepPlaceWhenHidden(b);
        return b;
    };
    cmdYesOrOK = makeButton("cmdYesOrOK", QString());
    cmdNoOrOK = makeButton("cmdNoOrOK", QString());
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));
    cmdHelp = makeButton("cmdHelp", QStringLiteral("Help"));

    // One button serves as Yes and as OK, so its caption at the time of the click decides the
    // code. A changed wording of "Yes" here or in setUp alone would give 1 instead of 6.
    connect(cmdYesOrOK, &QPushButton::clicked, this,
            [this] { answer(cmdYesOrOK->text() == QLatin1String("Yes") ? 6 : 1); });
    connect(cmdNoOrOK, &QPushButton::clicked, this,
            [this] { answer(cmdNoOrOK->text() == QLatin1String("No") ? 7 : 1); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { answer(2); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        if (help_) {
            help_(helpMessageBox);
        }
    });

    auto* buttons = new QGridLayout;
    buttons->addWidget(cmdYesOrOK, 0, 0);
    buttons->addWidget(cmdNoOrOK, 0, 1);
    buttons->addWidget(cmdCancel, 0, 2);
    buttons->addWidget(cmdHelp, 0, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog follows its size hint, so it grows and shrinks with the message and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void MessageBox::setUp(const std::string& theMessage, int theMode, const std::string& theTitle) {
    setWindowTitle(latin1(theTitle));
    std::string text = theMessage;
    // Line breaks of any kind start new lines.
    std::string lines;
    // CR LF counts as one break and a lone LF is copied as it is: "a", CR, LF, "b", CR, "c" gives
    // three lines.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lines += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            lines += text[i];
        }
    }
    lblMessage->setText(latin1(lines));
    // An empty caption hides the button, so one call settles both its text and its visibility.
    auto set = [](QPushButton* b, const char* caption) {
        b->setText(QString::fromLatin1(caption));
        b->setVisible(*caption != '\0');
    };
    switch (theMode) {
    case messageBoxYesNoCancel:
        set(cmdYesOrOK, "Yes");
        set(cmdNoOrOK, "No");
        set(cmdCancel, "Cancel");
        cmdYesOrOK->setDefault(true);
        break;
    case messageBoxOKCancel:
        set(cmdYesOrOK, "OK");
        set(cmdNoOrOK, "");
        set(cmdCancel, "Cancel");
        cmdYesOrOK->setDefault(true);
        break;
    default:
        set(cmdYesOrOK, "");
        set(cmdNoOrOK, "OK");
        set(cmdCancel, "");
        cmdNoOrOK->setDefault(true);
        break;
    }
    returnValue = cmdCancel->isVisible() ? 2 : 1;
}

// Closes with accept for every code, Cancel included, so the result of exec() does not tell the
// answers apart; callers read returnValue.
void MessageBox::answer(int code) {
    returnValue = code;
    accept();
}

void MessageBox::keyPressEvent(QKeyEvent* event) {
    // Esc answers Cancel where there is one, otherwise OK.
    if (event->key() == Qt::Key_Escape) {
        // Esc must not reach QDialog, which would reject the dialog without storing a code through
        // answer.
        answer(cmdCancel->isVisible() ? 2 : 1);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tw
