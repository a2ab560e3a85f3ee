#pragma once

// Project texts made from a seed: every terminal type, both character sets, fields of every
// kind with varied settings, screens with every flag bit, EXD tables and communication rows.
// The same seed gives the same text on every machine (the raw Mersenne Twister output is
// fixed by the standard; its distributions are not, so none is used).

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/TermTypes.h"

namespace kyr::test {

struct GeneratedProjectShape {
    int type = 0;
    unsigned seed = 1;
    int screens = 128;
    int highestNumber = 999;   // 199 for a terminal below format 218
    bool cyrillic = true;      // some screens in the Cyrillic character set
    int fieldsPerScreen = 5;   // at most; screen 0 of every five gets none
    int protocol = -1;         // the controller protocol; -1 for one each family knows
};

class ProjectTextGenerator {
public:
    explicit ProjectTextGenerator(const GeneratedProjectShape& shape)
        : shape_(shape), info_(*termTypeInfo(shape.type)), random_(shape.seed) {}

    std::string text() {
        std::string out = "[Descr]\r\nGenerated project\r\n\r\n[Info]\r\n";
        out += std::string(info_.keywordWritten) + "\r\n VER 260\r\n\r\n";
        out += "[Setup]\r\n" + setupLine() + "\r\n\r\n";
        out += tables();
        if (hasExd()) out += exdTables();
        const std::vector<int> numbers = screenNumbers();
        for (std::size_t i = 0; i < numbers.size(); ++i) out += screen(numbers[i], static_cast<int>(i));
        return out;
    }

    // The screen flag values the generator gives in turn: every bit but the upper bit of the
    // character-set pair, whose values 2 and 3 name no character set.
    static std::uint8_t flagsOf(int index, bool cyrillic) {
        auto flags = static_cast<std::uint8_t>((index * 37) & 0xF7);
        if (!cyrillic) flags &= 0xF3;
        return flags;
    }

private:
    unsigned next(unsigned bound) { return static_cast<unsigned>(random_() % bound); }
    bool isLum() const { return isLumType(shape_.type); }
    bool hasExd() const { return !isLum() && shape_.type != 2; }

    std::string setupLine() {
        // A controller protocol on every type, so that the communication table, the EXD
        // tables and the protocol check of the LUM download all take part.
        const int protocol = shape_.protocol >= 0 ? shape_.protocol : isLum() ? 41 : shape_.type == 3 ? 24 : 29;
        const std::string p = std::to_string(protocol);
        if (isLum()) return " 2 5 1 1 " + p + " 0 -1 1 0 0";
        if (shape_.type == 3) return " 1 4 3 5 " + p + " 2 -1 5 0 0";
        return " 2 6 3 1 " + p + " 2 1 1 0 1";
    }

    std::string tables() {
        static const char* const Names[] = {"BEEP", "SCRN", "KBD", "DATTIM", "I/O", "INP", "OUT", "CAN"};
        std::string out = "[Tables]\r\n";
        for (int row = 0; row <= info_.lastCommRow; ++row) {
            out += " " + std::string(Names[row]) + " ";
            if (next(4) == 0)
                out += "-1 20 0";
            else
                out += std::to_string(next(128)) + " " + std::to_string(next(8)) + " " +
                       std::to_string(next(65536));
            out += "\r\n";
        }
        return out + "\r\n";
    }

    std::string exdTables() {
        std::string out;
        std::set<int> numbers;
        while (numbers.size() < 6) numbers.insert(static_cast<int>(next(21)));
        for (int n : numbers) {
            out += "[EXD" + std::to_string(n) + "] table " + std::to_string(n) + "\r\n";
            const int rows = 1 + static_cast<int>(next(16));
            // Every table uses a row: a table of empty rows is the record that removes the
            // table of its number from a terminal, so it cannot come back.
            for (int r = 0; r < rows; ++r) {
                if (r > 0 && next(5) == 0)
                    out += " -1 0 0\r\n";
                else
                    out += " " + std::to_string(next(100)) + " " + std::to_string(next(22)) + " " +
                           std::to_string(next(65536)) + "\r\n";
            }
            out += "\r\n";
        }
        return out;
    }

    std::vector<int> screenNumbers() {
        std::set<int> numbers;
        while (static_cast<int>(numbers.size()) < shape_.screens)
            numbers.insert(static_cast<int>(next(static_cast<unsigned>(shape_.highestNumber) + 1)));
        std::vector<int> out(numbers.begin(), numbers.end());
        // The project's order is not the number order.
        for (std::size_t i = out.size(); i > 1; --i) std::swap(out[i - 1], out[next(static_cast<unsigned>(i))]);
        return out;
    }

    std::string textChars(int count, bool cyrillic) {
        static const std::string Latin = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .:-+%/=";
        std::string out;
        for (int i = 0; i < count; ++i) {
            // Letters of the upper half (accented Latin letters, or Cyrillic ones) now and then.
            if (next(cyrillic ? 2 : 6) == 0)
                out.push_back(static_cast<char>(0xC0 + next(64)));
            else
                out.push_back(Latin[next(static_cast<unsigned>(Latin.size()))]);
        }
        return out;
    }

    std::string screen(int number, int index) {
        char head[8];
        std::snprintf(head, sizeof head, "%04d", number);
        const std::uint8_t flags = flagsOf(index, shape_.cyrillic);
        const bool cyrillic = (flags & 0x0C) != 0;
        char hex[8];
        std::snprintf(hex, sizeof hex, "$%02X", flags);
        std::string out = "[" + std::string(head) + "] " + textChars(static_cast<int>(next(12)), false) + "\r\n";
        out += "  FLAGS " + std::string(hex) + "\r\n";
        if (hasExd() && next(3) == 0) out += "  EXD " + std::to_string(next(21)) + "\r\n";
        if (isLumQType(shape_.type)) {
            std::snprintf(hex, sizeof hex, "$%04X", next(16));
            out += "  DISPFLAGS " + std::string(hex) + "\r\n";
        }
        const int size = info_.rows * info_.cols;
        // Lines of text, the last one sometimes short or missing.
        for (int at = 0; at < size; at += info_.cols) {
            const int length = next(4) == 0 ? static_cast<int>(next(info_.cols)) : info_.cols;
            out += "  \"" + textChars(length, cyrillic) + "\"\r\n";
        }
        if (index % 5 != 0) out += fields(size, cyrillic);
        return out + "\r\n";
    }

    std::string fields(int size, bool cyrillic) {
        // Fields of every kind, in a varied order, at positions that do not overlap.
        const int most = std::max(1, std::min(shape_.fieldsPerScreen, size / 2));
        const int count = 1 + static_cast<int>(next(static_cast<unsigned>(most)));
        const int slot = size / count;  // at least 2
        std::string out;
        for (int f = 0; f < count; ++f) {
            const int width = std::max(1, std::min(slot - 1, 1 + static_cast<int>(next(6))));
            const int position = f * slot + static_cast<int>(next(static_cast<unsigned>(slot - width)));
            out += field(static_cast<int>(next(5)), position, width, cyrillic);
        }
        return out;
    }

    std::string address() { return std::to_string(next(2000)); }

    std::string field(int kind, int position, int width, bool cyrillic) {
        const std::string at = " " + std::to_string(position) + " " + std::to_string(1 + next(2)) + " " + address();
        switch (kind) {
            case 0: {
                static const char* const Formats[][2] = {
                    {"$21", "$4910"}, {"$31", "$4910"}, {"$03", "$0911"}, {"$04", "$0910"}, {"$01", "$0910"}};
                static const char* const Scales[] = {"1 0 0 0", "0.5 0 0 999.5", "0.1 -2 0 100", "1 0 20 95"};
                const auto& format = Formats[next(5)];
                std::string line = " NUM" + at + " 0 0 21 1 " + format[0] + " 0 " + format[1] + " " + Scales[next(4)];
                if (isLumQType(shape_.type)) line += " 10 80 $0" + std::to_string(next(4));
                return line + "\r\n";
            }
            case 1:
                return " TXT" + at + " 0 0 21 " + std::to_string(width) + " $10\r\n";
            case 2: {
                // The strings of some values, then the default string.
                const int count = 1 + static_cast<int>(next(4));
                std::string out = " TXS" + at + " 0 0 21 1 " + std::to_string(width) + " " + std::to_string(count) +
                                  " $10 " + std::to_string(next(2)) + "\r\n";
                int value = static_cast<int>(next(3));
                for (int i = 0; i < count; ++i, value += 1 + static_cast<int>(next(3)))
                    out += "      " + std::to_string(value) + " \"" + textChars(width, cyrillic) + "\"\r\n";
                return out + "     -1 \"" + textChars(width, cyrillic) + "\"\r\n";
            }
            case 3: {
                const bool two = next(2) == 0;
                std::string out = " BUT" + at + " 0 3 21 " + std::to_string(next(8)) + (two ? " $91" : " $10") +
                                  " \"" + textChars(width, cyrillic) + "\"\r\n";
                if (two) out += "     \"" + textChars(width, cyrillic) + "\"\r\n";
                return out;
            }
            default:
                return " BAR" + at + " 0 0 21 1 " + std::to_string(width) + " 0 100 $0010\r\n";
        }
    }

    GeneratedProjectShape shape_;
    const TermTypeInfo& info_;
    std::mt19937 random_;
};

inline std::string generatedProjectText(const GeneratedProjectShape& shape) {
    return ProjectTextGenerator(shape).text();
}

}  // namespace kyr::test
