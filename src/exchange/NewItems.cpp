#include "exchange/NewItems.h"

#include "model/DataBuffers.h"
#include "model/LoadState.h"
#include "model/Packing.h"
#include "model/ValueSets.h"
#include "startup/Startup.h"

namespace tw {

void doPostNewItem(const ExchangeContext& c, LoadCycle& cycle, int whichType, int startupStep) {
    switch (whichType) {
    case kindPatch:
        PATCHtoDATA(c.tables, c.values.patchCurrent, c.buffers.patchData);
        break;
    case kindMultiset:
        MULTItoDATA(c.tables, c.values.multiCurrent, c.buffers.multiData);
        break;
    case kindArpPattern:
        ARPtoDATA(c.tables, c.values.arpCurrent, c.buffers.arpData);
        break;
    default:
        return;
    }
    cycle.doLabelFileName(whichType);
    cycle.doLoadedStatusColour(whichType, stateClean);
    c.load.loadedFlags[whichType] = true;
    c.load.changedFlags[whichType] = false;
    c.load.savedFlags[whichType] = true;
    c.editor.showLabelHighlight(whichType);
    if (whichType == kindPatch || startupFinished(startupStep)) {
        c.editor.setUpScreen(whichType);
        c.editor.setUpSendMenu(whichType);
    }
}

} // namespace tw
