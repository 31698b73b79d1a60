#pragma once
// What opening files and File > New ask of the windows above this subsystem:
// the editor's new-item procedures and parameter frames, and the large-dump
// dialog. The Program wires them.

namespace tw {

// The editor screen's part of File > New.
class NewItemServices {
public:
    virtual ~NewItemServices() = default;
    // Finish a new item whose current values were just set to the defaults:
    // pack, label, colour, flags, screen.
    virtual void doPostNewPatch() = 0;
    virtual void doPostNewMulti() = 0;
    virtual void doPostNewArp() = 0;
    // The patch or multiset subsection shown in parameter frame 1 or 2; 0 for none.
    virtual int frameSubsect(int whichFrame) = 0;
    virtual int multiFrameSubsect(int whichFrame) = 0;
    // Shows a subsection in a parameter frame with the current values.
    virtual void fraPatchHeaders(int whichFrame, int theSect, int theSubSect) = 0;
    virtual void fraMultiHeaders(int whichFrame, int theSect, int theSubSect) = 0;
};

// The large-dump dialog.
class LargeDumpServices {
public:
    virtual ~LargeDumpServices() = default;
    // Sets the dialog up for the held dump and shows it modally.
    virtual void showLargeDump() = 0;
    // Without the dialog, in two steps: unpacks the held dump; then takes one
    // part of what was unpacked (0 bank A, 1 bank B, ... as the dialog's boxes)
    // through the load life cycle, as "Extract and Load Selected" does for that
    // part alone.
    virtual void unpackHeldDump() = 0;
    virtual void extractHeldPart(int part) = 0;
};

} // namespace tw
