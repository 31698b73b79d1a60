#pragma once
// File > Open, the recent files and File > New: a .syx file is recognised by
// its length, its kind's loader finds and checks the one message of that kind
// in it and hands it to the load life cycle; a large dump goes to the
// large-dump dialog instead.

#include "exchange/HeldDump.h"
#include "exchange/LoadCycle.h"
#include "exchange/OpenServices.h"
#include "model/Kinds.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace tw {

struct Folders;
struct LoaderSpec;

class FileOpener {
public:
    FileOpener(const ExchangeContext& context, LoadCycle& cycle, const Folders& folders,
               NewItemServices& editor, LargeDumpServices& largeDump, HeldDump& held);

    // File > Open and the toolbar's open button: the MIDI ports are reset first.
    void mnuOpen();
    // 0 shows the open dialog; 1..20 opens that recent file directly.
    void openSysExFile(int index);
    // File > New: the item of the patch, multi or arpeggiator screen becomes
    // the default item; on the bank screens nothing happens.
    void mnuNew();
    // What opening does once the file is read: its length says its kind, and
    // that kind's loader takes it.
    void loadFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

    // The loaders, given the file and its whole contents. Each returns true
    // when it failed (it has said why) or the user cancelled; the item or bank
    // is then unchanged. The single items run the whole load; the banks leave
    // doPostLoad to their caller.
    bool loadPatch(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    bool loadMultiset(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    bool loadArpPattern(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    bool loadBank(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    bool loadMultiBank(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    bool loadArpBank(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    bool loadMiscData(std::span<const std::uint8_t> bytes);

    // The patch bank (kindBankA or kindBankB) whose checked bank message the
    // file holds, as loadBank would find it; std::nullopt when it holds none.
    static std::optional<DataKind> bankNamedInFile(std::span<const std::uint8_t> bytes);

private:
    void openFile(int index);
    void showNotZ1(std::int64_t length);
    bool loadItem(const LoaderSpec& loader, const std::filesystem::path& file,
                  std::span<const std::uint8_t> bytes);
    bool loadBankKind(const LoaderSpec& loader, const std::filesystem::path& file,
                      std::span<const std::uint8_t> bytes);
    void newItem(int kind);

    ExchangeContext c_;
    LoadCycle& cycle_;
    const Folders& folders_;
    NewItemServices& editor_;
    LargeDumpServices& largeDump_;
    HeldDump& held_;
};

} // namespace tw
