#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QPrinter>
#include <memory>
#include <optional>
#include <vector>

#include "edit/PageSelection.h"
#include "print/PrintDocument.h"
#include "print/PrintOptions.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QToolButton;

namespace kyr {

class TKyrData;
class TPagePainter;
class TWindowPictures;

// The print dialog: the printout options, the choice of pages and a preview with zoom, for
// one project. Print sends the chosen pages (or, with the preview in front, the previewed
// one) to the printer; "Save as PDF…" writes the same pages to a PDF file. The printout is
// laid out once for the options and the printer's page and painted page by page from that.
class TPrintDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxZoom = 4;
    static constexpr int SelectionLength = 250;

    explicit TPrintDialog(QWidget* parent = nullptr);
    ~TPrintDialog() override;

    // Shows the dialog modally for `project`; nothing happens without one.
    void Execute(TKyrData* project);
    // Binds the dialog to `project` without showing it (Execute does this first).
    void setProject(TKyrData* project);

    PrintOptions options() const;
    QPrinter& printer() { return printer_; }
    // The laid-out printout for the current options and printer, laid out when needed.
    const PrintDocument& document();

    // The page selection: blanks removed; a fault is selected in the edit, which takes the
    // focus, and the result is false.
    bool CheckPageSelection();
    // The pages Print and "Save as PDF…" send: the previewed page with the preview in front
    // (`forPreview`), else the selection through the filter (a missing page asks whether to
    // continue). Empty when the selection is refused or the question answered No at once.
    std::vector<int> pagesToSend(bool forPreview, bool* stopped = nullptr);

    void PrintBtnClick();
    void CancelBtnClick();
    void SetupBtnClick();
    // Writes the selected pages to `path`; false when refused or not written.
    bool SavePdf(const QString& path);

    // The preview.
    void ShowPreviewPage(int page);
    int previewPage() const { return previewPage_; }
    int zoom() const { return zoom_; }
    void ZoomInBtnClick();
    void ZoomOutBtnClick();

    void SetLanguageTexts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildSetupSheet(QWidget* sheet);
    void buildPreviewSheet(QWidget* sheet);
    void optionsChanged();
    void SelPagesClick();
    void AllPagesClick();
    void PageEditEnter();
    void PageSpin(int step);
    void PageControlChange(int index);
    void updatePreviewImage();
    bool previewInFront() const;
    bool sendPages(QPrinter& printer, const std::vector<int>& pages);
    bool choosePrinterWhenNone();
    TPagePainter& pagePainter();

    TKyrData* project_ = nullptr;
    QPrinter printer_;
    std::unique_ptr<TWindowPictures> pictures_;
    std::optional<PrintDocument> document_;
    std::unique_ptr<TPagePainter> painter_;
    int previewPage_ = 1;
    int zoom_ = 1;
    QImage previewBitmap_;
    bool printing_ = false;
    bool cancel_ = false;
    bool dragging_ = false;
    QPoint dragFrom_;

    QTabWidget* pageControl_;
    QGroupBox* radioGroupExd_;
    QRadioButton* listOnly_;
    QRadioButton* detailed_;
    QGroupBox* screensGroup_;
    QCheckBox* boxFuncTable_;
    QCheckBox* boxFuncComplete_;
    QCheckBox* boxCondensed_;
    QCheckBox* boxWhiteForms_;
    QCheckBox* boxWhiteScreens_;
    QCheckBox* boxCrossRef_;
    QGroupBox* pagesGroup_;
    QRadioButton* allPages_;
    QRadioButton* selPages_;
    QLineEdit* editSel_;
    QLabel* exampleLabel_;
    QRadioButton* oddAndEven_;
    QRadioButton* oddPages_;
    QRadioButton* evenPages_;
    QPushButton* setupBtn_;
    QScrollArea* scrollBox_;
    QLabel* previewImage_;
    QToolButton* zoomInBtn_;
    QToolButton* zoomOutBtn_;
    QLabel* pageLabel_;
    QLineEdit* pageEdit_;
    QToolButton* pageUpBtn_;
    QToolButton* pageDownBtn_;
    QPushButton* printBtn_;
    QPushButton* savePdfBtn_;
    QPushButton* cancelBtn_;
};

}  // namespace kyr
