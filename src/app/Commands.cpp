/*
 * A constant table describes every command: its menu, object name, caption and hint texts,
 * shortcut string and optional tool-bar button name. Small accessors expose that table, the
 * tool-bar order and the three drop-down menus. commandStates turns a snapshot of the application
 * (open child windows, the loaded project, the terminal link, the active child kind and page) into
 * one enabled and visible flag pair per command. The table and the state array are both indexed by
 * the numeric value of Cmd, so their positions must follow the enum order.
 */
#include "app/Commands.h"

#include "app/AppTexts.h"
#include "model/TermTypes.h"

namespace kyr {

namespace {

namespace t = apptexts;

// commandDef indexes this array by the Cmd value, so each entry must sit at its own enum position.
// The static_assert below checks only the count, not the order. Entries with a non-null last field
// are exactly the twenty commands listed in ToolBar. The MenuId::None rows belong to no menu, and
// the Bar rows sit outside the Menus table.
constexpr CommandDef Commands[] = {
    {Cmd::FileNew, MenuId::File, "FileNewItem", &t::FileNew, &t::FileNewHint, "Ctrl+N", nullptr},
    {Cmd::FileOpen, MenuId::File, "FileOpenItem", &t::FileOpen, &t::FileOpenHint, "Ctrl+O",
     "FileOpenBtn"},
    {Cmd::FileClose, MenuId::File, "FileCloseItem", &t::FileClose, &t::FileCloseHint, "", nullptr},
    {Cmd::FileSave, MenuId::File, "FileSaveItem", &t::FileSave, &t::FileSaveHint, "Ctrl+S",
     "FileSaveBtn"},
    {Cmd::FileSaveAs, MenuId::File, "FileSaveAsItem", &t::FileSaveAs, &t::FileSaveAsHint, "",
     nullptr},
    {Cmd::FileHex, MenuId::File, "FileHexItem", &t::FileHex, &t::FileHexHint, "", "FileHexBtn"},
    {Cmd::FilePrint, MenuId::File, "FilePrintItem", &t::FilePrint, &t::FilePrintHint, "Ctrl+P",
     "FilePrintBtn"},
    {Cmd::FirmwareM, MenuId::File, "FirmwareMItem", &t::FirmwareM, &t::FirmwareMHint, "",
     nullptr},
    {Cmd::FirmwareLum, MenuId::File, "FirmwareLumItem", &t::FirmwareLum, &t::FirmwareLumHint, "",
     nullptr},
    {Cmd::FileExit, MenuId::File, "FileExitItem", &t::FileExit, &t::FileExitHint, "",
     "FileExitBtn"},
    {Cmd::Settings, MenuId::Bar, "SettingsItem", &t::SettingsMenu, &t::SettingsMenuHint, "",
     nullptr},
    {Cmd::KyrInfo, MenuId::Kyr, "KyrInfoItem", &t::KyrInfo, &t::KyrInfoHint, "", nullptr},
    {Cmd::KyrClock, MenuId::Kyr, "KyrClockItem", &t::KyrClock, &t::KyrClockHint, "", nullptr},
    {Cmd::KyrUpload, MenuId::Kyr, "KyrUploadItem", &t::KyrUpload, &t::KyrUploadHint, "",
     "KyrUploadBtn"},
    {Cmd::KyrVerify, MenuId::Kyr, "KyrVerifyItem", &t::KyrVerify, &t::KyrVerifyHint, "",
     "KyrVerifyBtn"},
    {Cmd::KyrDownload, MenuId::Kyr, "KyrDownloadItem", &t::KyrDownload, &t::KyrDownloadHint, "",
     "KyrDownloadBtn"},
    {Cmd::WindowCascade, MenuId::Window, "WindowCascadeItem", &t::WindowCascade,
     &t::WindowCascadeHint, "", nullptr},
    {Cmd::WindowTile, MenuId::Window, "WindowTileItem", &t::WindowTile, &t::WindowTileHint, "",
     nullptr},
    {Cmd::WindowArrange, MenuId::Window, "WindowArrangeItem", &t::WindowArrange,
     &t::WindowArrangeHint, "", nullptr},
    {Cmd::WindowMinimize, MenuId::Window, "WindowMinimizeItem", &t::WindowMinimize,
     &t::WindowMinimizeHint, "", nullptr},
    {Cmd::About, MenuId::Bar, "AboutItem", &t::AboutMenu, &t::AboutMenuHint, "", nullptr},
    {Cmd::TestLanguage, MenuId::Bar, "TestLanguageItem", &t::TestLanguage, nullptr, "Ctrl+F1",
     nullptr},
    {Cmd::Cut, MenuId::None, "CutCmd", &t::Cut, &t::CutHint, "", "CutBtn"},
    {Cmd::Copy, MenuId::None, "CopyCmd", &t::Copy, &t::CopyHint, "", "CopyBtn"},
    {Cmd::Paste, MenuId::None, "PasteCmd", &t::Paste, &t::PasteHint, "", "PasteBtn"},
    {Cmd::InsertScreen, MenuId::None, "InsertScreenCmd", &t::InsertScreen, &t::InsertScreenHint,
     "", "InsertScreenBtn"},
    {Cmd::DeleteScreen, MenuId::None, "DeleteScreenCmd", &t::DeleteScreen, &t::DeleteScreenHint,
     "", "DeleteScreenBtn"},
    {Cmd::InsertExd, MenuId::None, "InsertExdCmd", &t::InsertExd, &t::InsertExdHint, "",
     "InsertExdBtn"},
    {Cmd::DeleteExd, MenuId::None, "DeleteExdCmd", &t::DeleteExd, &t::DeleteExdHint, "",
     "DeleteExdBtn"},
    {Cmd::InsertMNUM, MenuId::None, "InsertMNUMCmd", &t::InsertMnumHint, &t::InsertMnumHint, "",
     "InsertMNUMBtn"},
    {Cmd::InsertMSTR, MenuId::None, "InsertMSTRCmd", &t::InsertMstrHint, &t::InsertMstrHint, "",
     "InsertMSTRBtn"},
    {Cmd::InsertSSTR, MenuId::None, "InsertSSTRCmd", &t::InsertSstrHint, &t::InsertSstrHint, "",
     "InsertSSTRBtn"},
    {Cmd::InsertBUTT, MenuId::None, "InsertBUTTCmd", &t::InsertButtHint, &t::InsertButtHint, "",
     "InsertBUTTBtn"},
    {Cmd::InsertBAR, MenuId::None, "InsertBARCmd", &t::InsertBarHint, &t::InsertBarHint, "",
     "InsertBARBtn"},
};
static_assert(std::size(Commands) == CmdCount);

// Lists the tool-bar commands left to right. This order differs from the table order, so the tool
// bar must be built from this list.
constexpr Cmd ToolBar[] = {
    Cmd::FileOpen,     Cmd::FileSave,     Cmd::Cut,          Cmd::Copy,       Cmd::Paste,
    Cmd::FileExit,     Cmd::InsertScreen, Cmd::DeleteScreen, Cmd::InsertExd,  Cmd::DeleteExd,
    Cmd::InsertMNUM,   Cmd::InsertMSTR,   Cmd::InsertSSTR,   Cmd::InsertBUTT, Cmd::InsertBAR,
    Cmd::KyrUpload,    Cmd::KyrDownload,  Cmd::FileHex,      Cmd::KyrVerify,  Cmd::FilePrint,
};

// Holds only the File, Kyr and Window drop-downs. Commands tagged Bar or None need no entry here.
constexpr MenuDef Menus[] = {
    {MenuId::File, "FileMenu", &t::FileMenu, &t::FileMenuHint},
    {MenuId::Kyr, "KyrMenu", &t::KyrMenu, &t::KyrMenuHint},
    {MenuId::Window, "WindowMenu", &t::WindowMenu, &t::WindowMenuHint},
};

// Both helpers write a single flag by the Cmd value, leaving the other flag of the same command
// untouched.
void set(CommandStates& s, Cmd cmd, bool enabled) { s[static_cast<std::size_t>(cmd)].enabled = enabled; }
void show(CommandStates& s, Cmd cmd, bool visible) { s[static_cast<std::size_t>(cmd)].visible = visible; }

}  // namespace

std::span<const CommandDef> commandTable() { return Commands; }

const CommandDef& commandDef(Cmd cmd) { return Commands[static_cast<std::size_t>(cmd)]; }

std::span<const Cmd> toolBarOrder() { return ToolBar; }

std::span<const MenuDef> menuTable() { return Menus; }

CommandStates commandStates(const CommandContext& c) {
    // Settings, About, TestLanguage and FileExit are never written, so they keep their
    // value-initialized state. The clipboard commands get only an enabled flag, and the screen,
    // EXD and insert commands get only a visible flag.
    CommandStates s{};
    const bool anyChild = c.childCount > 0;
    for (Cmd cmd : {Cmd::FileClose, Cmd::WindowCascade, Cmd::WindowTile, Cmd::WindowArrange,
                    Cmd::WindowMinimize})
        set(s, cmd, anyChild);

    const bool project = c.project.has_value();
    // Save is offered for a modified project, or for any project whose origin is not 1. For
    // example, an unmodified project with origin 1 leaves Save disabled, while the same project
    // with origin 0 enables it.
    const bool needsSave = project && (c.project->modified || c.project->origin != 1);
    set(s, Cmd::FileSave, needsSave);
    set(s, Cmd::FileSaveAs, project);
    set(s, Cmd::FilePrint, project && c.printing);
    set(s, Cmd::KyrDownload, project && c.terminalLink);
    set(s, Cmd::KyrVerify, project && c.terminalLink && !isLumFamily(c.project->termFamily));
    set(s, Cmd::FileHex, project && (c.systemMode || c.project->termFamily == termfamily::KyrBC));

    // The Kyr commands that need no project depend only on the link; upload also needs the right
    // to create projects.
    for (Cmd cmd : {Cmd::FileNew, Cmd::FileOpen}) set(s, cmd, c.canCreateProjects);
    for (Cmd cmd : {Cmd::KyrInfo, Cmd::KyrClock, Cmd::FirmwareM, Cmd::FirmwareLum})
        set(s, cmd, c.terminalLink);
    set(s, Cmd::KyrUpload, c.terminalLink && c.canCreateProjects);

    // Page 0 of a project child shows the screen commands and page 2 shows the EXD commands. Page
    // 1 or any other page shows neither pair.
    const bool onScreens = c.active == ChildKind::Project && c.projectPage == 0;
    const bool onExd = c.active == ChildKind::Project && c.projectPage == 2;
    show(s, Cmd::InsertScreen, onScreens);
    show(s, Cmd::DeleteScreen, onScreens);
    show(s, Cmd::InsertExd, onExd);
    show(s, Cmd::DeleteExd, onExd);
    for (Cmd cmd : {Cmd::InsertMNUM, Cmd::InsertMSTR, Cmd::InsertSSTR, Cmd::InsertBUTT,
                    Cmd::InsertBAR})
        show(s, cmd, c.active == ChildKind::MultiScreen);

    // Clipboard actions need both an editable child kind and the matching flag in c.edit. A help
    // or other child disables all three even if its flags are set.
    const bool editable = c.active == ChildKind::Project || c.active == ChildKind::MultiScreen;
    set(s, Cmd::Cut, editable && c.edit.cut);
    set(s, Cmd::Copy, editable && c.edit.copy);
    set(s, Cmd::Paste, editable && c.edit.paste);
    return s;
}

}  // namespace kyr
