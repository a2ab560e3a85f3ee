/*
 * Polls a terminal for its status and firmware version and, for a KYR Mini or Grand, a description
 * block and BOOT version, then decodes the latest replies into a view. Open clears all values and
 * starts the status and version requests. Each Refresh checks every outstanding request, stores
 * any reply that arrived and resends the request at once, so the values keep updating. Each
 * request has a Watch that counts refreshes made while errTick_ is set; once the count passes its
 * limit, the stored value is dropped or marked as given up. The status type byte decides the
 * family, which turns the Mini/Grand requests on or off and chooses how View decodes the bytes.
 */
#include "link/KyrInfo.h"

#include <algorithm>
#include <cstdio>

#include "link/KyrInfoTexts.h"
#include "link/LinkCommands.h"
#include "model/Charset.h"
#include "model/ProtocolList.h"

namespace kyr {

namespace {

constexpr int StatusReplyLength = 3;
constexpr int BootReplyLength = 5;
constexpr std::uint8_t ProtocolListEnd = 255;
constexpr std::uint8_t DescriptionMarkerFirst = 'K';  // of "KYR"

const Bytes kStatusRequest{cmd::Status};
const Bytes kVersionRequest{cmd::Version};
const Bytes kBootRequest{cmd::BootVersion};
// ReadBankBlock takes count minus one, then the bank, then the 16-bit address with its high byte
// first.
const Bytes kDescriptionRequest{
    cmd::ReadBankBlock, static_cast<std::uint8_t>(TKyrInfo::DescriptionLength - 1),
    TKyrInfo::DescriptionBank, static_cast<std::uint8_t>(TKyrInfo::DescriptionAddress >> 8),
    static_cast<std::uint8_t>(TKyrInfo::DescriptionAddress & 0xFF)};

std::string str(const Text3& text) { return std::string(tr(text)); }

// Terminal bytes up to the first zero (or the end), as UTF-8.
std::string textOf(std::span<const std::uint8_t> bytes) {
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    return cp1250ToUtf8(std::string(bytes.begin(), end));
}

// A version reply: the length byte, the text ended by a zero, then family data.
struct VersionParts {
    std::span<const std::uint8_t> text;
    std::span<const std::uint8_t> after;  // what follows the text's zero byte
};

VersionParts splitVersion(const Bytes& reply) {
    if (reply.empty()) return {};
    // The length byte counts itself, so the body is bytes 1 to length-1, clipped to the reply's
    // size. A reply {5,'V','1',0,9} gives text "V1" and after {9}; a length of 0 or 1 gives an
    // empty body.
    const std::size_t length = std::min<std::size_t>(reply.size(), reply[0]);
    const std::span<const std::uint8_t> body =
        length > 1 ? std::span<const std::uint8_t>(reply).subspan(1, length - 1)
                   : std::span<const std::uint8_t>();
    const auto zero = std::find(body.begin(), body.end(), std::uint8_t{0});
    const std::size_t textLength = static_cast<std::size_t>(zero - body.begin());
    VersionParts parts{body.first(textLength), {}};
    // after stays empty when no zero byte ends the text.
    if (textLength < body.size()) parts.after = body.subspan(textLength + 1);
    return parts;
}

// Six characters and a 16-bit number (low byte first) as "%0.4x-%s"; empty when the reply
// ends before them.
std::string identificationAt(std::span<const std::uint8_t> data, std::size_t at) {
    constexpr std::size_t Chars = 6;
    // Eight bytes from at on are needed: bytes 0x34,0x12 after the six characters give "1234-"
    // followed by those characters.
    if (at + Chars + 2 > data.size()) return {};
    const std::uint16_t number = bytes::u16le(data, at + Chars);
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04x", static_cast<unsigned>(number));
    return std::string(hex) + "-" + textOf(data.subspan(at, Chars));
}

std::string protocolLabel(std::uint8_t code) {
    const ProtocolEntry* entry = protocolByCode(code);
    return entry ? str(entry->name) : std::string("??????");
}

std::string lumModelName(std::uint8_t typeByte) {
    static constexpr std::array<const char*, 6> models{"LUM Sigma", "LUMQ1", "LUMQ2",
                                                       "LUMQ3",     "LUMQ4", "LUMQ1H"};
    // Only the low six bits select the model, so codes 6 to 63 show question marks.
    const unsigned model = typeByte & 0x3Fu;
    return model < models.size() ? models[model] : "??????";
}

}  // namespace

// The tests run in order, so ASCII mode still checks MiniGrand before Lum. For example, 0x21 has
// bit 5 set, so it is not KyrBC, and its bits match MiniGrand. 0xC3 has both family bits set and
// fails the MiniGrand test, but its high nibble 0xC makes it Lum.
TInfoFamily infoFamilyOf(std::uint8_t t, bool ascii) {
    if (!ascii && (t & statusbyte::FamilyBits) < statusbyte::FamilyBits &&
        (t & statusbyte::MiniGrandBit) == 0)
        return TInfoFamily::KyrBC;
    if ((t & 0xA0) == 0x20 && (t & 0x1F) < 2) return TInfoFamily::MiniGrand;
    if (ascii || (t & statusbyte::HighNibble) == statusbyte::LumNibble) return TInfoFamily::Lum;
    return TInfoFamily::Unknown;
}

const Text3& infoGroupTitle(TInfoGroup group) {
    switch (group) {
        case TInfoGroup::AuxMemory:
            return texts::InfoAuxMemory;
        case TInfoGroup::ConfigSwitch:
            return texts::InfoConfigSwitch;
        case TInfoGroup::Type:
            return texts::InfoType;
        case TInfoGroup::FirmwareVersion:
            return texts::InfoFirmwareVersion;
        case TInfoGroup::BootVersion:
            return texts::InfoBootVersion;
        case TInfoGroup::Protocols:
            break;
    }
    // Protocols, and any value outside the listed cases, get the protocols title.
    return texts::InfoProtocols;
}

TKyrInfo::TKyrInfo(TMKom& kom) : kom_(kom) {}

void TKyrInfo::Open() {
    ClearAll();
    errTick_ = false;
    statusWatch_.ticks = 0;
    versionWatch_.ticks = 0;
    StartRequest(statusWatch_, kStatusRequest, StatusReplyLength);
    StartRequest(versionWatch_, kVersionRequest, link::VariableReply);
}

void TKyrInfo::Refresh() {
    RefreshVersion();
    RefreshStatus();
    if (miniGrandRunning_) RefreshMiniGrand();
    // errTick_ is cleared after every watch has seen it, so each flagged refresh counts at most
    // once per watch.
    errTick_ = false;
}

void TKyrInfo::StartRequest(Watch& watch, std::span<const std::uint8_t> request, int replyLength) {
    watch.step.Start(request, replyLength);
    watch.step.Send(kom_);
}

bool TKyrInfo::Arrived(Watch& watch) {
    if (!watch.step.Step(kom_)) return false;
    watch.ticks = 0;
    return true;
}

// Counts only while errTick_ is set and stops at limit + 1. It keeps returning true until Arrived
// resets ticks; with limit 3, the fourth flagged refresh makes it true.
bool TKyrInfo::CountTick(Watch& watch, int limit) {
    if (errTick_ && watch.ticks <= limit) ++watch.ticks;
    return watch.ticks > limit;
}

void TKyrInfo::RefreshVersion() {
    if (Arrived(versionWatch_)) {
        const auto reply = versionWatch_.step.Reply();
        versionReply_ = Bytes(reply.begin(), reply.end());
        StartRequest(versionWatch_, kVersionRequest, link::VariableReply);
        return;
    }
    // The stale version is dropped, but its request stays outstanding and can still arrive.
    if (CountTick(versionWatch_, StatusTicks)) versionReply_.reset();
}

void TKyrInfo::RefreshStatus() {
    if (!Arrived(statusWatch_)) {
        // Losing the status drops every value, including the Mini/Grand data.
        if (CountTick(statusWatch_, StatusTicks)) ClearAll();
        return;
    }
    const auto reply = statusWatch_.step.Reply();
    std::array<std::uint8_t, 3> status{};
    // A short reply leaves the missing status bytes at zero.
    std::copy_n(reply.begin(), std::min<std::size_t>(reply.size(), status.size()), status.begin());
    status_ = status;
    StartRequest(statusWatch_, kStatusRequest, StatusReplyLength);

    const bool miniGrand = Family() == TInfoFamily::MiniGrand;
    // The Mini/Grand requests start or stop only when the family changes, so their polling is not
    // restarted on every refresh.
    if (miniGrand == miniGrandRunning_) return;
    miniGrandRunning_ = miniGrand;
    description_.reset();
    boot_.reset();
    descriptionGaveUp_ = false;
    bootGaveUp_ = false;
    if (!miniGrand) return;
    descriptionWatch_.ticks = 0;
    bootWatch_.ticks = 0;
    StartRequest(descriptionWatch_, kDescriptionRequest, DescriptionLength);
    StartRequest(bootWatch_, kBootRequest, BootReplyLength);
}

void TKyrInfo::RefreshMiniGrand() {
    if (Arrived(descriptionWatch_)) {
        const auto reply = descriptionWatch_.step.Reply();
        description_ = Bytes(reply.begin(), reply.end());
        descriptionGaveUp_ = false;
        StartRequest(descriptionWatch_, kDescriptionRequest, DescriptionLength);
    } else if (CountTick(descriptionWatch_, MiniGrandTicks)) {
        description_.reset();
        descriptionGaveUp_ = true;
    }

    if (Arrived(bootWatch_)) {
        const auto reply = bootWatch_.step.Reply();
        if (!reply.empty()) boot_ = reply[0];
        bootGaveUp_ = false;
        StartRequest(bootWatch_, kBootRequest, BootReplyLength);
    } else if (CountTick(bootWatch_, MiniGrandTicks)) {
        boot_.reset();
        bootGaveUp_ = true;
    }
}

void TKyrInfo::ClearAll() {
    versionReply_.reset();
    status_.reset();
    description_.reset();
    boot_.reset();
    descriptionGaveUp_ = false;
    bootGaveUp_ = false;
    miniGrandRunning_ = false;
}

std::optional<TInfoFamily> TKyrInfo::Family() const {
    if (!status_) return std::nullopt;
    return infoFamilyOf((*status_)[0], kom_.Settings().ascii);
}

bool TKyrInfo::Complete() const {
    if (!status_) return false;
    // The version is settled once it has arrived or its watch has passed the limit.
    if (!versionReply_ && versionWatch_.ticks <= StatusTicks) return false;
    if (Family() != TInfoFamily::MiniGrand) return true;
    // A Mini or Grand also needs both the description and the boot version, each either arrived or
    // given up.
    return (description_ || descriptionGaveUp_) && (boot_ || bootGaveUp_);
}

TKyrInfoView TKyrInfo::View() const {
    TKyrInfoView view;
    if (versionReply_) view.firmwareVersion = textOf(splitVersion(*versionReply_).text);
    const auto family = Family();
    if (!family) return view;
    switch (*family) {
        case TInfoFamily::KyrBC:
            ViewKyrBC(view);
            break;
        case TInfoFamily::MiniGrand:
            ViewMiniGrand(view);
            break;
        case TInfoFamily::Lum:
            ViewLum(view);
            break;
        case TInfoFamily::Unknown:
            view.type = "??????????";
            break;
    }
    return view;
}

void TKyrInfo::ViewKyrBC(TKyrInfoView& view) const {
    const auto [t, m, f] = *status_;
    // Bit 7 picks T220 or T240. The inverted low 2 or 3 bits index the memory type tables: on a
    // T220, t&3 equal to 3 gives index 0, which counts as eprom, so no write state is shown.
    const bool t220 = (t & 0x80) != 0;
    view.type = t220 ? "KYR-T220" : "KYR-T240(E)";
    const bool eprom = t220 ? (3 - (t & 0x03)) == 0 : (7 - (t & 0x07)) <= 1;
    view.memoryType =
        str(t220 ? texts::MemTypesT220[3 - (t & 0x03)] : texts::MemTypesT240[7 - (t & 0x07)]);
    if ((f & 0x01) == 0)
        view.memoryWrite = str(texts::MemNotPresent);
    else if (!eprom)
        view.memoryWrite = str((t & 0x08) ? texts::WriteEnabled : texts::WriteDisabled);
    view.programMode = str((m & 0x01) ? texts::ProgramModeDisabled : texts::ProgramModeEnabled);
    if (t220)
        view.bridgeMode = str((m & 0x02) ? texts::BridgeModeDisabled : texts::BridgeModeEnabled);
    // Bit 5 takes precedence over bit 4.
    const char* where = (m & 0x20) ? " RAM/MEM" : (m & 0x10) ? " MEM" : " RAM";
    view.userProgram = str(texts::UserProgramIn) + where;
    view.memoryGroup = true;
    view.switchGroup = true;
}

void TKyrInfo::ViewMiniGrand(TKyrInfoView& view) const {
    const std::uint8_t t = (*status_)[0];
    // Bit 6 adds " L" to a KYR Grand only.
    view.type = (t & 0x1F) == 1 ? ((t & 0x40) ? "KYR Grand L" : "KYR Grand") : "KYR Mini";
    if (versionReply_)
        view.identification = identificationAt(splitVersion(*versionReply_).after, 0);
    // A description is shown only when its first byte is the marker; otherwise the field stays
    // empty.
    if (description_ && !description_->empty() && (*description_)[0] == DescriptionMarkerFirst) {
        const std::span<const std::uint8_t> text(*description_);
        view.description =
            textOf(text.first(std::min<std::size_t>(text.size(), DescriptionLength)));
    }
    // The description group is hidden once its request has been given up.
    view.descriptionGroup = !descriptionGaveUp_;
    if (boot_) {
        // The high nibble is the major number and the low nibble the minor one: 0x23 gives "BOOT
        // V2.3".
        view.boot = "BOOT V" + std::to_string(*boot_ >> 4) + "." + std::to_string(*boot_ & 0x0F);
        view.bootGroup = true;
    }
}

void TKyrInfo::ViewLum(TKyrInfoView& view) const {
    view.type = lumModelName((*status_)[0]);
    view.protocolGroup = true;
    if (!versionReply_) return;
    const auto after = splitVersion(*versionReply_).after;
    std::size_t i = 0;
    // Codes are read until 255, the end of the data or the end of the view's slots. The
    // identification starts one past where the reading stopped: after = {3,7,255,…} gives two
    // protocols and an identification at offset 3.
    for (; i < view.protocols.size() && i < after.size() && after[i] != ProtocolListEnd; ++i)
        view.protocols[i] = protocolLabel(after[i]);
    view.identification = identificationAt(after, i + 1);
}

}  // namespace kyr
