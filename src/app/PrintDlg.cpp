/*
 * Runs the print dialog: a setup tab for the listing options, page range and printer, and a
 * preview tab that shows one laid-out page with zoom and drag-scrolling. The PrintDocument is
 * built lazily from the project, the options and the printer's page size. The page painter is
 * built from that document, and optionsChanged drops both so the next use rebuilds them. Printing
 * and PDF export both take their pages from pagesToSend. The printing_ and cancel_ flags let
 * Cancel, closing the window and tab switches act safely while a print run pumps events.
 */
#include "app/PrintDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/WindowPictures.h"
#include "model/DataClass.h"
#include "model/Texts.h"
#include "model/UserDialog.h"
#include "print/PageBitmap.h"
#include "print/PagePainter.h"
#include "print/PrintLayout.h"
#include "print/PrintOutput.h"
#include "print/PrintTexts.h"
#include "qt/QtText.h"

namespace kyr {

namespace t = printtexts;

namespace {

// Tab indices; they must match the order of the addTab calls in the constructor.
constexpr int SetupSheet = 0;
constexpr int PreviewSheet = 1;
// Pixels taken off the viewport in each direction before a page is fitted into it.
constexpr int PreviewMargin = 2;

// Sets the Qt object name and hands back the same pointer, so a widget can be created, named and
// stored in one expression.
template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

// HighResolution makes the printer work at the device's full resolution, which the page bitmap
// size is derived from. SetLanguageTexts runs last because it touches every widget built before
// it.
TPrintDialog::TPrintDialog(QWidget* parent) : QDialog(parent), printer_(QPrinter::HighResolution) {
    setObjectName(QStringLiteral("PrintDialog"));
    printer_.setDocName(QStringLiteral("Kyr"));
    pageControl_ = named(new QTabWidget(this), "PageControl");
    // The sheets are created without a parent; addTab reparents them to the tab widget.
    auto* setupSheet = named(new QWidget, "SetupSheet");
    auto* previewSheet = named(new QWidget, "PreviewSheet");
    buildSetupSheet(setupSheet);
    buildPreviewSheet(previewSheet);
    pageControl_->addTab(setupSheet, QString());
    pageControl_->addTab(previewSheet, QString());
    connect(pageControl_, &QTabWidget::currentChanged, this, &TPrintDialog::PageControlChange);

    printBtn_ = named(new QPushButton(this), "PrintBtn");
    savePdfBtn_ = named(new QPushButton(this), "SavePdfBtn");
    cancelBtn_ = named(new QPushButton(this), "CancelBtn");
    printBtn_->setDefault(true);
    connect(printBtn_, &QPushButton::clicked, this, &TPrintDialog::PrintBtnClick);
    // An empty path means the user cancelled the file dialog, so nothing is written.
    connect(savePdfBtn_, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, qtr(t::SavePdfBtn), QString(),
                                                          qtr(t::PdfFilter));
        if (!path.isEmpty()) SavePdf(path);
    });
    connect(cancelBtn_, &QPushButton::clicked, this, &TPrintDialog::CancelBtnClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(printBtn_);
    buttons->addWidget(savePdfBtn_);
    buttons->addWidget(cancelBtn_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pageControl_);
    layout->addLayout(buttons);
    SetLanguageTexts();
}

TPrintDialog::~TPrintDialog() = default;

void TPrintDialog::buildSetupSheet(QWidget* sheet) {
    // The defaults set here (list only, condensed, white forms) are what options() reads until the
    // user changes them.
    radioGroupExd_ = named(new QGroupBox(sheet), "RadioGroupEXD");
    listOnly_ = named(new QRadioButton(radioGroupExd_), "ListOnlyBtn");
    detailed_ = named(new QRadioButton(radioGroupExd_), "DetailedBtn");
    listOnly_->setChecked(true);
    auto* exdLayout = new QVBoxLayout(radioGroupExd_);
    exdLayout->addWidget(listOnly_);
    exdLayout->addWidget(detailed_);

    screensGroup_ = named(new QGroupBox(sheet), "ScreensGroup");
    boxFuncTable_ = named(new QCheckBox(screensGroup_), "BoxFuncTable");
    boxFuncComplete_ = named(new QCheckBox(screensGroup_), "BoxFuncComplete");
    auto* screensLayout = new QVBoxLayout(screensGroup_);
    screensLayout->addWidget(boxFuncTable_);
    screensLayout->addWidget(boxFuncComplete_);

    boxCondensed_ = named(new QCheckBox(sheet), "BoxCondensed");
    boxWhiteForms_ = named(new QCheckBox(sheet), "BoxWhiteForms");
    boxWhiteScreens_ = named(new QCheckBox(sheet), "BoxWhiteScreens");
    boxCrossRef_ = named(new QCheckBox(sheet), "BoxCrossRef");
    boxCondensed_->setChecked(true);
    boxWhiteForms_->setChecked(true);

    pagesGroup_ = named(new QGroupBox(sheet), "PagesGroup");
    // Two sets of choices: which pages, and which of them by parity.
    auto* which = new QWidget(pagesGroup_);
    auto* parity = new QWidget(pagesGroup_);
    allPages_ = named(new QRadioButton(which), "RadioButtAllPages");
    selPages_ = named(new QRadioButton(which), "RadioButtSelPages");
    // The selection field stays disabled until Selected pages is chosen. The event filter checks
    // its text whenever it loses the focus.
    editSel_ = named(new QLineEdit(which), "EditSel");
    exampleLabel_ = named(new QLabel(which), "ExampleLabel");
    oddAndEven_ = named(new QRadioButton(parity), "RadioButtOddAndEven");
    oddPages_ = named(new QRadioButton(parity), "RadioButtOddPages");
    evenPages_ = named(new QRadioButton(parity), "RadioButtEvenPages");
    allPages_->setChecked(true);
    oddAndEven_->setChecked(true);
    editSel_->setMaxLength(SelectionLength);
    editSel_->setEnabled(false);
    editSel_->installEventFilter(this);
    auto* whichLayout = new QVBoxLayout(which);
    whichLayout->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* b : {allPages_, selPages_}) whichLayout->addWidget(b);
    whichLayout->addWidget(editSel_);
    whichLayout->addWidget(exampleLabel_);
    auto* parityLayout = new QVBoxLayout(parity);
    parityLayout->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* b : {oddAndEven_, oddPages_, evenPages_}) parityLayout->addWidget(b);
    parityLayout->addStretch();
    auto* pagesLayout = new QHBoxLayout(pagesGroup_);
    pagesLayout->addWidget(which);
    pagesLayout->addWidget(parity);
    connect(selPages_, &QRadioButton::clicked, this, &TPrintDialog::SelPagesClick);
    connect(allPages_, &QRadioButton::clicked, this, &TPrintDialog::AllPagesClick);

    setupBtn_ = named(new QPushButton(sheet), "SetupBtn");
    connect(setupBtn_, &QPushButton::clicked, this, &TPrintDialog::SetupBtnClick);

    // Only these toggles change the laid-out document. The page choices are left out because they
    // only pick pages from an existing document when printing.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             listOnly_, detailed_, boxFuncTable_, boxFuncComplete_, boxCondensed_, boxWhiteForms_,
             boxCrossRef_})
        connect(b, &QAbstractButton::toggled, this, &TPrintDialog::optionsChanged);

    // Row 0 holds the two groups, row 1 the check boxes and the pages group, and row 2 the setup
    // button across both columns. Row 3 stretches to push everything up.
    auto* grid = new QGridLayout(sheet);
    grid->addWidget(radioGroupExd_, 0, 0);
    grid->addWidget(screensGroup_, 0, 1);
    auto* boxes = new QVBoxLayout;
    for (QCheckBox* b : {boxCondensed_, boxWhiteForms_, boxWhiteScreens_, boxCrossRef_}) boxes->addWidget(b);
    boxes->addStretch();
    grid->addLayout(boxes, 1, 0);
    grid->addWidget(pagesGroup_, 1, 1);
    auto* setupRow = new QHBoxLayout;
    setupRow->addStretch();
    setupRow->addWidget(setupBtn_);
    grid->addLayout(setupRow, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
}

void TPrintDialog::buildPreviewSheet(QWidget* sheet) {
    scrollBox_ = named(new QScrollArea(sheet), "PreviewScrollBox");
    // Created without a parent; setWidget makes the scroll area its owner. The event filter gives
    // it drag-scrolling when zoomed.
    previewImage_ = named(new QLabel, "PreviewImage");
    previewImage_->setAlignment(Qt::AlignCenter);
    previewImage_->installEventFilter(this);
    scrollBox_->setWidget(previewImage_);
    scrollBox_->setAlignment(Qt::AlignCenter);
    scrollBox_->setMinimumSize(360, 420);

    zoomInBtn_ = named(new QToolButton(sheet), "ZoomInBtn");
    zoomOutBtn_ = named(new QToolButton(sheet), "ZoomOutBtn");
    zoomInBtn_->setText(QStringLiteral("+"));
    zoomOutBtn_->setText(QStringLiteral("−"));
    connect(zoomInBtn_, &QToolButton::clicked, this, &TPrintDialog::ZoomInBtnClick);
    connect(zoomOutBtn_, &QToolButton::clicked, this, &TPrintDialog::ZoomOutBtnClick);
    pageLabel_ = named(new QLabel(sheet), "PageLabel");
    pageEdit_ = named(new QLineEdit(sheet), "PageEdit");
    // The validator lets 0 through, but PageEditEnter turns back anything below 1. The width fits
    // six digits.
    pageEdit_->setValidator(new QIntValidator(0, LargestPageNumber, pageEdit_));
    pageEdit_->setMaximumWidth(pageEdit_->fontMetrics().horizontalAdvance(QStringLiteral("888888")));
    connect(pageEdit_, &QLineEdit::returnPressed, this, &TPrintDialog::PageEditEnter);
    auto* spin = named(new QWidget(sheet), "PageSpinButton");
    pageUpBtn_ = named(new QToolButton(spin), "PageUpBtn");
    pageDownBtn_ = named(new QToolButton(spin), "PageDownBtn");
    pageUpBtn_->setArrowType(Qt::UpArrow);
    pageDownBtn_->setArrowType(Qt::DownArrow);
    auto* spinLayout = new QVBoxLayout(spin);
    spinLayout->setContentsMargins(0, 0, 0, 0);
    spinLayout->setSpacing(0);
    spinLayout->addWidget(pageUpBtn_);
    spinLayout->addWidget(pageDownBtn_);
    connect(pageUpBtn_, &QToolButton::clicked, this, [this] { PageSpin(1); });
    connect(pageDownBtn_, &QToolButton::clicked, this, [this] { PageSpin(-1); });

    auto* bar = new QHBoxLayout;
    bar->addWidget(zoomInBtn_);
    bar->addWidget(zoomOutBtn_);
    bar->addStretch();
    bar->addWidget(pageLabel_);
    bar->addWidget(pageEdit_);
    bar->addWidget(spin);
    auto* layout = new QVBoxLayout(sheet);
    layout->addLayout(bar);
    layout->addWidget(scrollBox_, 1);
}

// Called from the constructor and again by each Execute, so a language change made between two
// openings shows up. Tabs are addressed by their fixed indices.
void TPrintDialog::SetLanguageTexts() {
    setWindowTitle(qtr(t::Print));
    pageControl_->setTabText(SetupSheet, qtr(t::SetupTab));
    pageControl_->setTabText(PreviewSheet, qtr(t::PreviewTab));
    radioGroupExd_->setTitle(qtr(t::ExdGroup));
    listOnly_->setText(qtr(t::ListOnly));
    detailed_->setText(qtr(t::Detailed));
    screensGroup_->setTitle(qtr(t::ScreensGroup));
    boxFuncTable_->setText(qtr(t::FuncTable));
    boxFuncComplete_->setText(qtr(t::FuncComplete));
    boxCondensed_->setText(qtr(t::Condensed));
    boxWhiteForms_->setText(qtr(t::WhiteForms));
    boxWhiteScreens_->setText(qtr(t::WhiteScreens));
    boxCrossRef_->setText(qtr(t::CrossReference));
    pagesGroup_->setTitle(qtr(t::PagesGroup));
    allPages_->setText(qtr(t::AllPages));
    selPages_->setText(qtr(t::SelPages));
    editSel_->setToolTip(qtr(t::SelHint));
    exampleLabel_->setText(qtr(t::SelExample));
    oddAndEven_->setText(qtr(t::OddAndEven));
    oddPages_->setText(qtr(t::OddPages));
    evenPages_->setText(qtr(t::EvenPages));
    setupBtn_->setText(qtr(t::SetupBtn));
    pageLabel_->setText(qtr(t::PageLabel));
    zoomInBtn_->setToolTip(qtr(t::ZoomIn));
    zoomOutBtn_->setToolTip(qtr(t::ZoomOut));
    printBtn_->setText(qtr(t::PrintBtn));
    savePdfBtn_->setText(qtr(t::SavePdfBtn));
    cancelBtn_->setText(qtr(t::CancelBtn));
}

// --- the project and its printout -------------------------------------------------------------

void TPrintDialog::setProject(TKyrData* project) {
    // A new project gets its own window pictures, or none when null. Zoom and the cancel flag
    // start fresh, and optionsChanged drops any document laid out for the previous project.
    project_ = project;
    pictures_ = project != nullptr ? std::make_unique<TWindowPictures>(*project) : nullptr;
    cancel_ = false;
    zoom_ = 1;
    optionsChanged();
}

void TPrintDialog::Execute(TKyrData* project) {
    if (project == nullptr) return;
    // A second call while the dialog is open only brings it to the front; the project it already
    // shows is kept.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    setProject(project);
    SetLanguageTexts();
    // Room for a readable page in the preview: most of the screen's height, A4-like across.
    if (const QScreen* shown = screen()) {
        const QSize room = shown->availableGeometry().size();
        resize(sizeHint().expandedTo(QSize(room.height() * 3 / 5, room.height() * 17 / 20)));
    }
    exec();
}

PrintOptions TPrintDialog::options() const {
    PrintOptions o;
    // exdDetailed is true only when the detailed radio button is chosen; list only yields false.
    o.exdDetailed = detailed_->isChecked();
    o.functionTable = boxFuncTable_->isChecked();
    o.completeListing = boxFuncComplete_->isChecked();
    o.condensed = boxCondensed_->isChecked();
    o.whiteForms = boxWhiteForms_->isChecked();
    o.crossReference = boxCrossRef_->isChecked();
    return o;
}

void TPrintDialog::optionsChanged() {
    // The painter is reset first because it was made from the document dropped next. An open
    // preview is redrawn at once with the current page number.
    painter_.reset();
    document_.reset();
    if (previewInFront()) ShowPreviewPage(previewPage_);
}

const PrintDocument& TPrintDialog::document() {
    if (!document_) {
        // With no project, a shared empty document is returned instead of laying anything out.
        static const PrintDocument none;
        if (project_ == nullptr) return none;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const PrintOptions o = options();
        // The page bitmap size depends on the printer's settings and the condensed option, so any
        // change of either needs a new layout.
        document_ = TPrintLayout(*project_, o, pageBitmapSize(printer_, o.condensed), pictures_.get()).run();
        QApplication::restoreOverrideCursor();
    }
    return *document_;
}

TPagePainter& TPrintDialog::pagePainter() {
    // Needs a project; each caller returns early when project_ is null.
    if (!painter_) painter_ = std::make_unique<TPagePainter>(*project_, document());
    return *painter_;
}

// --- pages ------------------------------------------------------------------------------------

bool TPrintDialog::CheckPageSelection() {
    // With All pages chosen there is nothing to check. Otherwise the text is parsed; on a fault
    // the field gets the checked text back, the focus, and the faulty span selected.
    if (!selPages_->isChecked()) return true;
    const PageSelection selection = checkPageSelection(editSel_->text().toStdString());
    if (selection.ok()) return true;
    editSel_->setText(QString::fromStdString(selection.text));
    editSel_->setFocus();
    editSel_->setSelection(static_cast<int>(selection.fault->start),
                           static_cast<int>(selection.fault->length));
    return false;
}

void TPrintDialog::SelPagesClick() {
    editSel_->setEnabled(true);
    // Filling in "1" means the field never starts empty.
    if (editSel_->text().isEmpty()) editSel_->setText(QStringLiteral("1"));
    editSel_->setFocus();
}

void TPrintDialog::AllPagesClick() { editSel_->setEnabled(false); }

std::vector<int> TPrintDialog::pagesToSend(bool forPreview, bool* stopped) {
    // stopped is optional; it reports whether the missing-page question stopped the run.
    if (stopped != nullptr) *stopped = false;
    if (project_ == nullptr) return {};
    const int count = document().pageCount();
    // The preview prints only the page shown, capped at the page count: page 7 of a 5-page
    // document sends {5}, and an empty document sends nothing.
    if (forPreview) return count > 0 ? std::vector<int>{std::min(previewPage_, count)} : std::vector<int>{};
    if (!CheckPageSelection()) return {};
    const PageFilter filter = oddPages_->isChecked()    ? PageFilter::Odd
                              : evenPages_->isChecked() ? PageFilter::Even
                                                        : PageFilter::OddAndEven;
    std::optional<PageSelection> selection;
    if (selPages_->isChecked()) selection = checkPageSelection(editSel_->text().toStdString());
    // The selection and the parity filter are applied to the page count. For each selected page
    // that does not exist, the user is asked yes or no.
    const PrintRun run = pagesToPrint(count, selection ? &*selection : nullptr, filter, [](int page) {
        return askYesNo(MsgKind::Question, kyr::tr(texts::TitleKyr), missingPageQuestion(page));
    });
    if (stopped != nullptr) *stopped = run.stopped;
    return run.pages;
}

// --- printing ---------------------------------------------------------------------------------

bool TPrintDialog::previewInFront() const { return pageControl_->currentIndex() == PreviewSheet; }

// Without an installed printer Qt's print dialog offers its PDF printer instead.
bool TPrintDialog::choosePrinterWhenNone() {
    // Returns at once unless the printer is a PDF printer with no file name.
    if (printer_.outputFormat() != QPrinter::PdfFormat || !printer_.outputFileName().isEmpty()) return true;
    // Installed printers exist, so the current printer is kept.
    if (!QPrinterInfo::availablePrinters().isEmpty()) return true;
    QPrintDialog chooser(&printer_, this);
    if (chooser.exec() != QDialog::Accepted) return false;
    // The chosen printer may have another page size, so the layout is dropped.
    optionsChanged();
    return true;
}

bool TPrintDialog::sendPages(QPrinter& printer, const std::vector<int>& pages) {
    printing_ = true;
    cancel_ = false;
    std::size_t sent = 0;
    // The callback shows the next page number in the title and pumps events so Cancel can be
    // clicked mid-run. Returning cancel_ stops the run. The counter never reads past the page
    // list.
    const bool done = printPages(printer, pagePainter(), pages, [&] {
        if (sent < pages.size())
            setWindowTitle(qtr(t::PrintPage) + QString::number(pages[sent++]) + QStringLiteral(" )"));
        QApplication::processEvents();
        return cancel_;
    });
    printing_ = false;
    // The done text is added only when every page went out.
    setWindowTitle(qtr(t::Print) + (done ? qtr(t::PrintDone) : QString()));
    // A confirmed cancel closes the dialog once printing has stopped.
    if (cancel_) reject();
    return done;
}

void TPrintDialog::PrintBtnClick() {
    // The printing_ check blocks a second run started from within the event pumping of the first.
    if (printing_ || project_ == nullptr) return;
    if (!choosePrinterWhenNone()) return;
    // With the preview tab in front, only the previewed page is printed.
    const std::vector<int> pages = pagesToSend(previewInFront());
    if (pages.empty()) return;
    sendPages(printer_, pages);
}

bool TPrintDialog::SavePdf(const QString& path) {
    if (printing_ || project_ == nullptr) return false;
    // Unlike the Print button, export always uses the setup tab's page choices, whichever tab is
    // in front.
    const std::vector<int> pages = pagesToSend(false);
    if (pages.empty()) return false;
    printing_ = true;
    const std::string failure = writePdf(path, pagePainter(), pages);
    printing_ = false;
    // writePdf reports trouble as a text; an empty text means success. The message names the path
    // and that text.
    if (!failure.empty()) {
        showError(std::string(kyr::tr(t::CannotWrite)) + path.toStdString() + " (" + failure + ")");
        return false;
    }
    setWindowTitle(qtr(t::Print) + qtr(t::PrintDone));
    return true;
}

void TPrintDialog::CancelBtnClick() {
    // While printing, Cancel only sets the flag after the user confirms. sendPages's callback sees
    // it, stops, and then closes the dialog.
    if (printing_) {
        if (!askYesNo(MsgKind::Question, kyr::tr(texts::TitleKyr), kyr::tr(t::CancelJob))) return;
        cancel_ = true;
        return;
    }
    cancel_ = true;
    reject();
}

void TPrintDialog::closeEvent(QCloseEvent* event) {
    // The window cannot be closed mid-run; the close is turned into the confirm-and-cancel path.
    if (printing_) {
        event->ignore();
        CancelBtnClick();
        return;
    }
    QDialog::closeEvent(event);
}

void TPrintDialog::SetupBtnClick() {
    QPrintDialog setup(&printer_, this);
    // Accepted printer settings may change the page size, so the layout is dropped.
    if (setup.exec() == QDialog::Accepted) optionsChanged();
}

// --- preview ----------------------------------------------------------------------------------

void TPrintDialog::PageControlChange(int index) {
    // Leaving the preview needs no work.
    if (index != PreviewSheet) return;
    if (printing_) {
        // Switching back re-enters this slot with the setup index, which returns at once. This
        // keeps the preview from laying out pages during a print run.
        pageControl_->setCurrentIndex(SetupSheet);
        return;
    }
    ShowPreviewPage(1);
}

void TPrintDialog::ShowPreviewPage(int page) {
    if (project_ == nullptr) return;
    const int count = document().pageCount();
    // The page is clamped to 1 through the page count, and to 1 when there are no pages. For
    // example, page 9 of a 4-page document shows page 4.
    previewPage_ = std::clamp(page, 1, std::max(1, count));
    pageEdit_->setText(QString::number(previewPage_));
    previewBitmap_ = pagePainter().pageImage(previewPage_);
    updatePreviewImage();
}

void TPrintDialog::updatePreviewImage() {
    // The zoom buttons keep zoom_ between 1 and MaxZoom. The hand cursor appears only when zoomed,
    // since that is when dragging works.
    zoomInBtn_->setEnabled(zoom_ < MaxZoom);
    zoomOutBtn_->setEnabled(zoom_ > 1);
    previewImage_->setCursor(zoom_ > 1 ? Qt::OpenHandCursor : Qt::ArrowCursor);
    // A null page image clears the label.
    if (previewBitmap_.isNull()) {
        previewImage_->clear();
        return;
    }
    const QSize box = scrollBox_->viewport()->size() - QSize(PreviewMargin, PreviewMargin);
    // The page keeps its proportions inside the box, then grows with the zoom.
    const QSize fitted = previewBitmap_.size().scaled(box.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio);
    const QImage shown = previewBitmap_.scaled(fitted * zoom_, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    previewImage_->setPixmap(QPixmap::fromImage(shown));
    previewImage_->resize(shown.size());
}

void TPrintDialog::ZoomInBtnClick() {
    if (zoom_ >= MaxZoom) return;
    // The zoom doubles on each click and halves on the way out, so it returns to 1 through the
    // same steps.
    zoom_ *= 2;
    updatePreviewImage();
}

void TPrintDialog::ZoomOutBtnClick() {
    if (zoom_ <= 1) return;
    zoom_ /= 2;
    updatePreviewImage();
}

void TPrintDialog::PageEditEnter() {
    bool ok = false;
    const int page = pageEdit_->text().toInt(&ok);
    // Text that is not a number, or is below 1, restores the shown page number. Numbers past the
    // end are clamped by ShowPreviewPage.
    if (!ok || page < 1) {
        pageEdit_->setText(QString::number(previewPage_));
        return;
    }
    ShowPreviewPage(page);
}

// The lower bound is kept here; ShowPreviewPage caps the upper one.
void TPrintDialog::PageSpin(int step) { ShowPreviewPage(std::max(1, previewPage_ + step)); }

void TPrintDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The page is refitted to the new viewport size.
    if (!previewBitmap_.isNull()) updatePreviewImage();
}

bool TPrintDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editSel_ && event->type() == QEvent::FocusOut) {
        QWidget* next = QApplication::focusWidget();
        // The check is skipped when the focus moves to Cancel or All pages, where the selection is
        // about to be dropped or disabled. Returning false lets the focus change go on.
        if (next != cancelBtn_ && next != allPages_ && selPages_->isChecked()) CheckPageSelection();
        return false;
    }
    // Dragging works only when zoomed; at zoom 1 the page already fits.
    if (watched != previewImage_ || zoom_ <= 1) return QDialog::eventFilter(watched, event);
    // Filtered events that are not mouse events pass through unchanged.
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (mouse == nullptr) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() != Qt::LeftButton) break;
            dragging_ = true;
            dragFrom_ = mouse->globalPosition().toPoint();
            previewImage_->setCursor(Qt::ClosedHandCursor);
            return true;
        case QEvent::MouseMove:
            if (!dragging_) break;
            {
                const QPoint delta = mouse->globalPosition().toPoint() - dragFrom_;
                dragFrom_ = mouse->globalPosition().toPoint();
                // The scroll bars move against the mouse so the page follows the hand. Dragging 30
                // pixels to the right lowers the horizontal value by 30.
                scrollBox_->horizontalScrollBar()->setValue(scrollBox_->horizontalScrollBar()->value() - delta.x());
                scrollBox_->verticalScrollBar()->setValue(scrollBox_->verticalScrollBar()->value() - delta.y());
            }
            return true;
        case QEvent::MouseButtonRelease:
            if (!dragging_) break;
            dragging_ = false;
            previewImage_->setCursor(Qt::OpenHandCursor);
            return true;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kyr
