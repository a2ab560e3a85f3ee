/*
 * Exercises the simulated KYR terminal's program memory: setup, comm table, EXD tables, screen
 * allocation, block writes and reads, screen lists, memory clearing and flash behaviour.
 * writeScreen and readScreen repeat what a download and an upload do: allocate or locate, move the
 * record in blocks of at most 128 bytes with the family's bank mapping, then close. Tests compare
 * both the replies on the wire and the terminal's stored state. Several vary the firmware level or
 * memory kind to reach the paths that depend on them.
 */
#include <gtest/gtest.h>

#include "SimWire.h"
#include "link/LinkCommands.h"
#include "model/TermTypes.h"

namespace kyr::sim {
namespace {

using test::Ack;
using test::emptyScreenRecord;
using test::screenRecord;
using test::SimWire;

// Takes its first argument by value, so that a braced list can begin the result.
Bytes cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(SimSetup, WriteThenRead) {
    SimWire wire(term::KyrB);
    EXPECT_EQ(wire.ask({cmd::ReadSetup}), (Bytes{2, 5, 1, 1, 1, 2, 0xFF, 0, 0, 0}));
    const Bytes setup = {0, 4, 3, 7, 5, 1, 2, 29, 4, 1};
    EXPECT_EQ(wire.ask(cat({cmd::WriteSetup}, setup)), Ack);
    EXPECT_EQ(wire.ask({cmd::ReadSetup}), setup);
    EXPECT_EQ(wire.terminal().setup(), setup);
}

// The table holds 1 to 32, so a length cut at the wrong place shows up in the comparison.
TEST(SimCommTable, SizesByTypeAndLevel) {
    Bytes table(32);
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<std::uint8_t>(i + 1);
    const Bytes first20(table.begin(), table.begin() + 20);
    const Bytes first24(table.begin(), table.begin() + 24);

    // A 24-byte long write reads back as 20 bytes through the short read and as 24 through the
    // long one.
    SimWire t240(term::KyrB);  // level 257: short and long forms
    EXPECT_EQ(t240.ask(cat({cmd::WriteCommLong}, first24)), Ack);
    EXPECT_EQ(t240.ask({cmd::ReadComm}), first20);
    EXPECT_EQ(t240.ask({cmd::ReadCommLong}), first24);

    SimConfig old = SimConfig::forType(term::KyrC);
    old.firmware = "2.18";
    SimWire t220(old);  // below 2.55 the long form is unknown
    EXPECT_FALSE(t220.ask({cmd::ReadCommLong}));
    EXPECT_EQ(t220.ask(cat({cmd::WriteComm}, first20)), Ack);
    EXPECT_EQ(t220.ask({cmd::ReadComm}), first20);

    // On a KyrGrand, the plain WriteComm and ReadComm carry all 32 bytes.
    SimWire grand(term::KyrGrand);
    EXPECT_EQ(grand.ask(cat({cmd::WriteComm}, table)), Ack);
    EXPECT_EQ(grand.ask({cmd::ReadComm}), table);
    EXPECT_FALSE(grand.ask({cmd::ReadCommLong}));  // KYRB/KYRC only
}

// 64 bytes of 0xFF with the first four set, the last of them from seed, so that two tables differ
// and neither equals the all-0xFF table that removes one.
Bytes exdRows(std::uint8_t seed) {
    Bytes rows(64, 0xFF);
    rows[0] = 1;
    rows[1] = 3;
    rows[2] = 0x12;
    rows[3] = seed;
    return rows;
}

TEST(SimExdTables, ListWriteReadRemove) {
    SimWire wire(term::KyrB);
    // A list reply begins with its own length, 1 when it is empty, and then gives the table
    // numbers in ascending order: 2 before 7, although 7 was written first.
    EXPECT_EQ(wire.ask({cmd::ExdList, 0x01}), Bytes{1});
    EXPECT_EQ(wire.ask(cat({cmd::WriteExd, 7}, exdRows(1))), Ack);
    EXPECT_EQ(wire.ask(cat({cmd::WriteExd, 2}, exdRows(2))), Ack);
    EXPECT_EQ(wire.ask({cmd::ExdList, 0x01}), (Bytes{3, 2, 7}));

    const auto table = wire.ask({cmd::ReadExd, 7});
    ASSERT_TRUE(table);
    // A table reply is the length byte 66, the table number and the 64 rows.
    EXPECT_EQ(*table, cat({66, 7}, exdRows(1)));
    EXPECT_EQ(wire.ask({cmd::ReadExd, 9}), Bytes{1});  // no such table

    // The empty table of a number removes that table; numbers above 20 are refused.
    EXPECT_EQ(wire.ask(cat({cmd::WriteExd, 7}, Bytes(64, 0xFF))), Ack);
    EXPECT_EQ(wire.ask({cmd::ExdList, 0x01}), (Bytes{2, 2}));
    EXPECT_FALSE(wire.ask(cat({cmd::WriteExd, 21}, exdRows(1))));
}

// Writes one screen the way a download does: allocate, blocks of at most 128 bytes with the
// bank and address mapping of the terminal family, close. Returns the close reply byte.
std::optional<std::uint8_t> writeScreen(SimWire& wire, std::uint8_t selector, const Bytes& image,
                                        int family) {
    // Family 0 asks for two bytes more than the image; the other families ask for exactly its
    // size.
    const std::uint16_t size = static_cast<std::uint16_t>(image.size() + (family == 0 ? 2 : 0));
    const auto room = wire.ask({cmd::AllocateScreen, selector, static_cast<std::uint8_t>(size >> 8),
                                static_cast<std::uint8_t>(size & 0xFF)});
    // A reply that is not four bytes long, or a memory byte of 0xFF, means no room, and nothing is
    // written.
    if (!room || room->size() != 4 || (*room)[2] == 0xFF) return std::nullopt;
    const std::uint16_t address = bytes::u16be(*room, 0);
    const std::uint8_t bank = (*room)[2];
    for (std::size_t off = 0; off < image.size(); off += 128) {
        const std::size_t n = std::min<std::size_t>(128, image.size() - off);
        Bytes request;
        std::uint32_t at = address + off;
        // Memory byte 0 uses the plain block command; any other value needs the bank form.
        if (bank == 0) {
            request = {cmd::WriteBlock, static_cast<std::uint8_t>(n + 1)};
        } else {
            std::uint8_t bankByte = bank;
            if (family == 0) {
                // In family 0, bank b becomes segment (b-1)/4, and the address moves from the
                // 0x8000 window into that segment. Bank 2 at 0x8000 gives segment 0, address
                // 0x4000, as BankMappingOfTheKyrT240 checks.
                bankByte = static_cast<std::uint8_t>((bank - 1) / 4);
                at = at - 0x8000 + ((bank - 1) % 4) * 0x4000;
            }
            request = {cmd::WriteBankBlock, static_cast<std::uint8_t>(n + 1), bankByte};
        }
        request.push_back(static_cast<std::uint8_t>(at >> 8));
        request.push_back(static_cast<std::uint8_t>(at & 0xFF));
        request.insert(request.end(), image.begin() + static_cast<std::ptrdiff_t>(off),
                       image.begin() + static_cast<std::ptrdiff_t>(off + n));
        // The first block that is not acknowledged ends the write without sending a close.
        if (wire.ask(request) != Ack) return std::nullopt;
    }
    // The single close byte is returned so that tests can tell acceptance (0) from refusals (2,
    // 3).
    const auto closed = wire.ask({cmd::CloseScreen, 0x00});
    if (!closed || closed->size() != 1) return std::nullopt;
    return (*closed)[0];
}

// Reads a screen back the way an upload does.
std::optional<Bytes> readScreen(SimWire& wire, std::uint16_t number, std::uint8_t selector,
                                int family) {
    const auto where = wire.ask({cmd::LocateScreen, static_cast<std::uint8_t>(number >> 8),
                                 static_cast<std::uint8_t>(number & 0xFF), selector});
    // The reply is the address and the length, both high byte first, then the memory byte; a
    // length of zero means there is no such screen.
    if (!where || where->size() != 5) return std::nullopt;
    const std::uint16_t address = bytes::u16be(*where, 0);
    const std::uint16_t length = bytes::u16be(*where, 2);
    const std::uint8_t bank = (*where)[4];
    if (length == 0) return std::nullopt;
    Bytes out;
    for (std::size_t off = 0; off < length; off += 128) {
        const std::size_t n = std::min<std::size_t>(128, length - off);
        std::uint32_t at = address + off;
        Bytes request;
        if (bank == 0) {
            // ReadBlock's count is the length minus one, so a block of 128 bytes is asked for with
            // 127, unlike the plus-one count of the writes.
            request = {cmd::ReadBlock, static_cast<std::uint8_t>(n - 1)};
        } else {
            std::uint8_t bankByte = bank;
            if (family == 0) {
                bankByte = static_cast<std::uint8_t>((bank - 1) / 4);
                at = at - 0x8000 + ((bank - 1) % 4) * 0x4000;
            }
            request = {cmd::ReadBankBlock, static_cast<std::uint8_t>(n - 1), bankByte};
        }
        request.push_back(static_cast<std::uint8_t>(at >> 8));
        request.push_back(static_cast<std::uint8_t>(at & 0xFF));
        const auto block = wire.ask(request);
        // A block of the wrong size fails the whole read instead of returning part of the record.
        if (!block || block->size() != n) return std::nullopt;
        out.insert(out.end(), block->begin(), block->end());
    }
    return out;
}

// Each case pairs a type with a program memory and the selector that the requests use for it. The
// list reply is the length 5, then 5 and 300 (0x012C) as high-byte-first words.
TEST(SimScreens, WrittenInBlocksReadBackThroughEveryMemory) {
    struct Case {
        int type;
        ProgramPlace place;
        std::uint8_t selector;
    };
    const Case cases[] = {
        {0, ProgramPlace::Ram, 0},  {0, ProgramPlace::Mem, 1},  {1, ProgramPlace::RamAndMem, 3},
        {2, ProgramPlace::Mem, 16}, {3, ProgramPlace::Mem, 16},
    };
    const Bytes big = screenRecord(300, std::string(160, 'A') + std::string(90, 'z'));  // 3 blocks
    const Bytes small = screenRecord(5, "Hello");
    for (const Case& c : cases) {
        SimConfig config = SimConfig::forType(c.type);
        config.programIn = c.place;
        SimWire wire(config);
        const int family = config.family();
        EXPECT_EQ(writeScreen(wire, c.selector, big, family), 0) << "type " << c.type;
        EXPECT_EQ(writeScreen(wire, c.selector, small, family), 0);
        EXPECT_EQ(readScreen(wire, 300, c.selector, family), big);
        EXPECT_EQ(readScreen(wire, 5, c.selector, family), small);
        EXPECT_EQ(wire.terminal().screenRecord(300), big);
        EXPECT_EQ(wire.ask({cmd::ScreenList16, c.selector}), (Bytes{5, 0x00, 0x05, 0x01, 0x2C}));
    }
}

TEST(SimScreens, BankMappingOfTheKyrT240) {
    // When the first MEM page is full the allocator moves on to the second, which the block
    // commands reach at segment 0, address 0x4000.
    SimWire wire(term::KyrB);
    // Each allocation asks for 0x0108 bytes on selector 1, until the bank byte is no longer 1. The
    // 200 tries set a bound, so a page 2 that never appears fails the test instead of looping
    // forever.
    for (int i = 0; i < 200; ++i) {
        const auto room = wire.ask({cmd::AllocateScreen, 0x01, 0x01, 0x08});
        ASSERT_TRUE(room);
        if ((*room)[2] == 1) continue;
        EXPECT_EQ((*room)[2], 2);
        EXPECT_EQ(bytes::u16be(*room, 0), 0x8000);
        // Count 3 writes two data bytes (the data length plus one), and count 1 reads two back
        // (the length minus one).
        EXPECT_EQ(wire.ask({cmd::WriteBankBlock, 3, 0x00, 0x40, 0x00, 0xAB, 0xCD}), Ack);
        EXPECT_EQ(wire.ask({cmd::ReadBankBlock, 1, 0x00, 0x40, 0x00}), (Bytes{0xAB, 0xCD}));
        return;
    }
    FAIL() << "page 2 never allocated";
}

// A full page of 120 numbers means ScreenListMore must be asked. So 120 screens take two requests,
// the second one empty, and 250 take three (120, 120, 10).
TEST(SimScreens, ListsOf120NumbersArePaged) {
    for (int count : {119, 120, 121, 250}) {
        SimWire wire(term::KyrGrand);
        for (int n = 0; n < count; ++n)
            ASSERT_TRUE(wire.terminal().storeScreen(
                screenRecord(static_cast<std::uint16_t>(1000 + n), "ab")));
        std::vector<std::uint16_t> numbers;
        auto part = wire.ask({cmd::ScreenList16, 16});
        int requests = 1;
        for (;;) {
            ASSERT_TRUE(part);
            // The length byte counts itself, so n = (length - 1) / 2: a length of 241 gives 120.
            const std::size_t n = ((*part)[0] - 1u) / 2;
            for (std::size_t i = 0; i < n; ++i) numbers.push_back(bytes::u16be(*part, 1 + 2 * i));
            if (n < 120) break;
            part = wire.ask({cmd::ScreenListMore, 16});
            ++requests;
        }
        ASSERT_EQ(numbers.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(numbers.front(), 1000);
        EXPECT_EQ(numbers.back(), 1000 + count - 1);
        EXPECT_EQ(requests, count / 120 + 1) << count;
    }
}

// At level 2.17 only the 8-bit list is known, so screen numbers must fit in one byte.
TEST(SimScreens, EightBitListBelowFormat218) {
    SimConfig config = SimConfig::forType(term::KyrB);
    config.firmware = "2.17";
    SimWire wire(config);
    ASSERT_TRUE(wire.terminal().storeScreen(screenRecord(199, "x", false)));
    ASSERT_TRUE(wire.terminal().storeScreen(screenRecord(3, "y", false)));
    EXPECT_EQ(wire.ask({cmd::ScreenList8, 0x01}), (Bytes{3, 3, 199}));
    EXPECT_FALSE(wire.ask({cmd::ScreenList16, 0x01}));  // the 16-bit list came with 2.18
    // LocateScreen here takes a single number byte followed by the selector.
    const auto where = wire.ask({cmd::LocateScreen, 199, 0x01});
    ASSERT_TRUE(where);
    EXPECT_EQ(bytes::u16be(*where, 2), screenRecord(199, "x", false).size());
}

TEST(SimScreens, CloseErrorsReplaceAndDelete) {
    SimWire wire(term::KyrB);
    const std::uint8_t sel = 1;
    EXPECT_EQ(writeScreen(wire, sel, screenRecord(7, "first"), 0), 0);
    EXPECT_EQ(wire.ask({cmd::ScreenList16, sel}), (Bytes{3, 0, 7}));

    // After the list is read, a screen of a listed number replaces it once.
    EXPECT_EQ(writeScreen(wire, sel, screenRecord(7, "second"), 0), 0);
    EXPECT_EQ(wire.terminal().screenRecord(7), screenRecord(7, "second"));
    // A second screen with that number in the same download is refused.
    EXPECT_EQ(writeScreen(wire, sel, screenRecord(7, "third"), 0), 2);
    EXPECT_EQ(wire.terminal().screenRecord(7), screenRecord(7, "second"));

    // A record the terminal cannot read: character set 2, a function of kind 9, a length
    // beyond the room.
    Bytes charset = screenRecord(8, "abc");
    charset[5] = 0x08;
    EXPECT_EQ(writeScreen(wire, sel, charset, 0), 3);
    Bytes kind = screenRecord(8, "abc");
    kind.insert(kind.end() - 3, {0x00, 0x03, 0x09});
    // The three inserted bytes change the record's size, so the length at offset 0 is rewritten to
    // match, leaving the function kind as the only fault.
    bytes::setU16be(kind, 0, static_cast<std::uint16_t>(kind.size()));
    EXPECT_EQ(writeScreen(wire, sel, kind, 0), 3);
    Bytes longer = screenRecord(8, "abc");
    // The length field claims 200 bytes, while the record that is allocated and sent is shorter.
    bytes::setU16be(longer, 0, 200);
    EXPECT_EQ(writeScreen(wire, sel, longer, 0), 3);
    EXPECT_FALSE(wire.terminal().screenRecord(8));

    // The empty record of a number deletes that screen; closing without room is 0xFF.
    EXPECT_EQ(wire.ask({cmd::ScreenList16, sel}), (Bytes{3, 0, 7}));
    EXPECT_EQ(writeScreen(wire, sel, emptyScreenRecord(7), 0), 0);
    EXPECT_EQ(wire.ask({cmd::ScreenList16, sel}), Bytes{1});
    // Locating a screen that has been deleted gives five zero bytes, so readScreen sees length 0.
    EXPECT_EQ(wire.ask({cmd::LocateScreen, 0, 7, sel}), Bytes(5, 0));
    EXPECT_EQ(wire.ask({cmd::CloseScreen, 0x00}), Bytes{0xFF});
}

// The reply is 18 bytes long. The words at offsets 2 and 4 give the free bytes of pages 1 and 2:
// each is a 0x4000 page less two bytes, and page 1 is also less 0x400.
TEST(SimMemory, FreeWordsAllocationAndNoRoom) {
    SimConfig config = SimConfig::forType(term::KyrC);  // KYR-T220, 32 KB RAM as MEM
    SimWire wire(config);
    auto free = wire.ask({cmd::FreeMemory});
    ASSERT_TRUE(free);
    ASSERT_EQ(free->size(), 18u);
    const std::uint16_t page1 = bytes::u16be(*free, 2);
    const std::uint16_t page2 = bytes::u16be(*free, 4);
    EXPECT_EQ(page1, 0x4000 - 0x400 - 2);
    EXPECT_EQ(page2, 0x4000 - 2);
    EXPECT_EQ(bytes::u16be(*free, 6), 0);  // pages 3..8 are not fitted

    EXPECT_EQ(writeScreen(wire, 1, screenRecord(1, std::string(98, 'q')), 0), 0);
    free = wire.ask({cmd::FreeMemory});
    EXPECT_EQ(bytes::u16be(*free, 2), page1 - (108 + 2));

    // More than a page asks for room that no page has.
    EXPECT_EQ(wire.ask({cmd::AllocateScreen, 1, 0x40, 0x00}), (Bytes{0, 0, 0xFF, 0}));

    // The memory clear empties the program.
    EXPECT_EQ(wire.ask({cmd::ClearMemory, 1}), Ack);
    // After the clear, page 1 is back to the free count it started with.
    EXPECT_EQ(bytes::u16be(*wire.ask({cmd::FreeMemory}), 2), page1);
    EXPECT_EQ(wire.ask({cmd::ScreenList16, 1}), Bytes{1});
}

// Byte 0 of FreeMemory reports the erase: 0 after a good erase, nonzero with flashFault. With the
// fault, ClearMemory still acknowledges, yet the stored screen survives.
TEST(SimMemory, FlashReportsWhetherItErased) {
    SimConfig config = SimConfig::forType(term::KyrMini);
    SimWire mini(config);
    EXPECT_EQ(mini.ask({cmd::ClearMemory, 16}), Ack);
    EXPECT_EQ((*mini.ask({cmd::FreeMemory}))[0], 0);

    config.flashFault = true;
    SimWire broken(config);
    ASSERT_TRUE(broken.terminal().storeScreen(screenRecord(4, "kept")));
    EXPECT_EQ(broken.ask({cmd::ClearMemory, 16}), Ack);
    EXPECT_NE((*broken.ask({cmd::FreeMemory}))[0], 0);
    EXPECT_TRUE(broken.terminal().screenRecord(4));
}

// While the 1500 ms erase runs, the terminal answers nothing, not even a status; its acknowledge
// appears only once that much simulated time has passed.
TEST(SimMemory, SlowFlashEraseKeepsTheTerminalBusy) {
    SimConfig config = SimConfig::forType(term::KyrGrand);
    config.flashEraseMs = 1500;
    SimWire grand(config);
    grand.send({cmd::ClearMemory, 16});
    EXPECT_EQ(grand.readAll(), Bytes{});
    grand.port.advance(1000);
    EXPECT_EQ(grand.ask({cmd::Status}), std::nullopt);  // not heard while erasing
    grand.port.advance(500);
    EXPECT_EQ(grand.readAll(), Ack);
    EXPECT_TRUE(grand.ask({cmd::Status}));
}

// With an EPROM as MEM, allocation answers 0xFF for the memory byte and a bank write gets no
// reply.
TEST(SimMemory, ReadOnlyAndUnmappedMemory) {
    SimConfig config = SimConfig::forType(term::KyrB);
    config.auxMemory = AuxMemory::Eprom64k;
    SimWire eprom(config);
    EXPECT_EQ(eprom.ask({cmd::AllocateScreen, 1, 0x00, 0x20}), (Bytes{0, 0, 0xFF, 0}));
    EXPECT_FALSE(eprom.ask({cmd::WriteBankBlock, 2, 0x00, 0x04, 0x00, 0x11}));
    // RAM outside the user area is not written; reads beyond MEM give 0xFF.
    SimWire ram(term::KyrB);
    EXPECT_FALSE(ram.ask({cmd::WriteBlock, 2, 0x00, 0x10, 0x11}));
    EXPECT_EQ(ram.ask({cmd::ReadBankBlock, 1, 0x05, 0x00, 0x00}), (Bytes{0xFF, 0xFF}));
    // More than 128 bytes in one block is not a request the terminal takes.
    EXPECT_FALSE(ram.ask({cmd::ReadBlock, 200, 0x40, 0x00}));
}

// Count 59 reads 60 bytes from segment 7 at 0xFFC0, where a KyrMini keeps a text that begins with
// "KYR".
TEST(SimMemory, FirmwareDescriptionOfKyrSeriesM) {
    SimWire mini(term::KyrMini);
    const auto text = mini.ask({cmd::ReadBankBlock, 59, 7, 0xFF, 0xC0});
    ASSERT_TRUE(text);
    ASSERT_EQ(text->size(), 60u);
    EXPECT_EQ(std::string(text->begin(), text->begin() + 3), "KYR");
}

}  // namespace
}  // namespace kyr::sim
