#include "main_menu_window.h"

#include "app/desktop_entry.h"
#include "app/window_scaling.h"
#include "core/profiles.h"
#include "core/program_folder.h"
#include "profiles/term_choice.h"
#include "profiles/term_window.h"
#include "ui/art/kept_pictures.h"
#include "ui/art_button.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/run_mode.h"
#include "ui/sound.h"
#include "ui/twips.h"

#include <QDesktopServices>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace kalvora {

using ui::Navigator;
using ui::Opener;
using ui::twipsRect;

QUrl homePage()
{
    if (constexpr std::string_view address = KALVORA_HOME_PAGE; !address.empty())
        return QUrl(QString::fromUtf8(address.data(), static_cast<int>(address.size())));
    // Installed, the page lies in share/kalvora beside the program's bin folder; in a build, in
    // the build's own folder.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path installed =
        self.parent_path().parent_path() / "share" / "kalvora" / "home.html";
    const std::filesystem::path page = !error && std::filesystem::is_regular_file(installed, error)
                                           ? installed
                                           : std::filesystem::path(KALVORA_BUILT_HOME_PAGE);
    return QUrl::fromLocalFile(QString::fromStdString(page.string()));
}

void prepareProgramFolder()
{
    ProgramFolder::prepare();
    ui::writeBuiltInSoundsSoon(QString::fromStdString((ProgramFolder::root() / "sound").string()));
}

namespace {

QColor toQColor(DemoBoard::Colour c)
{
    return {c.red, c.green, c.blue};
}

struct MenuButton {
    const char* name;
    int left, top, width, height;
    const char* caption;
    const char* emoji;
    art::Theme theme;
    const char* tooltip;
    const char* spoken = nullptr; // what a screen reader calls a button that shows no caption
};

// The demonstration board: its rows share the label's height evenly, in the largest interface font
// that lets every row fit, so all of them show however tall the face's own line spacing is. Each
// row is laid out once per board and drawn from that layout, and a new board repaints only where
// the old and the new rows stand, so the board costs little while it runs.
class BoardLabel final : public QLabel {
  public:
    explicit BoardLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

    // Shows a board (rows joined by LF) in its colour. A board shown again unchanged (the closing
    // text while it stays up) is not drawn again.
    void showBoard(const QString& text, const QColor& colour)
    {
        if (text == this->text() && colour == colour_)
            return;
        colour_ = colour;
        QRegion changed = inked_;
        if (text != this->text()) {
            // The label would repaint all of itself for new text; only the rows' places need it.
            setAttribute(Qt::WA_UpdatesDisabled, true);
            setText(text);
            setAttribute(Qt::WA_UpdatesDisabled, false);
            rows_.clear();
            layOut();
        }
        changed += inked_;
        update(changed);
    }

  protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        rows_.clear();
        inked_ = rect();
    }
    void paintEvent(QPaintEvent* event) override
    {
        if (rows_.empty())
            layOut();
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(colour_);
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (event->region().intersects(places_[i]))
                rows_[i]->draw(&painter, rowOrigin(i));
    }

  private:
    // Lays the rows out in the largest font up to nine tenths of a row's pitch that fits them all
    // (none smaller than 6 pixels). Widths grow about in step with the font, so the search starts
    // from the size that scales the widest row to fit and steps from there.
    void layOut()
    {
        layOutRows();
        places_.clear();
        inked_ = QRegion();
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            places_.push_back(rowPlace(i));
            inked_ += places_.back();
        }
    }

    QPointF rowOrigin(std::size_t i) const
    {
        return {0, pitch_ * static_cast<qreal>(i) + (pitch_ - rows_[i]->boundingRect().height()) / 2};
    }

    // Where a row's glyphs can ink: its line box widened by the font's furthest overhang on either
    // side, and the row's share of the height, whichever reaches further.
    QRect rowPlace(std::size_t i) const
    {
        const QFontMetricsF metrics(rows_[i]->font());
        const QTextLine line = rows_[i]->lineAt(0);
        const QPointF origin = rowOrigin(i);
        const qreal top = std::min(origin.y(), pitch_ * static_cast<qreal>(i));
        const qreal bottom = std::max(origin.y() + line.height(), pitch_ * static_cast<qreal>(i + 1));
        const qreal left = std::min<qreal>(0, metrics.minLeftBearing());
        const qreal right = line.naturalTextWidth() - std::min<qreal>(0, metrics.minRightBearing());
        return QRectF(QPointF(left, top), QPointF(right, bottom)).toAlignedRect().adjusted(-1, -1, 1, 1) &
               rect();
    }

    void layOutRows()
    {
        const QStringList lines = text().split(QLatin1Char('\n'));
        pitch_ = static_cast<qreal>(height()) / std::max<qsizetype>(lines.size(), DemoBoard::kRows);
        const int largest = static_cast<int>(pitch_ * 0.9);
        const qreal widest = layOutAt(lines, largest);
        if (largest <= 6 || widest <= width())
            return;
        int pixel = std::clamp(static_cast<int>(largest * width() / widest), 6, largest - 1);
        bool fits = layOutAt(lines, pixel) <= width();
        while (!fits && pixel > 6)
            fits = layOutAt(lines, --pixel) <= width();
        while (fits && pixel + 1 < largest && layOutAt(lines, pixel + 1) <= width())
            ++pixel;
        if (laidPixel_ != pixel)
            layOutAt(lines, pixel);
    }

    // Lays every row out in one font size and returns the widest row's width.
    qreal layOutAt(const QStringList& lines, int pixel)
    {
        rows_.clear();
        laidPixel_ = pixel;
        const QFont font = art::uiFont(pixel);
        qreal widest = 0;
        for (const QString& line : lines) {
            auto row = std::make_unique<QTextLayout>(line, font);
            row->setCacheEnabled(true);
            row->beginLayout();
            QTextLine only = row->createLine();
            only.setPosition(QPointF(0, 0));
            row->endLayout();
            widest = std::max(widest, only.naturalTextWidth());
            rows_.push_back(std::move(row));
        }
        return widest;
    }

    QColor colour_;
    std::vector<QRect> places_; // where each row on show can ink
    QRegion inked_;             // all of them
    qreal pitch_ = 0;
    int laidPixel_ = 0;
    std::vector<std::unique_ptr<QTextLayout>> rows_;
};

} // namespace

// Esc does not end the program: the main menu's way out ends it at once, and a stray key must not.
start::start() : FormWindow(QStringLiteral("start"), 10155, 7755, {.escapeLeaves = false})
{
    setWindowTitle(QStringLiteral("Kalvora"));
    buildControls();

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    connect(timer_, &QTimer::timeout, this, &start::onDemoFrame);
    showSpeed(DemoBoard::Speed::Fast);
    timer_->start();
}

void start::paintEvent(QPaintEvent* event)
{
    FormWindow::paintEvent(event);
    if (!prepared_) {
        prepared_ = true;
        QTimer::singleShot(0, this, &start::prepareAfterFirstFrame);
    }
}

void start::prepareAfterFirstFrame()
{
    prepareProgramFolder();
    if (ui::isSnapshotRun())
        return;
    installDesktopEntryOnce();
    // A child without a term (a profile made before terms were asked) is asked once.
    if (profiles::TermChoice::askAtStart())
        askTerm(true);
}

void start::showChild()
{
    const auto child = Profiles::current();
    if (!child)
        return;
    // Painted apart from the kept pictures: the name and picture change with the child.
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("childPicture"));
    picture->setGeometry(twipsRect(6300, 2250, 540, 540));
    int number = 0;
    std::from_chars(child->picture.data(), child->picture.data() + child->picture.size(), number);
    const int pictures = art::catalogSize(art::Catalog::Objects);
    picture->setPixmap(art::catalogPicture(art::Catalog::Objects, std::clamp(number, 0, pictures - 1), 34));
    picture->setAlignment(Qt::AlignCenter);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* name = new QLabel(this);
    name->setObjectName(QStringLiteral("childName"));
    name->setGeometry(twipsRect(6880, 2250, 1260, 540));
    name->setFont(art::uiFont(16, true));
    name->setText(QString::fromStdString(child->name));
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* change = ui::artButton(this, QStringLiteral("changeChild"), twipsRect(8160, 2310, 1020, 420),
                                 {.caption = QStringLiteral("换孩子"), .theme = art::Theme::Lilac});
    change->setToolTip(QStringLiteral("换一个孩子来练习"));
    connect(change, &ui::PictureButton::clicked, this,
            [this] { Navigator::instance().open("ProfilesFRM", this, Opener::Closes); });
}

void start::buildControls()
{
    // The menu opens at every start: its pictures are kept on disk (not for the gallery, which
    // shows what this build paints).
    std::optional<art::KeepOnDisk> keep;
    if (!ui::isSnapshotRun())
        keep.emplace();
    setBackground(art::background({
        .size = size(),
        .theme = art::Theme::Sunny,
        .title = QStringLiteral("Kalvora 快乐口算"),
        .motto = QStringLiteral("天天练一练，口算快又准！"),
        .panels = {twipsRect(840, 3420, 5100, 3150), twipsRect(6280, 2860, 2900, 3800)},
        .decorations = QStringLiteral("🧮 🚀"),
        .bannerHeight = 120,
        .notes = {{twipsRect(840, 2250, 5100, 900), QStringLiteral("🦉"),
                   QStringLiteral("小朋友，今天想练什么？点右边的图片开始吧！")}},
    }));

    const QString paperTip = QStringLiteral("①可生成各种类型的计算题试卷 ") + QStringLiteral("\r\n") +
                             QStringLiteral("②可将生成的试卷进行文本保存 ") +
                             QStringLiteral("③保存后的试卷可随时打印");
    const MenuButton buttons[] = {
        {"Image1", 6400, 2960, 1080, 1080, "每日练习", "✏️", art::Theme::Sky,
         "①标准练习 ②初级练习 ③认识时间 ④连续运算 ⑤填空特训 ⑥观察速算 ⑦比较多少"},
        {"Image2", 7840, 2980, 1080, 1080, "模拟考场", "📝", art::Theme::Peach,
         "①模拟19种计算题考试 ②可提前交卷 ③可由机器当场检查错题 ④可保存试卷 ⑤可给出各种评价 ⑥可进行奖励 "
         "⑦智能评价考试结果"},
        {"Image3", 6400, 4080, 1080, 1080, "试卷生成", "🖨️", art::Theme::Mint, nullptr},
        {"Image4", 7840, 4080, 1080, 1080, "附加部分", "🎮", art::Theme::Lilac,
         "①与机器比赛四则运算速度 ②界面色彩可更换 ③出题范围可调整 ④比赛难度可选择  "
         "以及各类小学数学相关游戏的集合"},
        {"Image9", 6400, 5310, 1200, 1200, "分支题型", "🌳", art::Theme::Berry, "分支式题形练习"},
        {"Image5", 7800, 5280, 1200, 1200, "存盘管理", "📂", art::Theme::Sunny, "各类练习及试卷存盘情况管理"},
        {"Picture6", 7560, 6980, 345, 345, "", "➗", art::Theme::Mint, "分数加减练习", "分数加减练习"},
        {"Picture5", 7950, 6980, 345, 345, "", "➖", art::Theme::Sky, "最小化", "最小化"},
        {"Picture2", 8340, 6980, 345, 345, "", "🏠", art::Theme::Sunny, "到软件主页查看升级情况", "软件主页"},
        {"Picture1", 8730, 6980, 345, 345, "", "❓", art::Theme::Lilac, "Kalvora使用帮助", "Kalvora使用帮助"},
        {"Picture7", 9120, 6980, 345, 345, "", "❌", art::Theme::Peach, "退出软件", "退出软件"},
        {"Image6", 840, 6060, 1680, 450, "慢速", "🐢", art::Theme::Mint,
         "将显示速度放到最慢，这样看得清楚一些。"},
        {"Image7", 2520, 6060, 1680, 450, "中速", "🐇", art::Theme::Sky, "中等速度显示"},
        {"Image8", 4200, 6060, 1680, 450, "快速", "🚀", art::Theme::Peach, "令人眼花撩乱的高速显示"},
    };
    for (const MenuButton& b : buttons) {
        auto* button =
            ui::artButton(this, QString::fromLatin1(b.name), twipsRect(b.left, b.top, b.width, b.height),
                          {.caption = QString::fromUtf8(b.caption),
                           .theme = b.theme,
                           .emoji = QString::fromUtf8(b.emoji),
                           .round = b.width < 400});
        if (b.tooltip)
            button->setToolTip(QString::fromUtf8(b.tooltip));
        if (b.spoken)
            button->describe(QString::fromUtf8(b.spoken));
    }
    findChild<ui::PictureButton*>(QStringLiteral("Image3"))->setToolTip(paperTip);

    showChild();
    buildSizeChooser();
    buildTermButton();

    titleLabel_ = new QLabel(this);
    titleLabel_->setObjectName(QStringLiteral("Label7"));
    titleLabel_->setGeometry(twipsRect(1080, 3480, 4575, 300));
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setFont(art::uiFont(16, true));

    boardLabel_ = new BoardLabel(this);
    boardLabel_->setObjectName(QStringLiteral("Label5"));
    boardLabel_->setGeometry(twipsRect(1080, 3790, 4575, 2055));
    boardLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The board is part of the background: a press on it drags the window.
    boardLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto on = [this](const char* name, auto action) {
        connect(findChild<ui::PictureButton*>(QString::fromLatin1(name)), &ui::PictureButton::clicked, this,
                action);
    };
    auto openWith = [this](const char* target, Opener how, bool click) {
        return [this, target, how, click] {
            if (click)
                ui::PlaySoundEffect(ui::Sound::Click);
            Navigator::instance().open(target, this, how);
        };
    };
    on("Image1", openWith("xzFORM", Opener::Hides, true));
    on("Image2", openWith("mnkc", Opener::Closes, true));
    on("Image3", openWith("xjw", Opener::Hides, true));
    on("Image4", openWith("GAMESTART", Opener::Closes, true));
    on("Image9", openWith("fzTXform", Opener::Closes, true));
    on("Image5", openWith("grliFRM", Opener::Stays, false));
    on("Picture6", openWith("tebxFRM", Opener::Stays, false));
    on("Picture1", openWith("Form4", Opener::Stays, false));
    on("Picture5", openWith("miniFRM1", Opener::Hides, false));
    on("Picture2", [] { QDesktopServices::openUrl(homePage()); });
    on("Picture7", [] { Navigator::instance().endProgram(); });
    auto speed = [this](DemoBoard::Speed s) {
        return [this, s] {
            ui::PlaySoundEffect(ui::Sound::Click);
            showSpeed(s);
        };
    };
    on("Image6", speed(DemoBoard::Speed::Slow));
    on("Image7", speed(DemoBoard::Speed::Medium));
    on("Image8", speed(DemoBoard::Speed::Fast));
}

namespace {

struct SizeButton {
    WindowSize size;
    const char* name;
    const char* tooltip;
};
constexpr SizeButton kSizeButtons[] = {
    {WindowSize::Automatic, "sizeAuto", "按屏幕大小自动选择窗口大小"},
    {WindowSize::Standard, "sizeStandard", "标准大小的窗口"},
    {WindowSize::Large, "sizeLarge", "大一些的窗口、图片和文字"},
    {WindowSize::ExtraLarge, "sizeExtraLarge", "特别大的窗口、图片和文字"},
};
constexpr int kSizeTop = 6930, kSizeHeight = 420, kSizeLeft = 2040, kSizeWidth = 840, kSizePitch = 900;
// The term button stands in the same row, after the sizes.
constexpr int kTermLeft = kSizeLeft + 4 * kSizePitch + 120, kTermWidth = 1680;

// The child's term as the button's caption ("选年级" until one is set).
art::ButtonLook termLook()
{
    const auto term = Profiles::schoolTerm();
    const std::string_view name = term ? termName(*term) : std::string_view("选年级");
    return {.caption = QString::fromUtf8(name.data(), static_cast<int>(name.size())),
            .size = QSize(ui::px(kTermWidth), ui::px(kSizeHeight)),
            .theme = art::Theme::Mint,
            .emoji = QStringLiteral("🎒")};
}

art::ButtonLook sizeLook(WindowSize size, bool chosen)
{
    return {.caption =
                QString::fromUtf8(windowSizeWord(size).data(), static_cast<int>(windowSizeWord(size).size())),
            .size = QSize(ui::px(kSizeWidth), ui::px(kSizeHeight)),
            .theme = chosen ? art::Theme::Peach : art::Theme::Sky};
}

} // namespace

void start::buildSizeChooser()
{
    auto* caption = new QLabel(QStringLiteral("窗口大小"), this);
    caption->setObjectName(QStringLiteral("sizeCaption"));
    caption->setGeometry(twipsRect(840, kSizeTop, kSizeLeft - 840 - 60, kSizeHeight));
    caption->setFont(art::uiFont(16, true));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette colours = caption->palette();
    colours.setColor(QPalette::WindowText, art::palette(art::Theme::Sunny).ink);
    caption->setPalette(colours);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    windowSize_ = readWindowSize();
    int left = kSizeLeft;
    for (const SizeButton& b : kSizeButtons) {
        auto* button =
            ui::artButton(this, QString::fromLatin1(b.name),
                          twipsRect(left, kSizeTop, kSizeWidth, kSizeHeight), sizeLook(b.size, false));
        button->setToolTip(QString::fromUtf8(b.tooltip));
        const WindowSize size = b.size;
        connect(button, &ui::PictureButton::clicked, this, [this, size] { chooseWindowSize(size); });
        left += kSizePitch;
    }
    showWindowSize();
}

void start::showWindowSize()
{
    for (const SizeButton& b : kSizeButtons) {
        auto* button = findChild<ui::PictureButton*>(QString::fromLatin1(b.name));
        if (b.size == windowSize_)
            button->setPicture(art::button(sizeLook(b.size, true), true));
        else
            ui::paintArtButton(button, sizeLook(b.size, false));
    }
}

void start::buildTermButton()
{
    auto* button = ui::artButton(this, QStringLiteral("termButton"),
                                 twipsRect(kTermLeft, kSizeTop, kTermWidth, kSizeHeight), termLook());
    button->setToolTip(QStringLiteral("选孩子上的年级，练习就从这个年级的内容开始"));
    connect(button, &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        askTerm(false);
    });
}

void start::showTerm()
{
    ui::paintArtButton(findChild<ui::PictureButton*>(QStringLiteral("termButton")), termLook());
}

void start::askTerm(bool atStart)
{
    auto* window = qobject_cast<TermFRM*>(Navigator::instance().open("TermFRM", this, Opener::Stays));
    if (!window)
        return;
    if (atStart)
        window->noteAsked();
    connect(window, &TermFRM::termChosen, this, &start::showTerm, Qt::UniqueConnection);
}

void start::chooseWindowSize(WindowSize size)
{
    if (size == windowSize_)
        return;
    ui::PlaySoundEffect(ui::Sound::Click);
    if (!writeWindowSize(size)) {
        ui::Messages::info(this, QStringLiteral("窗口大小没能记住，请看看数据文件夹能不能写入。"));
        return;
    }
    windowSize_ = size;
    showWindowSize();
    // The screen's free area as it was before this run's scale.
    Extent free;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSizeF area = QSizeF(screen->availableGeometry().size()) * appliedWindowScale();
        free = {qRound(area.width()), qRound(area.height())};
    }
    if (windowScale(size, free, kLargestWindow) != appliedWindowScale())
        restartAtNewSize();
}

void start::showSpeed(DemoBoard::Speed speed)
{
    board_.setSpeed(speed);
    timer_->setInterval(std::max(board_.intervalMs(), kShortestFrameMs));
    titleLabel_->setText(QString::fromStdString(board_.title()));
    QPalette palette = titleLabel_->palette();
    palette.setColor(QPalette::WindowText, toQColor(board_.titleColour()));
    titleLabel_->setPalette(palette);
}

void start::prepareForSnapshot()
{
    for (int i = 0; i < 3; ++i)
        onDemoTick();
}

void start::onDemoTick()
{
    board_.tick();
    refreshBoard();
}

void start::onDemoFrame()
{
    // Boards faster than the eye are built but not drawn: a frame runs the ticks due since the last
    // one, so the demonstration keeps its pace, and shows where they end.
    const int ticks = std::max(1, timer_->interval() / board_.intervalMs());
    for (int i = 0; i < ticks; ++i)
        board_.tick();
    refreshBoard();
}

void start::refreshBoard()
{
    // Qt labels break lines at LF; the board's own text keeps its CR LF.
    static_cast<BoardLabel*>(boardLabel_)
        ->showBoard(QString::fromStdString(board_.text()).remove(QLatin1Char('\r')),
                    toQColor(board_.colour()));
}

void start::hideEvent(QHideEvent* event)
{
    FormWindow::hideEvent(event);
    pauseBoard(true);
}

void start::showEvent(QShowEvent* event)
{
    FormWindow::showEvent(event);
    pauseBoard(isMinimized());
}

void start::changeEvent(QEvent* event)
{
    FormWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        pauseBoard(isMinimized());
}

void start::pauseBoard(bool pause)
{
    if (pause && timer_->isActive()) {
        timer_->stop();
        boardPaused_ = true;
    } else if (!pause && boardPaused_) {
        boardPaused_ = false;
        timer_->start();
    }
}

void start::leaveFromDesktop()
{
    ui::Navigator::instance().endProgram();
}

} // namespace kalvora
