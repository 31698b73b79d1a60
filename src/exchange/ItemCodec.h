#pragma once
// Packing the editor's item (DataKind 1, 4, 5) into its 8-bit image and
// decoding the image back into the current values, by kind.

namespace tw {

struct ModelTables;
struct ValueSets;
struct DataBuffers;
struct CheckLog;

// The current values of the item into its image; other kinds do nothing.
void packItem(const ModelTables& tables, const ValueSets& values, DataBuffers& buffers, int kind);
// The item's image into its current values, with range correction logged.
void decodeItem(const ModelTables& tables, const DataBuffers& buffers, ValueSets& values,
                CheckLog& log, int kind);

} // namespace tw
