/*
 * Shows a marked exam paper in a draggable, always-on-top window: an evaluation card with up to
 * five stars lies over one of three prebuilt paper copies, one per grid, and the right, wrong and
 * score counts and three action buttons sit beneath. The constructor builds every widget once.
 * present() then only refills texts, colours and answer marks from an exam::ExamReview made from
 * the given paper, shows the copy for its grid and reopens the evaluation. The card and the copy
 * share kPaperArea, so the look button and the evaluation button switch between them by hiding or
 * raising the card.
 */
#include "review_window.h"

#include "exam/exam_art.h"
#include "exam_sheet.h"
#include "ui/art_button.h"
#include "ui/messages.h"
#include "ui/sound.h"

#include <QLabel>

#include <algorithm>

namespace kalvora {

using exam::Cell;
using exam::Grid;

namespace {

// The paper leaves a line under it for what a save says.
constexpr QRect kPaperArea(16, 62, 608, 336);
// The status line starts at y 400, two pixels under the paper's bottom edge at 62 + 336 = 398, so
// a save message never covers a row.
constexpr QRect kStatusLine(16, 400, 608, 26);
constexpr int kMarkSide = 20;

// The cells of a row as the paper copy shows them; the last one holds the right answer of a
// wrong row.
constexpr Cell kGridOneCells[] = {
    {4, 58, Qt::AlignRight}, {62, 20}, {82, 56}, {138, 18}, {158, 72, Qt::AlignLeft},
    {230, 72, Qt::AlignLeft}};
// Each cell is a left offset and width inside the row with an optional alignment; grid two copies
// eight cells and keeps the ninth for the note, while grids one and three copy five.
constexpr Cell kGridTwoCells[] = {{100, 40, Qt::AlignRight},
                                  {150, 70, Qt::AlignRight},
                                  {220, 26},
                                  {246, 62},
                                  {308, 26},
                                  {334, 62},
                                  {396, 30},
                                  {426, 86, Qt::AlignLeft},
                                  {512, 90, Qt::AlignLeft}};
constexpr Cell kGridThreeCells[] = {{20, 40, Qt::AlignRight}, {66, 300, Qt::AlignLeft}, {370, 24}, {394, 24},
                                    {420, 86, Qt::AlignLeft}, {506, 96, Qt::AlignLeft}};

// The label is owned by its Qt parent, so callers keep only a raw pointer; its font comes from
// art::uiFont at the given pixel size.
QLabel* textLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place, int pixel)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(art::uiFont(pixel, true));
    return label;
}

} // namespace

// Every widget is built before present() runs, because present() fills the counts, status line,
// stars and card that these steps create. buildEvaluation() runs after buildCopies(), so the card
// is a later sibling on the same area and stacks above the copies. The opening MarkedPaper has no
// rows, so every row it paints is black.
hd::hd(const Clock& clock)
    : FormWindow(QStringLiteral("hd"), 9600, 7800, {.draggable = true, .alwaysOnTop = true, .centred = true}),
      clock_(clock)
{
    setWindowTitle(QStringLiteral("考试成绩单"));
    setBackground(art::background({
        .size = size(),
        .theme = art::Theme::Sunny,
        .title = QStringLiteral("考试成绩单"),
        .panels = {QRect(16, 428, 608, 34)},
        .decorations = QStringLiteral("🏅 📝"),
        .bannerHeight = 44,
    }));
    buildCopies();
    buildCounts();
    buildButtons();
    buildEvaluation();
    present(exam::MarkedPaper{});
}

void hd::buildCopies()
{
    const std::array<const char*, 3> names = {"Picture6", "Picture5", "Picture2"};
    const std::array<std::span<const Cell>, 3> cells = {kGridOneCells, kGridTwoCells, kGridThreeCells};
    for (std::size_t g = 0; g < copies_.size(); ++g) {
        const QString name = QString::fromLatin1(names[g]);
        copies_[g] = new QWidget(this);
        copies_[g]->setObjectName(name);
        copies_[g]->setGeometry(kPaperArea);
        const int columns = g == 0 ? 2 : 1;
        auto* sheet = new QLabel(copies_[g]);
        sheet->setGeometry(copies_[g]->rect());
        sheet->setPixmap(art::examSheet(kPaperArea.size(), 10, columns));
        const int rows = g == 0 ? 20 : 10;
        for (int row = 0; row < rows; ++row) {
            const QRect place = exam::rowRect(kPaperArea.size(), 10, columns, row);
            // The last cell is the verdict's note: the right answer beside a wrong row.
            const std::span<const Cell> copied = cells[g].first(cells[g].size() - 1);
            auto labels = exam::rowLabels(copies_[g], place, copied, name, row);
            for (QLabel* label : labels)
                label->setFont(exam::paperFont(16));
            // The drawn mark stands at the start of the answer cell, the number after it.
            QLabel* answer = labels.back();
            // A row 16 high gives a 16-pixel mark; at 30 high the mark is 20 and sits (30 - 20) /
            // 2 = 5 pixels below the answer label's top.
            const int side = std::min(kMarkSide, place.height());
            const QRect mark(answer->x(), answer->y() + (answer->height() - side) / 2, side, side);
            // The answer label's left edge moves right by the mark plus a three-pixel gap, so the
            // typed number starts beside the mark instead of under it.
            answer->setGeometry(answer->geometry().adjusted(side + 3, 0, 0, 0));
            const Cell& right = cells[g].back();
            // The note takes the last cell's left and width within the row and the row's full
            // height; its label name ends with the count of copied cells, as in "Picture6_3_5" for
            // row 3 of grid one.
            copyVerdicts_[g].emplace_back(
                copies_[g], QStringLiteral("%1Mark_%2").arg(name).arg(row), mark,
                QStringLiteral("%1_%2_%3").arg(name).arg(row).arg(copied.size()),
                QRect(place.left() + right.left, place.top(), right.width, place.height()), 14,
                right.align | Qt::AlignVCenter);
            copyRows_[g].push_back(std::move(labels));
        }
    }
    // gridId_ and title_ stay hidden and only carry text: the current grid number and the title of
    // the last save.
    gridId_ = new QLabel(this);
    gridId_->setObjectName(QStringLiteral("Label12"));
    gridId_->hide();
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("Label1"));
    title_->hide();

    status_ = textLabel(this, QStringLiteral("SaveStatus"), QString(), kStatusLine, 14);
    status_->setAlignment(Qt::AlignCenter);
    status_->setStyleSheet(QStringLiteral("color: #3a2a12; background: #fffdf4; border: 1px solid #d6c496;"
                                          " border-radius: 8px;"));
    status_->hide();
}

void hd::buildEvaluation()
{
    evaluation_ = new QLabel(this);
    evaluation_->setObjectName(QStringLiteral("Picture1"));
    evaluation_->setGeometry(kPaperArea);
    const int side = 44;
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        stars_[i] = new QLabel(evaluation_);
        stars_[i]->setObjectName(QStringLiteral("Image%1").arg(i + 3));
        stars_[i]->setGeometry(0, kPaperArea.height() - side - 8, side, side); // clear of the frame
        stars_[i]->setPixmap(art::star(side));
    }
    auto* look = ui::artButton(
        evaluation_, QStringLiteral("Image8"), QRect(kPaperArea.width() - 160, 16, 140, 40),
        {.caption = QStringLiteral("看一看试卷"), .theme = art::Theme::Sky, .emoji = QStringLiteral("👀")});
    connect(look, &ui::PictureButton::clicked, this, &hd::showPaper);
}

void hd::buildCounts()
{
    const std::array<std::tuple<const char*, const char*, int>, 3> counts = {
        {{"正确数:", "Label11", 40}, {"错误数:", "Label10", 240}, {"本次得分:", "Label9", 430}}};
    std::array<QLabel*, 3> values{};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const auto& [caption, name, left] = counts[i];
        auto* label = textLabel(this, QStringLiteral("Caption%1").arg(name), QString::fromUtf8(caption),
                                QRect(left, 430, 96, 30), 18);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        values[i] = textLabel(this, QString::fromLatin1(name), QString(), QRect(left + 102, 430, 70, 30), 20);
    }
    rightCount_ = values[0];
    wrongCount_ = values[1];
    score_ = values[2];
}

void hd::buildButtons()
{
    struct Action {
        const char* name;
        const char* caption;
        const char* emoji;
        void (hd::*run)();
    };
    // A null run marks the leave button, whose click closes the window instead of calling a
    // member.
    const Action actions[] = {
        {"Image10", "查看评价", "⭐", &hd::showEvaluation},
        {"Image11", "按时间保存试卷", "💾", &hd::save},
        {"Image12", "返回考场", "↩️", nullptr},
    };
    int left = 16;
    for (const Action& a : actions) {
        auto* button = ui::artButton(this, QString::fromLatin1(a.name), QRect(left, 468, 196, 44),
                                     {.caption = QString::fromUtf8(a.caption),
                                      .theme = art::Theme::Peach,
                                      .emoji = QString::fromUtf8(a.emoji)});
        const auto run = a.run;
        connect(button, &ui::PictureButton::clicked, this, [this, run] {
            ui::PlaySoundEffect(ui::Sound::Click);
            if (run)
                (this->*run)();
            else
                close();
        });
        // Buttons 196 wide with 10-pixel gaps start at 16, 222 and 428; the last ends at 624, the
        // same right edge as the paper area.
        left += 206;
    }
    // The leave button is looked up by name because artButton's result is not kept, so this must
    // follow the loop above.
    setLeaveButton(findChild<ui::PictureButton*>(QStringLiteral("Image12")));
}

void hd::present(exam::MarkedPaper paper)
{
    review_ = exam::ExamReview(std::move(paper));
    const Grid grid = review_.grid();
    const auto g = static_cast<std::size_t>(grid) - 1;
    gridId_->setText(QString::number(static_cast<int>(grid)));
    auto& rows = copyRows_[g];
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const auto cells = review_.cells(row);
        // Rows past the paper's own rows, as with the empty opening paper, are painted black.
        const exam::RowColour colour =
            row < review_.paper().rows.size() ? review_.paper().rows[row].colour : exam::RowColour::Black;
        for (std::size_t c = 0; c < rows[row].size(); ++c) {
            // The last of review_.cells(row) is the answer cell and shows review_.shownAnswer(row)
            // instead of the raw cell; label indices past the cells get empty text.
            const bool answer = c + 1 == cells.size();
            const std::string shown = c >= cells.size() ? std::string()
                                      : answer          ? review_.shownAnswer(row)
                                                        : cells[c];
            rows[row][c]->setText(QString::fromStdString(shown));
            // Row numbers and the grid-3 prompt keep their black.
            const bool keeps = (grid != Grid::One && c == 0) || (grid == Grid::Three && (c == 2 || c == 3));
            exam::paintText(rows[row][c], keeps ? exam::RowColour::Black : colour, exam::Ink::Readable);
        }
        // A row with no verdict hides its mark and note; otherwise the verdict receives the right
        // answer along with its look.
        const exam::AnswerMark mark = review_.answerMark(row);
        using Look = ui::AnswerVerdict::Look;
        copyVerdicts_[g][row].show(mark == exam::AnswerMark::None    ? Look::Hidden
                                   : mark == exam::AnswerMark::Right ? Look::Right
                                                                     : Look::Wrong,
                                   QString::fromStdString(review_.rightAnswer(row)));
    }
    status_->hide();
    status_->clear();
    // Only the copy for this grid stays visible; the other two keep whatever texts they last got.
    for (std::size_t i = 0; i < copies_.size(); ++i)
        copies_[i]->setVisible(i == g);
    rightCount_->setText(QString::number(review_.rightCount()));
    wrongCount_->setText(QString::number(review_.wrongCount()));
    score_->setText(QString::number(review_.score()));
    showEvaluation();
}

void hd::showEvaluation()
{
    review_.showEvaluation();
    const exam::Evaluation e = review_.evaluation();
    evaluation_->setPixmap(
        art::examEvaluation(e.band, QString::fromStdString(e.comment), evaluation_->size()));
    // The lit stars stand in a row centred under the comment.
    const int side = stars_.front()->width();
    // The e.stars lit stars with 8-pixel gaps are centred in the card: for 3 stars (608 - 132 -
    // 16) / 2 = 230, giving lefts 230, 282 and 334.
    const int left = (evaluation_->width() - e.stars * side - (e.stars - 1) * 8) / 2;
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        stars_[i]->move(left + static_cast<int>(i) * (side + 8), stars_[i]->y());
        stars_[i]->setVisible(static_cast<int>(i) < e.stars);
    }
    evaluation_->show();
    evaluation_->raise();
}

void hd::showPaper()
{
    review_.showPaper();
    evaluation_->hide();
}

void hd::save()
{
    // title_ takes the title for the current time, and review_.save() reads the same clock again
    // for the write.
    title_->setText(QString::fromStdString(exam::ExamReview::title(clock_.now())));
    // An empty path means nothing was written: the status line still shows savedStatus() for it,
    // and a message box adds kNotSavedMessage, passed with its length because a string_view needs
    // no terminating null.
    const std::filesystem::path written = review_.save(clock_);
    status_->setText(QString::fromStdString(exam::ExamReview::savedStatus(written)));
    status_->show();
    if (written.empty())
        ui::Messages::info(this, QString::fromUtf8(exam::kNotSavedMessage.data(),
                                                   static_cast<qsizetype>(exam::kNotSavedMessage.size())));
}

} // namespace kalvora
