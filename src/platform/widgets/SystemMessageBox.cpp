/*
 * Builds a modal message box from a specification and returns the chosen button's result code
 * through exec. Escape and the close button arrive in reject, which answers with escapeCode_: the
 * code of Cancel if the set has one, or that of a lone button. While escapeCode_ is 0, reject does
 * nothing and the user has to press an answer button. The constructor must create the answer
 * buttons before it picks the default one and before it sets the window flags, since both depend
 * on them.
 */
#include "platform/widgets/SystemMessageBox.h"

#include "platform/widgets/FormControls.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace tw {

// The order of each list is the order on screen from left to right, and also what the default
// button's index counts by.
std::vector<AnswerButton> answerButtonsOf(MsgButtons buttons) {
    const AnswerButton ok{resultOK, "cmdOK", "OK"};
    const AnswerButton cancel{resultCancel, "cmdCancel", "Cancel"};
    const AnswerButton abort{resultAbort, "cmdAbort", "&Abort"};
    const AnswerButton retry{resultRetry, "cmdRetry", "&Retry"};
    const AnswerButton ignore{resultIgnore, "cmdIgnore", "&Ignore"};
    const AnswerButton yes{resultYes, "cmdYes", "&Yes"};
    const AnswerButton no{resultNo, "cmdNo", "&No"};
    switch (buttons) {
    case MsgButtons::OK:
        return {ok};
    case MsgButtons::OKCancel:
        return {ok, cancel};
    case MsgButtons::AbortRetryIgnore:
        return {abort, retry, ignore};
    case MsgButtons::YesNoCancel:
        return {yes, no, cancel};
    case MsgButtons::YesNo:
        return {yes, no};
    case MsgButtons::RetryCancel:
        return {retry, cancel};
    }
    // Reached only by a value outside the enumeration; it ensures that there is at least one
    // button.
    return {ok};
}

namespace {
QString boxText(const std::string& text) {
    QString s = QString::fromLatin1(text.data(), qsizetype(text.size()));
    // Pairs are replaced first; the other way round, "\r\n" would turn into two line breaks.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QStyle::StandardPixmap iconPixmap(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical:
        return QStyle::SP_MessageBoxCritical;
    case MsgIcon::Question:
        return QStyle::SP_MessageBoxQuestion;
    case MsgIcon::Exclamation:
        return QStyle::SP_MessageBoxWarning;
    // None shares this branch only to complete the switch, as the constructor creates no icon for
    // it.
    case MsgIcon::Information:
    case MsgIcon::None:
        break;
    }
    return QStyle::SP_MessageBoxInformation;
}

int defaultIndex(MsgDefault which) {
    switch (which) {
    case MsgDefault::Second:
        return 1;
    case MsgDefault::Third:
        return 2;
    case MsgDefault::First:
        break;
    }
    return 0;
}
} // namespace

SystemMessageBox::SystemMessageBox(const MessageBoxSpec& spec, std::function<void(int)> help,
                                   QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("SystemMessageBox"));
    setWindowTitle(boxText(spec.title));
    setModal(true);

    auto* text = new QLabel(boxText(spec.text), this);
    text->setObjectName(QStringLiteral("lblMessage"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // As wide as the longest line, up to a limit beyond which the text wraps.
    int longest = 0;
    for (const QString& line : text->text().split(QLatin1Char('\n'))) {
        longest = std::max(longest, text->fontMetrics().horizontalAdvance(line));
    }
    // The limits are in pixels: a longest line of 100 gives a minimum of 180, one of 300 gives
    // 304, and one of 600 gives 440 and wraps.
    text->setMinimumWidth(std::clamp(longest + 4, 180, 440));
    text->setMaximumWidth(440);

    auto* top = new QHBoxLayout;
    top->setSpacing(14);
    if (spec.icon != MsgIcon::None) {
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("picIcon"));
        int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(iconPixmap(spec.icon), nullptr, this).pixmap(size));
        icon->setAlignment(Qt::AlignTop);
        top->addWidget(icon, 0, Qt::AlignTop);
    }
    top->addWidget(text, 1);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    std::vector<AnswerButton> set = answerButtonsOf(spec.buttons);
    for (const AnswerButton& b : set) {
        auto* button = makeButton(this, b.objectName, b.caption);
        // Copied because b refers into a list that is gone when the constructor returns, while the
        // click comes later.
        int code = b.code;
        connect(button, &QPushButton::clicked, this, [this, code] { done(code); });
        row->addWidget(button);
        answers_.push_back(button);
        if (b.code == resultCancel) {
            escapeCode_ = resultCancel;
        }
    }
    // A box with only OK can thus be closed by Escape, with the same result as its button.
    if (set.size() == 1) {
        escapeCode_ = set.front().code;
    }
    if (spec.helpContext != 0) {
        help_ = makeButton(this, "cmdHelp", "Help");
        int context = spec.helpContext;
        // Unlike the answers this does not call done, so the box stays open while help is shown.
        // An empty function is allowed and makes the button do nothing.
        connect(help_, &QPushButton::clicked, this, [help = std::move(help), context] {
            if (help) {
                help(context);
            }
        });
        row->addWidget(help_);
    }
    row->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    // Ties the box to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(16);
    layout->addLayout(top);
    layout->addLayout(row);

    size_t first = size_t(defaultIndex(spec.defaultButton));
    // A third default on a Yes/No box gives index 2 with only two buttons, so the first one is
    // taken.
    QPushButton* chosen = answers_[first < answers_.size() ? first : 0];
    chosen->setDefault(true);
    chosen->setFocus();

    // CustomizeWindowHint turns off the usual title bar buttons. The close button is added back
    // only when reject has a code to answer with, so a Yes/No box has none.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (escapeCode_ != 0) {
        flags |= Qt::WindowCloseButtonHint;
    }
    setWindowFlags(flags);
}

void SystemMessageBox::reject() {
    if (escapeCode_ != 0) {
        done(escapeCode_);
    }
}

} // namespace tw
