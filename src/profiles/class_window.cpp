/*
 * Builds the teacher's class window: a summary line, a seven-column table filled from a
 * ClassOverview model, and buttons to refresh, save as CSV or PDF, and close. The constructor lays
 * out the widgets and ends by calling reload. reload rebuilds the model from the profiles' place
 * and puts back the earlier sort. refresh then copies the model's rows, the summary and the sort
 * indicator into the widgets. Header clicks go through sortBy; row clicks and Enter go through
 * openChart, which opens the progress chart on that child's folder. prepareForSnapshot swaps the
 * model for fixed gallery rows on a fixed day.
 */
#include "class_window.h"

#include "core/profiles.h"
#include "core/text_file.h"
#include "papers/print/page_painter.h"
#include "papers/print/print_layout.h"
#include "papers/print/window_look.h"
#include "records/progress_chart_window.h"
#include "ui/art/art.h"
#include "ui/art_button.h"
#include "ui/controls.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/sound.h"
#include "ui/twips.h"
#include "ui/utf8_text.h"

#include <QDate>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <algorithm>
#include <array>
#include <charconv>

namespace kalvora {

using profiles::ClassColumn;
using ui::twipsRect;

namespace {

// One theme is shared by the background and by the ink colour of the summary label, so the two
// always match.
constexpr art::Theme kTheme = art::Theme::Sunny;
// Column widths in pixels; the last column takes what is left.
constexpr std::array<int, profiles::kClassColumns - 1> kColumnWidths = {118, 70, 70, 70, 150, 110};

// Read once, in the constructor; every later reload still ends its week on this day, so a window
// left open past midnight keeps showing the old week until it is opened again.
records::Day currentDay()
{
    const QDate date = QDate::currentDate();
    return {date.year(), date.month(), date.day()};
}

// A week of one child for the gallery: runs over a few days in a few windows, exams and wrong
// problems.
profiles::ClassRow sampleRow(const char* name, const char* picture, int days, int runs, int minutes,
                             std::vector<records::WindowFigures> windows, std::vector<long long> exams,
                             std::vector<std::pair<std::string, int>> wrong)
{
    profiles::ClassRow row;
    row.id = name;
    row.name = name;
    row.picture = picture;
    row.week.daysPractised = days;
    row.week.runs = runs;
    row.week.seconds = minutes * 60LL;
    // The row's average is weighted by scored runs, as ClassRow::average is: windows of 8 runs at
    // 86.5 and 4 at 92 give (692 + 368) / 12 = 88.33, not the plain mean 89.25.
    double sum = 0;
    int scored = 0;
    for (const records::WindowFigures& figures : windows) {
        sum += figures.average * figures.scored;
        scored += figures.scored;
    }
    // A child with no scored run gets 0 instead of a division by zero.
    row.average = scored > 0 ? sum / scored : 0;
    row.week.windows = std::move(windows);
    for (long long score : exams)
        row.week.exams.push_back({{2026, 12, 10}, "19时00分00秒", score});
    row.week.oftenWrong = std::move(wrong);
    return row;
}

} // namespace

// today_ is set in the initializer list because reload, called at the end of this body, reads the
// week up to it.
ClassFRM::ClassFRM() : FormWindow(QStringLiteral("ClassFRM"), 12000, 8400), today_(currentDay())
{
    setWindowTitle(ui::fromUtf8(profiles::kClassTitle));
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = ui::fromUtf8(profiles::kClassTitle),
        .motto = QStringLiteral("最近七天，每个孩子练得怎么样"),
        .panels = {twipsRect(300, 1380, 11400, 5960)},
        .decorations = QStringLiteral("🏫 📊"),
        .bannerHeight = 58,
    }));

    // The label's text and tooltip are filled by refresh; here it only gets its place, font and
    // colour.
    summaryLabel_ = ui::textLabel(this, QStringLiteral("summaryLabel"), twipsRect(360, 1010, 11280, 340),
                                  art::uiFont(14, true), art::palette(kTheme).ink);

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("classTable"));
    table_->setGeometry(twipsRect(420, 1480, 11160, 5760));
    table_->setFont(art::uiFont(14));
    // The column count comes from kClassColumns, so the table, headers() and cells() always have
    // the same number of columns.
    table_->setColumnCount(static_cast<int>(profiles::kClassColumns));
    QStringList headers;
    for (std::string_view header : profiles::ClassOverview::headers())
        headers << ui::fromUtf8(header);
    table_->setHorizontalHeaderLabels(headers);
    table_->horizontalHeader()->setFont(art::uiFont(14, true));
    table_->horizontalHeader()->setSectionsClickable(true);
    table_->horizontalHeader()->setSortIndicatorShown(true);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setToolTip(QStringLiteral("点一下标题，按这一栏排序；再点一下，顺序倒过来"));
    // Only the first six columns get a fixed width. The seventh, the often-wrong problems,
    // stretches over the rest because of setStretchLastSection above.
    for (std::size_t c = 0; c < kColumnWidths.size(); ++c)
        table_->setColumnWidth(static_cast<int>(c), kColumnWidths[c]);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(34);
    // Cells cannot be edited, and a selection is one whole row. A click or a key press therefore
    // always stands for a single child.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setIconSize(QSize(24, 24));
    table_->setStyleSheet(QStringLiteral(
        "QTableWidget { background: white; color: rgb(40, 40, 40); gridline-color: rgb(230, 222, 200);"
        " border: none; selection-background-color: rgb(255, 224, 140); selection-color: black; }"
        "QHeaderView::section { background: rgb(255, 240, 200); color: rgb(90, 60, 0);"
        " border: none; border-bottom: 2px solid rgb(240, 200, 110); padding: 4px; }"));
    // The header's section index is cast straight to ClassColumn, so the order of headers() must
    // follow the enum's order from Name to OftenWrong.
    connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortBy(static_cast<ClassColumn>(column)); });
    // A click or Enter on a child's row opens the chart.
    connect(table_, &QTableWidget::cellClicked, this, [this](int row, int) { openChart(row); });
    // Enter on the current row comes here as activated. openChart checks the index itself, so an
    // index of -1 does nothing.
    connect(table_, &QTableWidget::activated, this, [this](const QModelIndex& at) { openChart(at.row()); });

    // One entry per action button: object name, left edge in twipsRect units (steps of 2800),
    // caption, emoji, theme, tooltip, and the member function a click runs.
    const struct {
        const char* name;
        int left;
        const char* caption;
        const char* emoji;
        art::Theme theme;
        const char* tip;
        void (ClassFRM::*action)();
    } actions[] = {
        {"refreshButton", 600, "刷新", "🔄", art::Theme::Mint, "重新读一遍每个孩子的资料", &ClassFRM::reload},
        {"csvButton", 3400, "存为表格", "📋", art::Theme::Sky, "存成电子表格软件能打开的表格文件",
         &ClassFRM::askCsvPath},
        {"pdfButton", 6200, "存为PDF", "📄", art::Theme::Lilac, "存成可以打印的PDF文件",
         &ClassFRM::askPdfPath},
    };
    for (const auto& a : actions) {
        auto* button = ui::artButton(
            this, QString::fromLatin1(a.name), twipsRect(a.left, 7520, 2400, 560),
            {.caption = QString::fromUtf8(a.caption), .theme = a.theme, .emoji = QString::fromUtf8(a.emoji)});
        button->setToolTip(QString::fromUtf8(a.tip));
        // The member-function pointer is captured by value, so each button keeps its action after
        // the local table ends with the constructor.
        connect(button, &ui::PictureButton::clicked, this, [this, action = a.action] {
            ui::PlaySoundEffect(ui::Sound::Click);
            (this->*action)();
        });
    }
    // The close button is built on its own because it calls close() rather than a member of the
    // action table.
    auto* closeButton = ui::artButton(
        this, QStringLiteral("closeButton"), twipsRect(9000, 7520, 2400, 560),
        {.caption = QStringLiteral("关闭"), .theme = art::Theme::Peach, .emoji = QStringLiteral("🚪")});
    connect(closeButton, &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        close();
    });
    setLeaveButton(closeButton);

    // The first read happens here, so the window already shows the class when it opens.
    reload();
}

void ClassFRM::reload()
{
    // The sort state must be saved before emplace destroys the old model. On the first call from
    // the constructor model_ is still empty, so the first table stays unsorted.
    const bool sorted = model_ && model_->sorted();
    const ClassColumn column = model_ ? model_->sortColumn() : ClassColumn::Name;
    const bool descending = model_ && model_->descending();
    model_.emplace(Profiles::place(), today_);
    // The two-argument sortBy sets the direction outright. The one-argument form turns the order
    // round when the column is the same, which would flip the table on every refresh.
    if (sorted)
        model_->sortBy(column, descending);
    refresh();
}

// Goes through the model's toggling sortBy: a second click on the same header reverses the order,
// and refresh redraws the table and the indicator.
void ClassFRM::sortBy(ClassColumn column)
{
    model_->sortBy(column);
    refresh();
}

void ClassFRM::refresh()
{
    const auto& rows = model_->rows();
    // Any place other than this computer is described as a shared folder.
    const bool shared = Profiles::placeFrom() != PlaceFrom::ThisComputer;
    QString summary = shared ? QStringLiteral("共享文件夹里的孩子") : QStringLiteral("这台电脑上的孩子");
    summary += QStringLiteral("：%1人　时间：%2").arg(rows.size()).arg(ui::fromUtf8(model_->period()));
    // A problem with the place replaces the whole summary, count and period included. The "no
    // children yet" note is only added when there is no problem.
    if (const std::string problem = Profiles::placeProblem(); !problem.empty())
        summary = ui::fromUtf8(problem);
    else if (rows.empty())
        summary += QStringLiteral("　（还没有孩子）");
    summaryLabel_->setText(summary);
    summaryLabel_->setToolTip(QString::fromStdString(model_->place().string()));

    // clearContents deletes the old items, and setRowCount then sizes the table to the new row
    // list.
    table_->clearContents();
    table_->setRowCount(static_cast<int>(rows.size()));
    // from_chars leaves number at 0 when the picture text is not a number. The clamp keeps it
    // inside the catalog: with 40 pictures, "58" would show picture 39.
    const int pictures = art::catalogSize(art::Catalog::Objects);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto cells = profiles::ClassOverview::cells(rows[r]);
        const bool read = rows[r].files == profiles::ChildFiles::Read;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(ui::fromUtf8(cells[c]));
            item->setToolTip(ui::fromUtf8(cells[c]));
            // Columns 1 to 3 (days, runs, minutes) are centred; names, averages, exams and
            // problems stay left-aligned.
            if (c > 0 && c < 4) // the days, the runs and the minutes
                item->setTextAlignment(Qt::AlignCenter);
            // Unread rows get brownish text, and below they get no picture and no chart tooltip.
            if (!read)
                item->setForeground(QColor(150, 90, 40));
            table_->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
        if (read) {
            int number = 0;
            const std::string& picture = rows[r].picture;
            std::from_chars(picture.data(), picture.data() + picture.size(), number);
            table_->item(static_cast<int>(r), 0)
                ->setIcon(
                    art::catalogPicture(art::Catalog::Objects, std::clamp(number, 0, pictures - 1), 24));
            table_->item(static_cast<int>(r), 0)
                ->setToolTip(QStringLiteral("点一下，看%1的进步图").arg(ui::fromUtf8(rows[r].name)));
        }
    }
    // No row is chosen until the teacher clicks one or moves to one with the arrow keys.
    table_->setCurrentIndex({});
    // Section -1 hides the sort arrow while the model has never been sorted.
    if (model_->sorted())
        table_->horizontalHeader()->setSortIndicator(static_cast<int>(model_->sortColumn()),
                                                     model_->descending() ? Qt::DescendingOrder
                                                                          : Qt::AscendingOrder);
    else
        table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

void ClassFRM::openChart(int row)
{
    const auto& rows = model_->rows();
    // A signal can bring -1, or an index past the end right after a reload shrank the list; both
    // are ignored.
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size())
        return;
    const profiles::ClassRow& child = rows[static_cast<std::size_t>(row)];
    // Only Unreadable rows are refused. A Writing row still opens the chart, which reads the
    // child's folder itself.
    if (child.files == profiles::ChildFiles::Unreadable) {
        ui::Messages::info(this,
                           QStringLiteral("这个孩子的资料读不出来（可能正在写入），请稍后点“刷新”再看。"));
        return;
    }
    ui::PlaySoundEffect(ui::Sound::Click);
    // The chart names the child from the profile of the folder it reads.
    if (auto* chart =
            qobject_cast<jbtFORM*>(ui::Navigator::instance().open("jbtFORM", this, ui::Opener::Stays)))
        chart->showChildFolder(model_->folderOf(child));
}

// Used as the first part of the default file names offered for CSV and PDF saves.
QString ClassFRM::dayText() const
{
    return ui::fromUtf8(records::dayText(today_));
}

bool ClassFRM::saveCsv(const QString& path) const
{
    // The CSV bytes are written exactly as csv() builds them; writeBytes's result is what callers
    // see as success or failure.
    return writeBytes(std::filesystem::path(path.toStdString()), model_->csv());
}

bool ClassFRM::savePdf(const QString& path) const
{
    // The pages are measured in twips, drawn into a text target, and that target's text is then
    // turned into the PDF under the class title.
    print::TextTarget target(print::measureTwips);
    print::writeLayoutPages(target, model_->pages(print::measureTwips));
    return print::writePdf(target.text(), path, profiles::kClassTitle);
}

void ClassFRM::askCsvPath()
{
    QString path =
        ui::Messages::saveFileName(this, QStringLiteral("班级概况存为表格"),
                                   QDir::home().filePath(dayText() + QStringLiteral("班级概况.csv")),
                                   QStringLiteral("表格文件 (*.csv)"));
    if (path.isEmpty())
        return;
    // ".csv" is added only when the chosen name lacks it; the check ignores case, so a name ending
    // in ".CSV" is kept as typed.
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        path += QStringLiteral(".csv");
    ui::Messages::info(this, saveCsv(path) ? QStringLiteral("班级概况已保存为表格文件：") + path
                                           : QStringLiteral("表格文件保存失败：") + path);
}

void ClassFRM::askPdfPath()
{
    // The PDF path is used as the print helper returns it; no extension is added here.
    const QString path = print::askPdfSavePath(this, QStringLiteral("班级概况存为PDF"),
                                               dayText() + QStringLiteral("班级概况.pdf"));
    if (path.isEmpty())
        return;
    ui::Messages::info(this, savePdf(path) ? QStringLiteral("班级概况已保存为PDF文件：") + path
                                           : QStringLiteral("PDF文件保存失败：") + path);
}

void ClassFRM::prepareForSnapshot()
{
    // A fixed day keeps the snapshot's period text the same whatever the clock says.
    today_ = {2026, 12, 13};
    // runs equals scored in every sample window, so each sample run counts toward the averages.
    const auto figures = [](const char* window, int scored, double average) {
        return records::WindowFigures{.window = window, .runs = scored, .scored = scored, .average = average};
    };
    model_.emplace(
        std::vector<profiles::ClassRow>{
            sampleRow("小红", "17", 6, 14, 72, {figures("标准练习", 8, 86.5), figures("智能练习", 4, 92)},
                      {85, 92}, {{"7+8=", 3}, {"36÷（　）=4", 2}}),
            sampleRow("小明", "3", 4, 9, 45, {figures("标准练习", 9, 72)}, {78},
                      {{"13-（　）=6", 4}, {"8×7=", 2}, {"（　）+9=17", 1}}),
            sampleRow("乐乐", "36", 7, 18, 96,
                      {figures("智能练习", 10, 91.2), figures("人机口算大赛", 5, 88)}, {96, 88, 100},
                      {{"54÷9=", 1}}),
            sampleRow("王小丫", "58", 2, 3, 12, {figures("找规律填空", 3, 64.7)}, {},
                      {{"15-（　）=8", 3}, {"6×（　）=42", 3}}),
            sampleRow("陈思远", "21", 0, 0, 0, {}, {}, {}),
            sampleRow("李一诺", "44", 5, 11, 58, {figures("标准练习", 11, 80.4)}, {82}, {{"9+（　）=16", 2}}),
        },
        today_);
    // The Writing row has no week figures. The model has no way to add a row, so the rows are
    // copied, the row is appended, and a second model is built from them.
    profiles::ClassRow writing;
    writing.id = "p7";
    writing.name = "赵小川";
    writing.files = profiles::ChildFiles::Writing;
    std::vector<profiles::ClassRow> rows = model_->rows();
    rows.push_back(writing);
    model_.emplace(std::move(rows), today_);
    // Sorted by average, highest first. The unread row stays at the end, as sortBy keeps such
    // rows.
    model_->sortBy(ClassColumn::Average);
    refresh();
    // Set after refresh, so the snapshot always says shared folder and seven children, whatever
    // place this computer really uses.
    summaryLabel_->setText(QStringLiteral("共享文件夹里的孩子：7人　时间：") +
                           ui::fromUtf8(model_->period()));
}

} // namespace kalvora
