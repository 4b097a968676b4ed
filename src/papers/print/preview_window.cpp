/*
 * Shows one page of a print command text at a chosen zoom. PreviewState holds the pages, zoom and
 * current page, and PageView paints the current page from that state, offset by the two scroll
 * bars, whose values are in twips. Each state change that reports true (zoom, page turn, load) is
 * followed by redraw, which resets both bars' ranges and steps from the surface size against the
 * view size, refreshes the status text and repaints. placeControls must run before redraw, since
 * the bar ranges depend on the view's size.
 */
#include "preview_window.h"

#include "page_painter.h"
#include "print_engine.h"
#include "window_look.h"

#include "ui/art/art.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"
#include "ui/sound.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

namespace kalvora::print {

namespace {

// Pixels and twips convert with this factor everywhere in the window: a view 900 pixels wide spans
// 13500 twips.
constexpr int kTwipsPerPixel = 15;
constexpr int kToolbarTop = kBannerHeight + 14; // below the banner, which starts 10 px down
constexpr int kToolbarHeight = 40;
constexpr int kStatusHeight = 26;
constexpr int kBarThickness = 16;

// The preview takes 90 % of the screen.
QSize previewTwips()
{
    // Used only when there is no primary screen.
    QSize screen(1024, 768);
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        screen = primary->availableGeometry().size();
    // The integer division comes before the conversion: an available area of 1920×1080 gives
    // 1728×972 pixels, which is 25920×14580 twips.
    return {screen.width() * 9 / 10 * kTwipsPerPixel, screen.height() * 9 / 10 * kTwipsPerPixel};
}

// One toolbar button. The name becomes the button's object name, the caption and emoji are painted
// on it, and the tip is its tooltip.
struct Tool {
    const char* name;
    const char* caption;
    const char* tip;
    const char* emoji;
};
// The constructor wires these by index (tools_[0] to tools_[5]), so reordering the list rebinds
// the buttons.
constexpr Tool kTools[] = {
    {"Refresh", "刷新", "刷新", "🔄"},
    {"ZoomIn", "放大", "放大", "🔍"},
    {"ZoomOut", "缩小", "缩小", "🔎"},
    {"Print", "打印", "打印", "🖨"},
    {"PrinterSetup", "选择打印机", "选择打印机", "⚙"},
    {"CloseButton", "关闭", "关闭预览", "🚪"},
};

} // namespace

// The page surface: the page at the preview's zoom, moved by the scroll bars (values in twips).
class PageView final : public QWidget {
  public:
    // State and bars are held by reference, not owned; they belong to the preview window.
    PageView(const PreviewState& state, QScrollBar& h, QScrollBar& v, QWidget* parent)
        : QWidget(parent), state_(state), h_(h), v_(v)
    {
        setObjectName(QStringLiteral("Page"));
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(112, 128, 144));
        const PrintPage* page = state_.page();
        if (!page)
            return;
        // Twips to pixels at the zoom: at zoom 150 one twip is 150 / 100 / 15 = 0.1 pixel. A
        // surface 12000 twips wide is 800 pixels.
        const double factor = state_.zoom() / 100.0 / kTwipsPerPixel;
        const double pageWidth = state_.surfaceWidth() / kTwipsPerPixel;
        // A page narrower than the view sits in the middle; otherwise the scroll bars move it.
        const double left =
            pageWidth < width() ? (width() - pageWidth) / 2 : -h_.value() / double(kTwipsPerPixel);
        const double top = -v_.value() / double(kTwipsPerPixel);
        p.translate(left, top);
        // The shadow is offset 3 pixels and drawn before the white sheet, so only its right and
        // bottom edges show.
        p.fillRect(QRectF(3, 3, pageWidth, state_.surfaceHeight() / kTwipsPerPixel), QColor(60, 60, 60, 90));
        p.fillRect(QRectF(0, 0, pageWidth, state_.surfaceHeight() / kTwipsPerPixel), Qt::white);
        // Scaling after the translation lets the page commands, which are in twips, land inside
        // the sheet at the zoom.
        p.scale(factor, factor);
        paintPage(p, *page);
    }

    // The mouse wheel scrolls the page up and down (sideways with Shift), a quarter screen a notch.
    void wheelEvent(QWheelEvent* event) override
    {
        const bool sideways = event->modifiers() & Qt::ShiftModifier;
        QScrollBar& bar = sideways ? h_ : v_;
        // Deltas smaller than 120 give zero notches and do not scroll. With a page step of 8000
        // one notch moves 2000; turning the wheel away from the user gives a positive delta and
        // lowers the value toward the top.
        const int notches = event->angleDelta().y() / 120;
        bar.setValue(std::clamp(bar.value() - notches * std::max(bar.singleStep(), bar.pageStep() / 4),
                                bar.minimum(), bar.maximum()));
        event->accept();
    }

  private:
    const PreviewState& state_;
    QScrollBar& h_;
    QScrollBar& v_;
};

// FormWindow takes the window size in twips.
PrnPrv::PrnPrv() : FormWindow(QStringLiteral("PrnPrv"), previewTwips().width(), previewTwips().height())
{
    setWindowTitle(QStringLiteral("打印预览"));
    setFocusPolicy(Qt::StrongFocus);
    setBackground(printBackground(size(), QStringLiteral("打印预览"),
                                  QStringLiteral("看清楚再打印，纸张更环保"), QStringLiteral("🖨📄")));

    // Buttons are made at the origin; placeControls lays them out in a row.
    for (const Tool& tool : kTools) {
        auto* button =
            new ui::PictureButton(QString::fromUtf8(tool.name), QRect(0, 0, 104, kToolbarHeight), this);
        paintCaptioned(button, QString::fromUtf8(tool.caption), QString::fromUtf8(tool.emoji));
        button->setToolTip(QString::fromUtf8(tool.tip));
        tools_.push_back(button);
    }
    hbar_ = new QScrollBar(Qt::Horizontal, this);
    hbar_->setObjectName(QStringLiteral("HScroll"));
    vbar_ = new QScrollBar(Qt::Vertical, this);
    vbar_->setObjectName(QStringLiteral("VScroll"));
    // The view takes the state and both bars by reference, so it can only be made after the bars.
    view_ = new PageView(state_, *hbar_, *vbar_, this);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusBar"));
    status_->setFont(art::uiFont(14));
    status_->setStyleSheet(QStringLiteral("QLabel { background: rgba(255,255,255,200); color: #14406e;"
                                          " border-top: 1px solid #7fa7d6; padding-left: 8px; }"));

    // Refresh only recomputes the bars and repaints from the current state; nothing is reloaded.
    connect(tools_[0], &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        redraw();
    });
    connect(tools_[1], &ui::PictureButton::clicked, this, &PrnPrv::zoomIn);
    connect(tools_[2], &ui::PictureButton::clicked, this, &PrnPrv::zoomOut);
    connect(tools_[3], &ui::PictureButton::clicked, this, &PrnPrv::openPrintDialog);
    connect(tools_[4], &ui::PictureButton::clicked, this, &PrnPrv::openPrinterSetup);
    connect(tools_[5], &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        close();
    });
    // Scrolling only repaints the view; the bar ranges are not recomputed.
    connect(hbar_, &QScrollBar::valueChanged, view_, qOverload<>(&QWidget::update));
    connect(vbar_, &QScrollBar::valueChanged, view_, qOverload<>(&QWidget::update));
    // Must precede redraw, which reads the view's size.
    placeControls();
    redraw();
}

void PrnPrv::prepareForSnapshot()
{
    // The result of the load is ignored here.
    loadPages(paperPageCommands(samplePaper(), measureTwips));
}

void PrnPrv::placeControls()
{
    // A 16-pixel margin and 8-pixel gaps: six 104-pixel buttons end at 16 + 624 + 40 = 680.
    int x = 16;
    for (ui::PictureButton* button : tools_) {
        button->move(x, kToolbarTop);
        x += button->width() + 8;
    }
    // The view takes what is left below the toolbar. The vertical bar sits to its right, the
    // horizontal bar under it, and the status bar at the very bottom.
    const int viewTop = kToolbarTop + kToolbarHeight + 6;
    const int viewHeight = height() - viewTop - kStatusHeight - kBarThickness;
    const int viewWidth = width() - kBarThickness;
    view_->setGeometry(0, viewTop, viewWidth, viewHeight);
    vbar_->setGeometry(viewWidth, viewTop, kBarThickness, viewHeight);
    hbar_->setGeometry(0, viewTop + viewHeight, viewWidth, kBarThickness);
    status_->setGeometry(0, height() - kStatusHeight, width(), kStatusHeight);
}

bool PrnPrv::loadPages(const std::string& commands)
{
    // redraw runs even when the load fails, so the bars and status show whatever the state now
    // holds.
    const bool loaded = state_.load(commands);
    redraw();
    return loaded;
}

void PrnPrv::redraw()
{
    const auto setBar = [](QScrollBar* bar, double surface, double visible) {
        const ScrollRange range = scrollRange(surface, visible);
        bar->setRange(0, range.maximum);
        bar->setSingleStep(range.smallStep);
        bar->setPageStep(range.largeStep);
    };
    // The visible extent is given in twips, the same unit as the surface.
    setBar(hbar_, state_.surfaceWidth(), double(view_->width()) * kTwipsPerPixel);
    setBar(vbar_, state_.surfaceHeight(), double(view_->height()) * kTwipsPerPixel);
    status_->setText(QString::fromStdString(state_.statusText()));
    view_->update();
}

void PrnPrv::zoomIn()
{
    if (state_.zoomIn())
        redraw();
}

void PrnPrv::zoomOut()
{
    if (state_.zoomOut())
        redraw();
}

void PrnPrv::nextPage()
{
    if (state_.nextPage())
        redraw();
}

void PrnPrv::previousPage()
{
    if (state_.previousPage())
        redraw();
}

void PrnPrv::openPrintDialog()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    // The range window is opened through the navigator, with the preview as its opener.
    ui::Navigator::instance().open("PrnPrn", this, ui::Opener::Stays);
}

void PrnPrv::openPrinterSetup()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    // The dialog edits the print engine's shared printer directly, so the chosen printer and its
    // settings carry over to later printing. Its page-range option is hidden because the range is
    // chosen in the page-range window.
    QPrintDialog dialog(&PrintEngine::instance().printer(), this);
    dialog.setWindowTitle(QStringLiteral("选择打印机"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    ui::Messages::runDialog(dialog);
}

void PrnPrv::scrollBy(QScrollBar* bar, int amount)
{
    bar->setValue(std::clamp(bar->value() + amount, bar->minimum(), bar->maximum()));
}

void PrnPrv::keyPressEvent(QKeyEvent* event)
{
    // Only the keypad's plus and minus zoom; the main keyboard's keys fall through to FormWindow.
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        redraw();
        return;
    case Qt::Key_Home:
        vbar_->setValue(vbar_->minimum());
        return;
    case Qt::Key_End:
        vbar_->setValue(vbar_->maximum());
        return;
    // Arrow keys move a whole page step, not a single step.
    case Qt::Key_Up:
        scrollBy(vbar_, -vbar_->pageStep());
        return;
    case Qt::Key_Down:
        scrollBy(vbar_, vbar_->pageStep());
        return;
    case Qt::Key_Left:
        scrollBy(hbar_, -hbar_->pageStep());
        return;
    case Qt::Key_Right:
        scrollBy(hbar_, hbar_->pageStep());
        return;
    case Qt::Key_PageUp:
        previousPage();
        return;
    case Qt::Key_PageDown:
        nextPage();
        return;
    case Qt::Key_Plus:
        if (keypad) {
            zoomIn();
            return;
        }
        break;
    case Qt::Key_Minus:
        if (keypad) {
            zoomOut();
            return;
        }
        break;
    default:
        break;
    }
    // Keys not handled above, including non-keypad plus and minus, go to the base window.
    FormWindow::keyPressEvent(event);
}

void PrnPrv::resizeEvent(QResizeEvent* event)
{
    FormWindow::resizeEvent(event);
    // Resizes that arrive before the constructor has made the view are skipped.
    if (view_) {
        placeControls();
        redraw();
    }
}

} // namespace kalvora::print
