#include "model/Tables.h"

#include "model/ValueSets.h"

namespace tw {

ParamDef parseParamLine(std::string_view) {
    return {};
}
SectionDef parseSectionLine(std::string_view) {
    return {};
}

void buildPatchParams(ModelTables&) {}
void buildPatchSections(ModelTables&) {}
void buildPatchSubsections(ModelTables&) {}
void setPatchSubsectSects(ModelTables&) {}
void buildPatchSubsectIndex(ModelTables&) {}
void setPatchSectionRanges(ModelTables&) {}
void setPatchSubsectRanges(ModelTables&) {}
void buildMultiParams(ModelTables&) {}
void buildMultiSections(ModelTables&) {}
void buildMultiSubsections(ModelTables&) {}
void setMultiSubsectSects(ModelTables&) {}
void buildMultiSubsectIndex(ModelTables&) {}
void setMultiSectionRanges(ModelTables&) {}
void setMultiSubsectRanges(ModelTables&) {}
void buildPatternParams(ModelTables&) {}
void buildParamFlags(ModelTables&) {}

std::int16_t getSectionPos(int number) {
    return static_cast<std::int16_t>(number / 10);
}

std::int16_t getPatchSubsectFirst(const ModelTables&, const PatchValues&, int) {
    return 0;
}
std::int16_t getPatchSubsectLast(const ModelTables&, const PatchValues&, int) {
    return 0;
}
std::int16_t getPatchSubsectSect(const ModelTables&, const PatchValues&, int) {
    return 0;
}
std::int16_t getMultiSubsectFirst(const ModelTables&, const MultiValues&, int) {
    return 0;
}
std::int16_t getMultiSubsectLast(const ModelTables&, const MultiValues&, int) {
    return 0;
}
std::int16_t getMultiSubsectSect(const ModelTables&, const MultiValues&, int) {
    return 0;
}

void doInitTables(ModelTables&, ValueSets&, const std::function<void(int)>&,
                  const TableStartupHooks&) {}

} // namespace tw
