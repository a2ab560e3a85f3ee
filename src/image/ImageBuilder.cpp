/*
 * Assembles an EPROM image from a project in a fixed order: setup, communication table, each EXD
 * table, then each screen, and returns what the writer finishes. The byte order follows the
 * terminal family.
 */
#include "image/ImageBuilder.h"

#include "image/ImageBlocks.h"
#include "model/DataClass.h"
#include "model/TermTypes.h"

namespace kyr {

namespace {

void addScreens(TKyrData& data, int format, EpromWriter& writer) {
    for (const auto& screen : data.Screens()) {
        TKyrScreen* s = screen.get();
        // Each screen is handed over as its number, its size and a callback that fills the
        // writer's destination later. The callback reports success only when PutToImage returns no
        // error.
        writer.addScreen(
            s->Number(), s->ImageSize(format), [s, format](std::span<std::uint8_t> dest) {
                return s->PutToImage(dest, format, true) == TKyrScreen::ImageError::None;
            });
    }
}

}  // namespace

EpromImage BuildEpromImage(TKyrData& data, const EpromSettings& settings) {
    EpromWriter writer(settings, lowByteFirst(data.TermFamily()));
    writer.writeSetup(SetupBlock(data));
    writer.writeComm(CommBlock(data));
    for (int i = 0; i < data.ExdCount(); ++i) writer.writeExd(ExdBlock(data, i));
    addScreens(data, settings.format, writer);
    return writer.finish();
}

}  // namespace kyr
