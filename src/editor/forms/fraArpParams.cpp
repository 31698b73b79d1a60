/*
 * Builds a fixed layout once, in the constructor: nine parameter rows on the left, and the block
 * buttons above two list frames on the right. The widgets are children of the frames, so Qt
 * deletes them, and the public members only point to them. The lists get no entries and the
 * buttons no text here.
 */
#include "editor/forms/fraArpParams.h"

#include "platform/widgets/FormControls.h"
#include "platform/widgets/Twips.h"

#include <QComboBox>
#include <QLabel>

namespace tw {

namespace {
constexpr int rowPitch = 19;
constexpr int nameWidth = 130;
constexpr int decodeWidth = 90;
constexpr int sideLeft = 282; // the frames beside the rows

QGroupBox* captionedFrame(QWidget* parent, const char* caption, int left, int top, int width,
                          int height) {
    auto* frame = new QGroupBox(QString::fromLatin1(caption), parent);
    frame->setGeometry(left, top, width, height);
    return frame;
}

QComboBox* makeList(QWidget* frame, const char* name) {
    auto* combo = new QComboBox(frame);
    combo->setObjectName(QString::fromLatin1(name));
    // The width comes from the frame, so the frame must already have its geometry: 134 gives a
    // list of 122 pixels.
    combo->setGeometry(6, 20, frame->width() - 12, 22);
    return combo;
}
} // namespace

fraArpParams::fraArpParams(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("fraArpParams"));
    setFixedSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    for (int i = 1; i <= 9; ++i) {
        // Slot 0 stays empty so that the index equals the row number. Tops run from 16 for row 1
        // to 168 for row 9.
        rows[static_cast<std::size_t>(i)] =
            ArpParamRow::make(this, i, 6, 16 + (i - 1) * rowPitch, nameWidth, decodeWidth);
    }

    QGroupBox* blocks = captionedFrame(this, "Step Block Copy", sideLeft, 4, twipsToPixels(4080),
                                       twipsToPixels(1890));
    for (int i = 0; i < 16; ++i) {
        auto* l =
            makeLabel(blocks, indexed("lblArpStepBlockCopy", i), QString(),
                      QRect(twipsToPixels((i % 4) * 1000 + 240), twipsToPixels((i / 4) * 400 + 240),
                            twipsToPixels(600), twipsToPixels(300)));
        l->setAlignment(Qt::AlignCenter);
        lblArpStepBlockCopy[static_cast<std::size_t>(i)] = l;
    }
    // 4 + 126 + 2 puts the list frames at 132, just under the block frame.
    const int below = 4 + twipsToPixels(1890) + 2;
    QGroupBox* mode = captionedFrame(this, "Step Copy Mode", sideLeft, below, 134, 50);
    cmbStepCopyMode = makeList(mode, "cmbStepCopyMode");
    QGroupBox* order = captionedFrame(this, "Block Options", sideLeft + 138, below, 134, 50);
    cmbBlockOptions = makeList(order, "cmbBlockOptions");
}

} // namespace tw
