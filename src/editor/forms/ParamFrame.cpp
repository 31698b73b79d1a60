#include "editor/forms/ParamFrame.h"

#include "editor/EditorState.h"
#include "program/Program.h"

#include <QMimeData>

namespace tw {

int subsectDragFrame(const QMimeData* data) {
    if (!data || !data->hasFormat(subsectDragMimeType)) {
        return 0;
    }
    const QByteArray bytes = data->data(subsectDragMimeType);
    return bytes == "1" ? 1 : bytes == "2" ? 2 : 0;
}

ParamFrame::ParamFrame(int whichFrame, QWidget* parent) : QGroupBox(parent), frame_(whichFrame) {
    setObjectName(QStringLiteral("fraParams(%1)").arg(whichFrame));
}

void ParamFrame::setCaptionBold(bool bold) {
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

ParamFrames::ParamFrames(Program& program, FrameScreen screen, QWidget* parent)
    : QObject(parent), program_(program), screen_(screen) {
    for (int f = 1; f <= 2; ++f) {
        frames_[static_cast<std::size_t>(f)] = new ParamFrame(f, parent);
        frames_[static_cast<std::size_t>(f)]->hide();
    }
}

ParamFrames::~ParamFrames() = default;

ParamFrame* ParamFrames::frame(int whichFrame) const {
    return whichFrame == 1 || whichFrame == 2 ? frames_[static_cast<std::size_t>(whichFrame)]
                                              : nullptr;
}

void ParamFrames::fraPatchHeaders(int, int&, int&) {}
void ParamFrames::fraMultiHeaders(int, int&, int&) {}
void ParamFrames::showSubsection(int, int&, int&) {}
void ParamFrames::fillPatchParamRows(int, int, int) {}
void ParamFrames::fillMultiParamRows(int, int, int) {}
void ParamFrames::refillFrame(int) {}
void ParamFrames::paramRowsDown(int, int) {}
void ParamFrames::paramRowsUp(int, int) {}
void ParamFrames::frameRowsColour(int) {}
void ParamFrames::setCaptionsBold(int) {}
void ParamFrames::setUpGroups(EditorState&, const Program&) {}

} // namespace tw
