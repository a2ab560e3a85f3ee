/*
 * Checks the terminal font loader against the font files the build writes into KYR_FONT_DIR. Both
 * faces must load with 12×20 cells and put ink on every code but the space. Each must hold its
 * bar-graph blocks where its set expects them, share glyphs for characters both sets contain, and
 * draw text cell by cell. A second group builds broken font folders in temporary directories and
 * requires registerFonts to fail with one error message in the current language, keeping no face
 * and no active instance. The last group drives runMainWindow with its own settings path, font
 * folder and loop callback to check the fonts' lifetime around the run.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <string>

#include "GuiTestSupport.h"
#include "RecordingDialog.h"
#include "app/MainForm.h"
#include "app/Program.h"
#include "render/TerminalFonts.h"
#include "model/Charset.h"
#include "model/TerminalFontFile.h"
#include "model/Texts.h"

namespace kyr {
namespace {

// Every per-set check iterates this array, so Latin and Cyrillic are tested the same way.
constexpr CharSet kBothSets[] = {CharSet::Latin, CharSet::Cyrillic};

// KYR_FONT_DIR is a build-time macro naming the folder where the build placed the generated font
// files.
QString builtFontFolder() { return QString::fromUtf8(KYR_FONT_DIR); }

// The on-disk name of a set's font file; the expected error messages quote these same names.
QString fileName(CharSet set) { return QString::fromLatin1(terminalFontFile(set)); }

// Reads a generated font file whole. A failed open is recorded as a non-fatal failure, and readAll
// on the unopened file then gives an empty array rather than stopping the test.
QByteArray builtFontBytes(CharSet set) {
    QFile file(QDir(builtFontFolder()).filePath(fileName(set)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

// Compares code ca's bitmap in font a with code cb's in font b; the four-iterator std::equal also
// returns false when the glyphs differ in length, so fonts of different cell sizes never match.
bool sameGlyph(const TerminalFont& a, std::uint8_t ca, const TerminalFont& b, std::uint8_t cb) {
    const auto ga = a.glyph(ca);
    const auto gb = b.glyph(cb);
    return std::equal(ga.begin(), ga.end(), gb.begin(), gb.end());
}

// The fonts the build made, read once for the whole suite.
class BuiltTerminalFonts : public ::testing::Test {
protected:
    // Runs once before the suite: a GUI application must exist before fonts are registered, and
    // the instance is kept in a static so every test shares the same loaded fonts.
    static void SetUpTestSuite() {
        test::guiApp();
        fonts = new TerminalFonts(builtFontFolder());
        ASSERT_TRUE(fonts->registerFonts()) << "fonts in " << KYR_FONT_DIR;
    }
    // Destroying the shared object also gives its fonts up, as
    // RegisteredFontsAreGivenUpWithTheirObject checks, so later suites start with no active
    // instance.
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
    }
    // Dereferences without a check; valid only because a successful registration leaves a face for
    // both sets.
    static const TerminalFont& font(CharSet set) { return *fonts->font(set); }

    static TerminalFonts* fonts;
};
TerminalFonts* BuiltTerminalFonts::fonts = nullptr;

TEST_F(BuiltTerminalFonts, BothFacesLoadWithTwelveByTwentyCells) {
    // A successful registerFonts makes this instance the process-wide active one, and the static
    // cellSize is read from it.
    EXPECT_EQ(TerminalFonts::active(), fonts);
    EXPECT_EQ(TerminalFonts::cellSize(), QSize(12, 20));
    for (CharSet set : kBothSets) {
        ASSERT_TRUE(fonts->hasFace(set));
        EXPECT_EQ(font(set).face(), TerminalFonts::faceName(set));
        EXPECT_EQ(font(set).width(), 12);
        EXPECT_EQ(font(set).height(), 20);
        EXPECT_EQ(fonts->glyph(set, 'A').size(), QSize(12, 20));
    }
    EXPECT_STREQ(TerminalFonts::faceName(CharSet::Latin), "KYR_Font");
    EXPECT_STREQ(TerminalFonts::faceName(CharSet::Cyrillic), "KYR_FontR");
}

TEST_F(BuiltTerminalFonts, EveryCodeButTheSpaceHasInk) {
    for (CharSet set : kBothSets) {
        // All 256 codes, control codes included, must set at least one pixel; only 0x20 may be
        // blank, in both faces.
        for (int code = 0; code < 256; ++code) {
            const bool blank = font(set).isBlank(static_cast<std::uint8_t>(code));
            EXPECT_EQ(blank, code == ' ') << "set " << int(set) << " code " << code;
        }
    }
}

// Codes of the full and the half bar-graph block within one character set.
struct BarCase {
    CharSet set;
    std::uint8_t full;
    std::uint8_t half;
};

TEST_F(BuiltTerminalFonts, BarGraphCodesAreFullAndHalfBlocks) {
    // The Latin set keeps its bar blocks at 178 and 177, the Cyrillic set at 255 and 245.
    for (const BarCase bar : {BarCase{CharSet::Latin, 178, 177}, {CharSet::Cyrillic, 255, 245}}) {
        const TerminalFont& f = font(bar.set);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 12; ++x) {
                EXPECT_TRUE(f.pixel(bar.full, x, y)) << int(bar.full) << " " << x << "," << y;
                // The half block fills exactly the left 6 of the 12 columns in every row: at x = 5
                // the pixel must be set, at x = 6 clear.
                EXPECT_EQ(f.pixel(bar.half, x, y), x < 6) << int(bar.half) << " " << x << "," << y;
            }
        }
    }
    // The other set's bar codes are characters of their own.
    EXPECT_LT(font(CharSet::Cyrillic).inkCount(178), 12 * 20);
    // A full block has 12 * 20 = 240 set pixels; fewer shows the code holds some other character
    // in the other set.
    EXPECT_LT(font(CharSet::Latin).inkCount(255), 12 * 20);
    // The half-block code of one set must not draw the same glyph in the other set.
    EXPECT_FALSE(sameGlyph(font(CharSet::Cyrillic), 177, font(CharSet::Latin), 177));
    EXPECT_FALSE(sameGlyph(font(CharSet::Latin), 245, font(CharSet::Cyrillic), 245));
}

TEST_F(BuiltTerminalFonts, LettersOfTheUpperHalfDifferBetweenTheFacesAsciiDoesNot) {
    const TerminalFont& latin = font(CharSet::Latin);
    const TerminalFont& cyrillic = font(CharSet::Cyrillic);
    // 0xA0 is a-acute in the Latin set and the capital Be in the Cyrillic set.
    EXPECT_FALSE(sameGlyph(latin, 0xA0, cyrillic, 0xA0));
    // 0x8E is A-diaeresis and the capital A: the Cyrillic A is the Latin A.
    EXPECT_FALSE(sameGlyph(latin, 0x8E, cyrillic, 0x8E));
    // The Cyrillic capital A at 0x8E reuses the Latin 'A' bitmap exactly.
    EXPECT_TRUE(sameGlyph(latin, 'A', cyrillic, 0x8E));
    // Printable ASCII 0x21..0x7E must be identical in both faces; the space and 0x7F fall outside
    // the range.
    for (int code = 0x21; code < 0x7F; ++code) {
        const auto c = static_cast<std::uint8_t>(code);
        EXPECT_TRUE(sameGlyph(latin, c, cyrillic, c)) << code;
    }
}

// All 94 printable Latin codes must differ pairwise, 94 * 93 / 2 = 4371 comparisons, so no glyph
// is a copy of another.
TEST_F(BuiltTerminalFonts, PrintableAsciiGlyphsAreAllDistinct) {
    const TerminalFont& latin = font(CharSet::Latin);
    for (int a = 0x21; a < 0x7F; ++a)
        for (int b = a + 1; b < 0x7F; ++b)
            EXPECT_FALSE(
                sameGlyph(latin, static_cast<std::uint8_t>(a), latin, static_cast<std::uint8_t>(b)))
                << char(a) << " and " << char(b);
}

// Both faces draw a character the same, wherever each set keeps it: the glyphs follow the
// character tables.
TEST_F(BuiltTerminalFonts, ACharacterOfBothSetsHasOneGlyph) {
    // Maps each Unicode character of the Latin upper half to its Latin code. The bar codes 177 and
    // 178 are left out because their glyphs are checked as blocks, and emplace keeps the first
    // code when two codes give one character.
    std::map<char32_t, std::uint8_t> latinCodes;
    for (int code = 0x80; code < 256; ++code) {
        if (code == 177 || code == 178) continue;
        latinCodes.emplace(termToUnicode(static_cast<std::uint8_t>(code), CharSet::Latin),
                           static_cast<std::uint8_t>(code));
    }
    int shared = 0;
    for (int code = 0x80; code < 256; ++code) {
        // Skips the Cyrillic bar codes; characters at or below U+00A0 are skipped too, so only
        // characters above it that both sets contain are compared.
        if (code == 245 || code == 255) continue;
        const char32_t ch = termToUnicode(static_cast<std::uint8_t>(code), CharSet::Cyrillic);
        const auto latin = latinCodes.find(ch);
        if (latin == latinCodes.end() || ch <= 0xA0) continue;
        ++shared;
        EXPECT_TRUE(sameGlyph(font(CharSet::Latin), latin->second, font(CharSet::Cyrillic),
                              static_cast<std::uint8_t>(code)))
            << "U+" << std::hex << unsigned(ch);
    }
    // At least five shared characters must be found, so the check cannot pass by comparing none.
    EXPECT_GE(shared, 5);
}

TEST_F(BuiltTerminalFonts, DrawTextPutsOneGlyphPerCellInTheInkColour) {
    // Four cells wide and 24 rows high: text is drawn at y = 2, leaving two empty rows above and
    // below the 20-row cells.
    QImage image(4 * 12, 20 + 4, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // The string holds the Latin full block (0xB2 = 178), half block (0xB1 = 177), a space and
        // 'A'; the painter's scope ends before pixels are read.
        fonts->drawText(painter, QPoint(0, 2), CharSet::Latin, "\xB2\xB1 A", Qt::red);
    }
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 48; ++x) {
            // Maps each image pixel to its cell and glyph coordinates; for example x = 30, y = 7
            // is cell 2 (the space), column 6, glyph row 5, which must stay white.
            const int cell = x / 12;
            const int gx = x % 12;
            const int gy = y - 2;
            bool ink = false;
            if (gy >= 0 && gy < 20) {
                const std::uint8_t codes[] = {0xB2, 0xB1, ' ', 'A'};
                ink = font(CharSet::Latin).pixel(codes[cell], gx, gy);
            }
            // Every pixel is either pure red ink or untouched white, so drawing must fill no
            // background and blend no edges.
            EXPECT_EQ(image.pixelColor(x, y), ink ? QColor(Qt::red) : QColor(Qt::white))
                << x << "," << y;
        }
    }
}

TEST_F(BuiltTerminalFonts, GeneratedFilesDecodeAsTheirFaces) {
    for (CharSet set : kBothSets) {
        const QByteArray data = builtFontBytes(set);
        // Decoding the generated bytes must give exactly the font the loader registered, by
        // TerminalFont's equality.
        const auto decoded = decodeTerminalFont(std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t*>(data.constData()), data.size()));
        ASSERT_TRUE(decoded.has_value()) << terminalFontFile(set);
        EXPECT_EQ(*decoded, font(set));
    }
}

// A folder holding font files as a case describes them.
class FontFolder {
public:
    // Writes data as a set's font file in the temporary folder; a failed open fails the test at
    // that point.
    void put(CharSet set, const QByteArray& data) {
        QFile file(path(set));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    void putBuilt(CharSet set) { put(set, builtFontBytes(set)); }
    // Creates a directory where the set's file is expected, so reading it as a file must fail.
    void putFolderInstead(CharSet set) { ASSERT_TRUE(QDir().mkpath(path(set))); }
    QString path(CharSet set) const { return dir.filePath(fileName(set)); }
    QString folder() const { return dir.path(); }

private:
    // A QTemporaryDir removes itself and its contents when destroyed, so each case gets a fresh
    // folder.
    QTemporaryDir dir;
};

// Encodes a font to file bytes, or gives an empty array when encodeTerminalFont returns nothing.
QByteArray encodedFont(const TerminalFont& font) {
    const auto data = encodeTerminalFont(font);
    return data ? QByteArray(reinterpret_cast<const char*>(data->data()),
                             static_cast<qsizetype>(data->size()))
                : QByteArray();
}

// One broken-folder case: a label for the trace, the setup that fills the folder, and the exact
// error text expected.
struct BadFontCase {
    const char* what;
    std::function<void(FontFolder&)> prepare;
    const char* message;
};

// Each case leaves at least one file unreadable. Where both are bad, as in "no files" and "files
// swapped", the expected text names KYRFONT.FON, so the Latin file is reported first.
const BadFontCase kBadFontCases[] = {
    {"no files", [](FontFolder&) {}, "Cannot read file KYRFONT.FON"},
    {"Cyrillic only", [](FontFolder& f) { f.putBuilt(CharSet::Cyrillic); },
     "Cannot read file KYRFONT.FON"},
    {"Latin only", [](FontFolder& f) { f.putBuilt(CharSet::Latin); },
     "Cannot read file KYRFONTR.FON"},
    {"Latin truncated",
     [](FontFolder& f) {
         // One byte shorter than the built file.
         f.put(CharSet::Latin, builtFontBytes(CharSet::Latin).chopped(1));
         f.putBuilt(CharSet::Cyrillic);
     },
     "Cannot read file KYRFONT.FON"},
    {"Cyrillic truncated to its header",
     [](FontFolder& f) {
         f.putBuilt(CharSet::Latin);
         // Keeps only the first 44 bytes of the Cyrillic file.
         f.put(CharSet::Cyrillic, builtFontBytes(CharSet::Cyrillic).left(44));
     },
     "Cannot read file KYRFONTR.FON"},
    {"Latin empty",
     [](FontFolder& f) {
         f.put(CharSet::Latin, QByteArray());
         f.putBuilt(CharSet::Cyrillic);
     },
     "Cannot read file KYRFONT.FON"},
    {"Cyrillic garbage",
     [](FontFolder& f) {
         f.putBuilt(CharSet::Latin);
         // A file of repeated filler bytes that is no valid font.
         f.put(CharSet::Cyrillic, QByteArray(10288, '\x5A'));
     },
     "Cannot read file KYRFONTR.FON"},
    {"Cyrillic with a byte appended",
     [](FontFolder& f) {
         f.putBuilt(CharSet::Latin);
         f.put(CharSet::Cyrillic, builtFontBytes(CharSet::Cyrillic) + '\0');
     },
     "Cannot read file KYRFONTR.FON"},
    {"Latin with a glyph byte changed",
     [](FontFolder& f) {
         QByteArray data = builtFontBytes(CharSet::Latin);
         // Flips one bit of one byte inside the file; this must be rejected as well.
         data[1000] = static_cast<char>(data[1000] ^ 0x40);
         f.put(CharSet::Latin, data);
         f.putBuilt(CharSet::Cyrillic);
     },
     "Cannot read file KYRFONT.FON"},
    {"files swapped",
     [](FontFolder& f) {
         // Each file is valid but holds the other face, so loading must check which face a file
         // contains.
         f.put(CharSet::Latin, builtFontBytes(CharSet::Cyrillic));
         f.put(CharSet::Cyrillic, builtFontBytes(CharSet::Latin));
     },
     "Cannot read file KYRFONT.FON"},
    {"Cyrillic of another cell size",
     [](FontFolder& f) {
         f.putBuilt(CharSet::Latin);
         // A valid encoding whose cells are 16 pixels wide, which must be rejected next to the
         // 12-wide Latin face.
         f.put(CharSet::Cyrillic, encodedFont(TerminalFont("KYR_FontR", 16, 20)));
     },
     "Cannot read file KYRFONTR.FON"},
    {"Latin a folder",
     [](FontFolder& f) {
         f.putFolderInstead(CharSet::Latin);
         f.putBuilt(CharSet::Cyrillic);
     },
     "Cannot read file KYRFONT.FON"},
    {"Latin far too large",
     [](FontFolder& f) {
         // Twenty copies of a valid file joined into one.
         f.put(CharSet::Latin, builtFontBytes(CharSet::Latin).repeated(20));
         f.putBuilt(CharSet::Cyrillic);
     },
     "Cannot read file KYRFONT.FON"},
};

class TerminalFontsMissing : public ::testing::Test {
protected:
    // Each test starts and ends in English, so a test that switches language leaves no trace; the
    // dialog member records the messages.
    void SetUp() override {
        test::guiApp();
        setLanguage(LangEnglish);
    }
    void TearDown() override { setLanguage(LangEnglish); }
    test::RecordingDialog dialog;
};

TEST_F(TerminalFontsMissing, AFontThatCannotBeReadIsReportedAndNothingIsKept) {
    for (const BadFontCase& c : kBadFontCases) {
        SCOPED_TRACE(c.what);
        FontFolder folder;
        c.prepare(folder);
        dialog.clear();
        // A fresh TerminalFonts per case. After a failure neither face may be kept, not even the
        // one whose file was good, and no instance becomes active.
        TerminalFonts fonts(folder.folder());
        EXPECT_FALSE(fonts.registerFonts());
        // Exactly one message, even when both files are bad.
        ASSERT_EQ(dialog.entries.size(), 1u);
        EXPECT_EQ(dialog.entries[0].kind, MsgKind::Error);
        EXPECT_EQ(dialog.entries[0].title, "ERROR");
        EXPECT_EQ(dialog.entries[0].text, c.message);
        EXPECT_FALSE(fonts.hasFace(CharSet::Latin));
        EXPECT_FALSE(fonts.hasFace(CharSet::Cyrillic));
        EXPECT_EQ(fonts.font(CharSet::Latin), nullptr);
        EXPECT_TRUE(fonts.glyph(CharSet::Latin, 'A').isNull());
        EXPECT_EQ(TerminalFonts::active(), nullptr);
    }
}

TEST_F(TerminalFontsMissing, TheMessageFollowsTheLanguage) {
    FontFolder folder;
    folder.putBuilt(CharSet::Latin);
    // The message title and text come from the language set at this point.
    setLanguage(LangCzech);
    TerminalFonts fonts(folder.folder());
    EXPECT_FALSE(fonts.registerFonts());
    ASSERT_EQ(dialog.entries.size(), 1u);
    EXPECT_EQ(dialog.entries[0].title, "CHYBA");
    EXPECT_EQ(dialog.entries[0].text, "Nelze přečíst soubor KYRFONTR.FON");
}

TEST_F(TerminalFontsMissing, DrawingWithoutFontsDrawsNothing) {
    // Never registered, and the temporary folder is gone at the end of the expression; drawText
    // must then draw nothing.
    TerminalFonts fonts(QTemporaryDir().path());
    QImage image(24, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        fonts.drawText(painter, QPoint(0, 0), CharSet::Latin, "\xB2\xB2", Qt::black);
    }
    // Pixel (5,5) lies inside the first full-block cell and would be ink had anything been drawn.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
}

TEST_F(TerminalFontsMissing, RegisteredFontsAreGivenUpWithTheirObject) {
    {
        TerminalFonts fonts(builtFontFolder());
        ASSERT_TRUE(fonts.registerFonts());
        EXPECT_EQ(TerminalFonts::active(), &fonts);
        // removeFonts clears the active pointer and the faces, and registering again on the same
        // object must work.
        fonts.removeFonts();
        EXPECT_EQ(TerminalFonts::active(), nullptr);
        EXPECT_FALSE(fonts.hasFace(CharSet::Latin));
        ASSERT_TRUE(fonts.registerFonts());
        EXPECT_EQ(TerminalFonts::active(), &fonts);
    }
    // Leaving the scope destroys the object while its fonts are registered, which must also clear
    // the active instance.
    EXPECT_EQ(TerminalFonts::active(), nullptr);
    EXPECT_TRUE(dialog.entries.empty());
}

// The whole start: with the fonts the main window comes up and the loop runs; without them
// the run ends with the message before any window exists.
class ProgramStartTest : public TerminalFontsMissing {
protected:
    // Start parameters: settings in a temporary kyr.ini, a single font folder, a callback
    // recording each main-window change, and a loop callback that samples state once and returns 7
    // as the exit code.
    ProgramStart start(const QString& fontFolder) {
        ProgramStart s;
        s.settingsPath = settingsDir.filePath("kyr.ini");
        s.fontFolders = {fontFolder};
        s.mainWindowChanged = [this](QWidget* w) { windows.push_back(w); };
        s.loop = [this] {
            ++loops;
            fontsDuringLoop = TerminalFonts::active() != nullptr;
            // The main window counts as shown only if the last reported window is a TMainMDIForm
            // and is visible while the loop runs.
            mainVisible = !windows.empty() && qobject_cast<TMainMDIForm*>(windows.back()) &&
                          windows.back()->isVisible();
            // A distinct exit code that runMainWindow is expected to return unchanged.
            return 7;
        };
        return s;
    }

    QTemporaryDir settingsDir;
    std::vector<QWidget*> windows;
    int loops = 0;
    bool fontsDuringLoop = false;
    bool mainVisible = false;
};

TEST_F(ProgramStartTest, WithTheFontsTheMainWindowRunsAndTheFontsGoAtTheEnd) {
    EXPECT_EQ(runMainWindow(start(builtFontFolder())), 7);
    EXPECT_EQ(loops, 1);
    EXPECT_TRUE(fontsDuringLoop);
    EXPECT_TRUE(mainVisible);
    // Two changes are reported: the main window when it appears, then nullptr when it goes at the
    // end.
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows.back(), nullptr);
    EXPECT_EQ(TerminalFonts::active(), nullptr);
    EXPECT_TRUE(dialog.entries.empty());
}

TEST_F(ProgramStartTest, WithoutAFontTheRunEndsBeforeAnyWindow) {
    for (const CharSet present : kBothSets) {
        FontFolder folder;
        folder.putBuilt(present);
        dialog.clear();
        windows.clear();
        // With one font file absent the run returns 1 without entering the loop or reporting a
        // window; the message names the absent file.
        EXPECT_EQ(runMainWindow(start(folder.folder())), 1);
        EXPECT_EQ(loops, 0);
        EXPECT_TRUE(windows.empty());
        EXPECT_EQ(TerminalFonts::active(), nullptr);
        ASSERT_EQ(dialog.texts().size(), 1u);
        EXPECT_EQ(dialog.texts()[0], present == CharSet::Latin ? "Cannot read file KYRFONTR.FON"
                                                               : "Cannot read file KYRFONT.FON");
    }
}

TEST_F(ProgramStartTest, TheFontMessageIsInTheLanguageOfTheSettings) {
    QSettings ini(settingsDir.filePath("kyr.ini"), QSettings::IniFormat);
    // Language value 1 in the settings file is read before the fonts are loaded, so the font error
    // already appears in German.
    ini.setValue("Language/language", 1);
    ini.sync();
    FontFolder folder;
    EXPECT_EQ(runMainWindow(start(folder.folder())), 1);
    ASSERT_EQ(dialog.entries.size(), 1u);
    EXPECT_EQ(dialog.entries[0].title, "FEHLER");
    EXPECT_EQ(dialog.entries[0].text, "Datei kann nicht gelesen werden: KYRFONT.FON");
}

}  // namespace
}  // namespace kyr
