#pragma once
// A program of its own with patch banks named slot by slot, bank files on
// disk, and a scripted prompter for the remap wizard's questions.

#include "librarian/BankMaps.h"
#include "model/BankRecords.h"
#include "model/SysExCodec.h"
#include "platform/Files.h"

#include "TestProgram.h"

#include <deque>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace tw::test {

// Answers the wizard's questions from a script and records each one.
struct ScriptedPrompter : RemapPrompter {
    std::deque<int> answers;
    std::vector<std::string> texts;
    std::vector<int> modes;
    int showMessageBox(const std::string& text, int mode, const std::string& title) override {
        EXPECT_EQ(title, "Create Remap");
        texts.push_back(text);
        modes.push_back(mode);
        if (answers.empty()) {
            ADD_FAILURE() << "unscripted question: " << text;
            return resultCancel;
        }
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
};

// A 16-byte patch name, blanks after the text.
inline std::string name16(const std::string& text) {
    return (text + std::string(16, ' ')).substr(0, 16);
}

struct MapsFixture : ::testing::Test {
    TestProgram tp;
    Program& p = tp.program;
    ScriptedUi& ui = tp.ui;
    std::vector<std::string> screenCalls;

    MapsFixture() {
        std::filesystem::create_directories(p.folders.program);
        std::filesystem::create_directories(p.folders.music);
        p.services.onSetUpScreen = [this](int s) {
            screenCalls.push_back("screen " + std::to_string(s));
        };
    }

    std::filesystem::path programFile(const std::string& name) const {
        return p.folders.programFile(name);
    }

    // Every patch of the bank named "<prefix> <n>", then the given names.
    void nameBank(int bank, const std::string& prefix,
                  const std::map<int, std::string>& names = {}) {
        for (int n = 0; n < patchesPerBank; ++n) {
            const auto it = names.find(n);
            setName(bank, n, it != names.end() ? it->second : prefix + " " + std::to_string(n));
        }
        p.load.loadedFlags[static_cast<std::size_t>(bank)] = true;
    }

    void setName(int bank, int n, const std::string& name) {
        PatchImage image = *getBankPatch(p.buffers, bank, n);
        const std::string padded = name16(name);
        for (int i = 0; i < 16; ++i) {
            image[static_cast<std::size_t>(1 + i)] = static_cast<std::uint8_t>(padded[i]);
        }
        setBankPatch(p.buffers, p.load, bank, n, image);
    }

    // An 84270-byte bank file whose header names the bank (bit 0 of byte 6)
    // and whose patches are named "<prefix> <n>".
    std::filesystem::path bankFile(const std::string& file, int bank, const std::string& prefix) {
        std::vector<std::uint8_t> image(patchBankDataSize, 0);
        for (int n = 0; n < patchesPerBank; ++n) {
            const std::string name = name16(prefix + " " + std::to_string(n));
            for (int i = 0; i < 16; ++i) {
                image[static_cast<std::size_t>(n * patchDataSize + i)] =
                    static_cast<std::uint8_t>(name[static_cast<std::size_t>(i)]);
            }
        }
        Bytes bytes{0xF0, 0x42, 0x30,
                    0x46, 0x4C, static_cast<std::uint8_t>(bank == kindBankB ? 0x11 : 0x10),
                    0x00, 0x00};
        std::vector<std::uint8_t> midi(patchBankMidiSize);
        EXPECT_EQ(packSevenBit(image, midi), patchBankMidiSize);
        bytes.insert(bytes.end(), midi.begin(), midi.end());
        bytes.push_back(0xF7);
        EXPECT_EQ(bytes.size(), 84270u);
        const auto path = p.folders.music / file;
        EXPECT_TRUE(writeFileAtomic(path, bytes));
        return path;
    }

    static std::string readText(const std::filesystem::path& path) {
        const auto bytes = readFileBytes(path);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
    }
    static void writeText(const std::filesystem::path& path, const std::string& text) {
        ASSERT_TRUE(writeFileAtomic(path, text));
    }

    // A map file of 128 records with names "<prefix> <n>" (16 characters).
    static std::string mapText(char letter, const std::string& prefix) {
        std::string text;
        for (int n = 0; n < 128; ++n) {
            char code[8];
            std::snprintf(code, sizeof code, "%c%03d", letter, n);
            text += std::string("\"") + code + "\",\"" + name16(prefix + " " + std::to_string(n)) +
                    "\"\r\n";
        }
        return text;
    }
};

} // namespace tw::test
