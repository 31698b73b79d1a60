/*
 * Completes a new item by packing its current values first and then setting its label, colour and
 * flags, much as a load would, but without decoding.
 */
#include "exchange/NewItems.h"

#include "exchange/ItemCodec.h"

#include "model/DataBuffers.h"
#include "model/LoadState.h"
#include "model/ValueSets.h"
#include "startup/Startup.h"

namespace tw {

void doPostNewItem(const ExchangeContext& c, LoadCycle& cycle, int whichType, int startupStep) {
    if (whichType != kindPatch && whichType != kindMultiset && whichType != kindArpPattern) {
        return;
    }
    packItem(c.tables, c.values, c.buffers, whichType);
    cycle.doLabelFileName(whichType);
    cycle.doLoadedStatusColour(whichType, stateClean);
    c.load.loadedFlags[whichType] = true;
    c.load.changedFlags[whichType] = false;
    c.load.savedFlags[whichType] = true;
    c.editor.showLabelHighlight(whichType);
    // During start-up only a patch gets past this test; once start-up has finished, a multiset or
    // pattern does too.
    if (whichType == kindPatch || startupFinished(startupStep)) {
        c.editor.setUpScreen(whichType);
        c.editor.setUpSendMenu(whichType);
    }
}

} // namespace tw
