/*
 * Tests a print dialog on the boiler example project: its option defaults, how the options shape
 * the built PrintDocument, page selection checking and filtering, preview paging and zoom, and
 * writing PDF files. The fixture loads the example, gives it to a fresh dialog and sizes the
 * dialog. The recorder collects every message and supplies the answers the tests push. Widgets are
 * found by object name through `child`, which reports a missing one by name.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <filesystem>

#include "GuiTestSupport.h"
#include "RecordingDialog.h"
#include "app/PrintDlg.h"
#include "app/WindowPictures.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "model/Texts.h"
#include "print/PrintDocument.h"

namespace kyr {
namespace {

using test::findNamed;

class PrintDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::guiApp();
        setLanguage(LangEnglish);
        // The load is asserted, so a missing example stops the test before the dialog is used.
        data_ = TKyrData::FromFile(KYR_EXAMPLES_DIR "/boiler-t240e.kyr");
        ASSERT_FALSE(data_->LoadFailed());
        dialog_ = std::make_unique<TPrintDialog>();
        dialog_->setProject(data_.get());
        dialog_->resize(700, 600);
    }

    template <typename W>
    W* child(const char* name) {
        W* w = findNamed<W>(dialog_.get(), name);
        // A missing widget is reported with its name, and the test goes on with null.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    void select(const char* pages) {
        // The radio button has to be clicked first: it enables the edit that the text goes into.
        child<QRadioButton>("RadioButtSelPages")->click();
        child<QLineEdit>("EditSel")->setText(QString::fromLatin1(pages));
    }

    test::RecordingDialog recorder_;
    std::unique_ptr<TKyrData> data_;
    std::unique_ptr<TPrintDialog> dialog_;
};

TEST_F(PrintDialogTest, OptionsStartAtTheirDefaults) {
    for (const char* ticked : {"ListOnlyBtn", "BoxCondensed", "BoxWhiteForms", "RadioButtAllPages",
                               "RadioButtOddAndEven"})
        EXPECT_TRUE(child<QAbstractButton>(ticked)->isChecked()) << ticked;
    for (const char* clear :
         {"DetailedBtn", "BoxFuncTable", "BoxFuncComplete", "BoxWhiteScreens", "BoxCrossRef"})
        EXPECT_FALSE(child<QAbstractButton>(clear)->isChecked()) << clear;
    EXPECT_FALSE(child<QLineEdit>("EditSel")->isEnabled());
    EXPECT_EQ(child<QLineEdit>("EditSel")->maxLength(), 250);
    EXPECT_FALSE(child<QCheckBox>("BoxCrossRef")->isHidden());
    EXPECT_EQ(child<QCheckBox>("BoxCrossRef")->text(), "Cross-reference");
    EXPECT_EQ(child<QPushButton>("PrintBtn")->text(), "Print");
    EXPECT_EQ(child<QPushButton>("SavePdfBtn")->text(), "Save as PDF…");
    const PrintOptions o = dialog_->options();
    // The options read back agree with the ticked and cleared boxes above.
    EXPECT_FALSE(o.exdDetailed || o.functionTable || o.completeListing || o.crossReference);
    EXPECT_TRUE(o.condensed && o.whiteForms);
}

// Whether any item of the printout shows `text`.
bool shows(const PrintDocument& doc, const QString& text) {
    // Matches whole item texts on every page, not parts of them.
    for (const PrintPage& page : doc.pages)
        for (const PageItem& item : page.items)
            if (item.text == text) return true;
    return false;
}

TEST_F(PrintDialogTest, CrossReferenceAddsItsSectionToThePrintout) {
    EXPECT_FALSE(dialog_->options().crossReference);
    // Ticking the box changes the options at once, with no other action needed.
    child<QCheckBox>("BoxCrossRef")->setChecked(true);
    EXPECT_TRUE(dialog_->options().crossReference);
    const QTemporaryDir dir;
    // Saving builds the document that `document()` then returns.
    EXPECT_TRUE(dialog_->SavePdf(dir.filePath(QStringLiteral("xref.pdf"))));
    const PrintDocument& printed = dialog_->document();
    EXPECT_TRUE(shows(printed, QStringLiteral("Cross-reference:")));
    EXPECT_TRUE(shows(printed, QStringLiteral("Control Table: SCRN")));
    child<QCheckBox>("BoxCrossRef")->setChecked(false);
    // After unticking, the document no longer has the cross-reference section.
    EXPECT_FALSE(shows(dialog_->document(), QStringLiteral("Cross-reference:")));
}

TEST_F(PrintDialogTest, WithoutAProjectTheDialogDoesNotShow) {
    TPrintDialog dialog;
    // With no project Execute shows nothing, and no pages are to be sent.
    dialog.Execute(nullptr);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.pagesToSend(false).empty());
}

TEST_F(PrintDialogTest, SelectedPagesPutOneIntoTheEmptyEditAndAFaultIsSelected) {
    child<QRadioButton>("RadioButtSelPages")->click();
    auto* edit = child<QLineEdit>("EditSel");
    EXPECT_TRUE(edit->isEnabled());
    // Choosing selected pages puts "1" into the empty edit.
    EXPECT_EQ(edit->text(), "1");
    struct Case {
        const char* typed;
        const char* shown;
        const char* selected;
    };
    // Each case gives the typed text, the text after the check (spaces after commas removed) and
    // the part left selected as the fault. Examples are the lower end of "5-3", the page 0, a
    // dangling dash and the second comma.
    const Case cases[] = {{"5-3", "5-3", "3"}, {"1, 0", "1,0", "0"}, {"3-", "3-", "-"},
                          {"1--4", "1--4", "-"}, {"2,,3", "2,,3", ","}};
    for (const Case& c : cases) {
        edit->setText(QString::fromLatin1(c.typed));
        EXPECT_FALSE(dialog_->CheckPageSelection()) << c.typed;
        EXPECT_EQ(edit->text(), c.shown) << c.typed;
        EXPECT_EQ(edit->selectedText(), c.selected) << c.typed;
    }
    edit->setText(QStringLiteral("1, 3, 5-12"));
    // A list of pages and ranges passes the check.
    EXPECT_TRUE(dialog_->CheckPageSelection());
    EXPECT_TRUE(recorder_.entries.empty());  // refused without a message
    child<QRadioButton>("RadioButtAllPages")->click();
    EXPECT_FALSE(edit->isEnabled());
}

TEST_F(PrintDialogTest, TheFilterAndTheSelectionChooseThePagesAndAMissingPageAsks) {
    // The complete function listing is ticked so the document has at least two pages.
    child<QCheckBox>("BoxFuncComplete")->setChecked(true);
    const int count = dialog_->document().pageCount();
    ASSERT_GE(count, 2);
    child<QRadioButton>("RadioButtEvenPages")->click();
    // With even pages only, the first page to send is 2.
    EXPECT_EQ(dialog_->pagesToSend(false).front(), 2);
    child<QRadioButton>("RadioButtOddAndEven")->click();
    // The middle page, five past the last, does not exist.
    select(("1," + std::to_string(count + 5) + ",2").c_str());
    bool stopped = false;
    // With no answer queued the question stops the run. Only page 1, taken before it, is returned,
    // and one question is recorded.
    EXPECT_EQ(dialog_->pagesToSend(false, &stopped), std::vector<int>{1});
    EXPECT_TRUE(stopped);
    ASSERT_EQ(recorder_.texts().size(), 1u);
    EXPECT_EQ(recorder_.texts()[0], "Page " + std::to_string(count + 5) +
                                        " doesn't exist; do you want to continue?");
    recorder_.answers.push_back(Answer::Yes);
    // A Yes answer skips the missing page, so pages 1 and 2 are sent.
    EXPECT_EQ(dialog_->pagesToSend(false, &stopped), (std::vector<int>{1, 2}));
    EXPECT_FALSE(stopped);
}

TEST_F(PrintDialogTest, PreviewShowsPagesWithZoomBetweenOneAndFour) {
    child<QCheckBox>("BoxFuncComplete")->setChecked(true);
    auto* tabs = child<QTabWidget>("PageControl");
    // Tab 1 is the preview, which opens on page 1.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(dialog_->previewPage(), 1);
    auto* image = child<QLabel>("PreviewImage");
    EXPECT_FALSE(image->pixmap().isNull());
    auto* in = child<QToolButton>("ZoomInBtn");
    auto* out = child<QToolButton>("ZoomOutBtn");
    EXPECT_FALSE(out->isEnabled());
    const int width = image->pixmap().width();
    // Zoom doubles from 1 to 2 to 4, and a further click stays at 4 with zoom in disabled.
    for (int expected : {2, 4, 4}) {
        dialog_->ZoomInBtnClick();
        EXPECT_EQ(dialog_->zoom(), expected);
    }
    EXPECT_FALSE(in->isEnabled());
    EXPECT_EQ(image->pixmap().width(), width * 4);
    // A zoomed image shows the open hand; back at zoom 1 it shows the arrow.
    EXPECT_EQ(image->cursor().shape(), Qt::OpenHandCursor);
    for (int expected : {2, 1, 1}) {
        dialog_->ZoomOutBtnClick();
        EXPECT_EQ(dialog_->zoom(), expected);
    }
    EXPECT_EQ(image->cursor().shape(), Qt::ArrowCursor);

    const int count = dialog_->document().pageCount();
    auto* page = child<QLineEdit>("PageEdit");
    child<QToolButton>("PageUpBtn")->click();
    EXPECT_EQ(dialog_->previewPage(), 2);
    page->setText(QStringLiteral("999"));
    // A page past the end goes to the last page, and the edit shows that page.
    emit page->returnPressed();
    EXPECT_EQ(dialog_->previewPage(), count);  // the last page that exists
    EXPECT_EQ(page->text(), QString::number(count));
    page->setText(QStringLiteral("0"));
    // Page 0 is refused and the edit goes back to the page shown.
    emit page->returnPressed();
    EXPECT_EQ(page->text(), QString::number(count));
    dialog_->ShowPreviewPage(1);
    // PageDown from page 1 stays on page 1.
    child<QToolButton>("PageDownBtn")->click();
    EXPECT_EQ(dialog_->previewPage(), 1);
}

TEST_F(PrintDialogTest, SaveAsPdfWritesTheSelectedPagesAndPrintSendsThePreviewedOne) {
    const QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    child<QCheckBox>("BoxFuncTable")->setChecked(true);
    ASSERT_TRUE(dialog_->SavePdf(pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    EXPECT_EQ(dialog_->windowTitle(), "Print   ...done");

    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    // PDF output is set on the dialog's printer, so Print writes the file instead of printing on
    // paper.
    dialog_->printer().setOutputFormat(QPrinter::PdfFormat);
    dialog_->printer().setOutputFileName(printed);
    child<QTabWidget>("PageControl")->setCurrentIndex(1);
    dialog_->PrintBtnClick();
    EXPECT_GT(QFileInfo(printed).size(), 1000);
    EXPECT_EQ(dialog_->windowTitle(), "Print   ...done");
    // After a save, no ".part" file is left beside the PDF.
    EXPECT_FALSE(QFileInfo::exists(pdf + ".part"));
}

TEST_F(PrintDialogTest, SaveAsPdfRefusesWhatIsNoWritableFileAndKeepsWhatWasThere) {
    namespace fs = std::filesystem;
    const QTemporaryDir dir;
    // A folder named like a PDF, a file with its write bits removed, and a file that has a ".part"
    // file beside it.
    const QString folder = dir.filePath(QStringLiteral("folder.pdf"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.pdf")));
    const QString locked = dir.filePath(QStringLiteral("locked.pdf"));
    const QString kept = dir.filePath(QStringLiteral("kept.pdf"));
    for (const QString& file : {locked, kept}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("older");
    }
    fs::permissions(locked.toStdString(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Someone's file with the name of the file being written must stay too.
    QFile part(kept + ".part");
    // A ".part" file that was already there before the save.
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    part.write("mine");
    part.close();

    // Each path the dialog refuses, with the reason its message must give.
    const struct {
        QString path;
        std::string reason;
    } refused[] = {
        {folder, "not a file but a folder or device"},
        {locked, "the file is write-protected"},
        {dir.filePath(QStringLiteral("no/such/x.pdf")), "the folder does not exist"},
    };
    for (const auto& c : refused) {
        recorder_.clear();
        EXPECT_FALSE(dialog_->SavePdf(c.path));
        EXPECT_EQ(recorder_.texts(),
                  std::vector<std::string>{"Cannot write file " + c.path.toStdString() + " (" + c.reason + ")"});
    }
    // The refused targets keep what they had.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    QFile older(locked);
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), "older");

    ASSERT_TRUE(dialog_->SavePdf(kept));
    QFile written(kept);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The save writes a PDF under the kept name and leaves the ".part" file that was already there
    // untouched.
    EXPECT_TRUE(written.readAll().startsWith("%PDF"));
    ASSERT_TRUE(part.open(QIODevice::ReadOnly));
    EXPECT_EQ(part.readAll(), "mine");
    // Four entries remain (the folder, locked, kept and its ".part"), so saving left no extra
    // file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(), 4);
}

TEST_F(PrintDialogTest, WindowPicturesShowTheProjectPagesWithoutChangingTheProject) {
    // The pictures come from the loaded project, and the modified check below shows that rendering
    // them leaves it unchanged.
    TWindowPictures pictures(*data_);
    for (auto page : {TPrintPictures::ProjectPage::Setup, TPrintPictures::ProjectPage::Comm}) {
        const QImage image = pictures.projectPicture(page, true);
        EXPECT_GT(image.width(), 100);
        EXPECT_GT(image.height(), 50);
    }
    EXPECT_FALSE(data_->IsModified());
}

}  // namespace
}  // namespace kyr
