#pragma once
// The tables and value sets as start-up leaves them, built once for all tests
// that only read them.

#include "model/Tables.h"
#include "model/ValueSets.h"

#include <memory>

namespace tw::test {

struct BuiltModel {
    ModelTables tables;
    ValueSets values;
};

inline std::unique_ptr<BuiltModel> buildModel() {
    auto b = std::make_unique<BuiltModel>();
    doInitTables(b->tables, b->values);
    return b;
}

inline const BuiltModel& builtModel() {
    static const std::unique_ptr<BuiltModel> b = buildModel();
    return *b;
}

} // namespace tw::test
