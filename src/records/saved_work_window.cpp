/*
 * The saved-work manager window, built on records::SavedWork, which it holds as model_ for the
 * child's folder. Ten category buttons switch the model's category, and each switch refreshes the
 * path label, the content label and the file list. Each row of the list keeps its file name's
 * bytes. Clicking a row reads the file into the viewer and shows the practise-again button for a
 * wrong-problem file of the standard practice. The delete button removes the current row's file
 * and lists the folder again, and the practise button hands the file's path to the mistake book
 * window.
 */
#include "saved_work_window.h"

#include "records/records_text.h"

#include "core/profiles.h"
#include "core/trash.h"
#include "ui/art/art.h"
#include "ui/art_button.h"
#include "ui/controls.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

namespace kalvora {

using ui::twipsRect;

namespace {

// One theme serves the backdrop, the buttons and the labels' ink.
constexpr art::Theme kTheme = art::Theme::Lilac;

// Where each category button stands and what it shows, in the order of kSavedWorkCategories.
struct CategoryLook {
    int left;
    int top;
    const char* caption;
    const char* emoji;
};
// Positions are in twips; every category button is 810 by 780 twips, in three rows, the last row
// holding four buttons set closer together.
constexpr CategoryLook kLooks[] = {
    {720, 1680, "标准", "✏️"}, {2280, 1680, "考场", "📝"}, {3840, 1680, "规律", "🔢"},
    {720, 2520, "填数", "📈"},      {2280, 2520, "时间", "⏰"}, {3840, 2520, "竖式", "🧮"},
    {720, 3360, "试卷", "📄"},      {1680, 3360, "百宝", "🎁"}, {2760, 3360, "选择", "☑️"},
    {3840, 3360, "分数", "🍰"},
};
// The constructor indexes both arrays with one loop counter, so their lengths must match.
static_assert(std::size(kLooks) == records::kSavedWorkCategories.size());

// Every label gets the theme's ink, and its object name is read as Latin-1.
QLabel* textLabel(QWidget* parent, const char* name, QRect where, int pixelSize, bool bold)
{
    return ui::textLabel(parent, QString::fromLatin1(name), where, art::uiFont(pixelSize, bold),
                         art::palette(kTheme).ink);
}

} // namespace

// The form's size is in twips; the model already starts on category 0.
grliFRM::grliFRM() : FormWindow(QStringLiteral("grliFRM"), 10200, 7845), model_(Profiles::childFolder())
{
    setWindowTitle(QStringLiteral("存盘管理"));
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = QStringLiteral("存盘管理"),
        .motto = QStringLiteral("看看孩子保存的每一份练习和试卷"),
        .panels = {twipsRect(480, 1500, 4500, 2700), twipsRect(400, 4150, 4700, 3450),
                   twipsRect(5240, 1880, 4470, 5615)},
        .decorations = QStringLiteral("📂 🌟"),
        .bannerHeight = 58,
    }));

    for (std::size_t i = 0; i < records::kSavedWorkCategories.size(); ++i) {
        const records::SavedWorkCategory& category = records::kSavedWorkCategories[i];
        const CategoryLook& look = kLooks[i];
        auto* made = ui::artButton(
            this, QString::fromUtf8(category.button.data(), static_cast<qsizetype>(category.button.size())),
            twipsRect(look.left, look.top, 810, 780),
            {.caption = QString::fromUtf8(look.caption),
             .theme = kTheme,
             .emoji = QString::fromUtf8(look.emoji)});
        made->setToolTip(
            QString::fromUtf8(category.caption.data(), static_cast<qsizetype>(category.caption.size())));
        // The index is captured by value, so each button chooses its own category.
        connect(made, &ui::PictureButton::clicked, this, [this, i] { chooseCategory(i); });
    }

    contentLabel_ = textLabel(this, "Label1", twipsRect(720, 4200, 4300, 260), 13, true);
    textLabel(this, "Label2", twipsRect(720, 4440, 1260, 260), 12, false)
        ->setText(QStringLiteral("已选文件路径："));
    pathLabel_ = textLabel(this, "Label3", twipsRect(1980, 4440, 3100, 260), 11, false);
    pathLabel_->setText(QStringLiteral("未选"));
    statusLabel_ = textLabel(this, "deleteStatus", twipsRect(720, 7140, 3300, 300), 11, false);

    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("File1"));
    // Ends above the delete button.
    files_->setGeometry(twipsRect(520, 4820, 4320, 2250));
    files_->setFont(art::uiFont(13));
    files_->setStyleSheet(
        QStringLiteral("QListWidget { color: rgb(0, 100, 40); background: white; border: none; }"));
    // Clicking a row is the only way a file gets read.
    connect(files_, &QListWidget::itemClicked, this, &grliFRM::readSelected);

    auto* remove = ui::artButton(this, QStringLiteral("Picture12"), twipsRect(4080, 7080, 700, 420),
                                 {.caption = QStringLiteral("删除"), .theme = art::Theme::Peach});
    remove->setToolTip(QStringLiteral("删除选中的文件"));
    connect(remove, &ui::PictureButton::clicked, this, &grliFRM::deleteSelected);

    viewer_ = new QPlainTextEdit(this);
    viewer_->setObjectName(QStringLiteral("Text1"));
    viewer_->setGeometry(twipsRect(5340, 1980, 4270, 5415));
    viewer_->setFont(art::uiFont(14));
    viewer_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: rgb(220, 225, 233); color: black; border: none; }"));

    practiseButton_ = ui::artButton(
        this, QStringLiteral("practiseAgain"), twipsRect(7560, 1480, 2040, 440),
        {.caption = QStringLiteral("错题再练"), .theme = art::Theme::Berry, .emoji = QStringLiteral("📕")});
    practiseButton_->setToolTip(QStringLiteral("把这个文件里的错题再做一遍，直到每道题都做对"));
    // Stays hidden until a file that isMistakeFile accepts has been read.
    practiseButton_->hide();
    connect(practiseButton_, &ui::PictureButton::clicked, this, &grliFRM::practiseAgain);

    auto* closeButton = ui::artButton(this, QStringLiteral("Picture1"), twipsRect(4980, 1080, 900, 380),
                                      {.caption = QStringLiteral("关闭"), .theme = art::Theme::Peach});
    connect(closeButton, &ui::PictureButton::clicked, this, &QWidget::close);
    setLeaveButton(closeButton);

    // Must come last: chooseCategory writes to the labels, viewer, practise button and list, which
    // stay null until they are created above.
    chooseCategory(0);
}

void grliFRM::chooseCategory(std::size_t category)
{
    model_.choose(category);
    // choose resets the model's label, so this shows "当前显示内容：" followed by the category caption.
    contentLabel_->setText(QString::fromStdString(model_.contentLabel()));
    const QString path = QString::fromStdString(model_.folder().string());
    pathLabel_->setText(path);
    pathLabel_->setToolTip(path);
    // Clearing the viewer and hiding the button keep the previous category's file from staying on
    // view.
    viewer_->clear();
    practiseButton_->hide();
    refreshList();
}

void grliFRM::refreshList()
{
    files_->clear();
    // Each row keeps its file name's bytes, so that an old GBK name can still be read and deleted.
    for (const std::string& name : model_.files()) {
        auto* row = new QListWidgetItem(QString::fromStdString(records::SavedWork::shownName(name)), files_);
        // The shown text may be converted from GBK; the bytes kept in Qt::UserRole are what the
        // model checks and opens.
        row->setData(Qt::UserRole, QByteArray::fromStdString(name));
    }
}

void grliFRM::readSelected()
{
    const QListWidgetItem* item = files_->currentItem();
    if (!item)
        return;
    // Cleared first, so a name that is no longer listed leaves the viewer empty.
    viewer_->clear();
    if (const std::optional<std::string> text =
            model_.read(item->data(Qt::UserRole).toByteArray().toStdString()))
        viewer_->setPlainText(records::forTextBox(*text));
    // After a successful read the model's label is the file name; after a failed read it keeps its
    // earlier text.
    contentLabel_->setText(QString::fromStdString(model_.contentLabel()));
    // This check goes by the row's shown text.
    practiseButton_->setVisible(model_.isMistakeFile(item->text().toStdString()));
}

void grliFRM::practiseAgain()
{
    const QListWidgetItem* item = files_->currentItem();
    if (!item)
        return;
    // The path is looked up by the row's shown text; a name that is not listed ends the action
    // here.
    const std::optional<std::filesystem::path> path = model_.pathOf(item->text().toStdString());
    if (!path)
        return;
    // The mistake book belongs to the practice; it is opened by name and handed the file.
    ui::FormWindow* book = ui::Navigator::instance().open("ctbFORM", this, ui::Opener::Stays);
    bool any = false;
    // practiseFile is called by name through Qt's meta-object system, and `any` reports whether
    // the file held problems to practise; if the window does not open or the call fails, nothing
    // more happens.
    if (!book || !QMetaObject::invokeMethod(book, "practiseFile", Q_RETURN_ARG(bool, any),
                                            Q_ARG(QString, QString::fromStdString(path->string()))))
        return;
    if (!any)
        ui::Messages::info(book, QStringLiteral("这个文件里没有可以再练的错题。"));
}

void grliFRM::deleteSelected()
{
    const QListWidgetItem* item = files_->currentItem();
    // A current row that is not also selected is left alone.
    if (!item || !item->isSelected())
        return;
    // The shown name is copied before refreshList clears the list and destroys the item.
    const QString name = item->text();
    const auto removal = model_.remove(item->data(Qt::UserRole).toByteArray().toStdString(),
                                       [](const std::filesystem::path& path) { return moveToTrash(path); });
    switch (removal) {
    case records::SavedWork::Removal::Trashed:
        statusLabel_->setText(QStringLiteral("“%1”已移到回收站，需要时可从回收站还原。").arg(name));
        break;
    case records::SavedWork::Removal::Deleted:
        statusLabel_->setText(QStringLiteral("“%1”已删除。").arg(name));
        break;
    case records::SavedWork::Removal::Failed:
        statusLabel_->setText(QStringLiteral("“%1”没能删除。").arg(name));
        break;
    }
    // The tooltip repeats the status, so a long name cut off by the label can still be read.
    statusLabel_->setToolTip(statusLabel_->text());
    // The deleted file's practice button no longer applies.
    practiseButton_->hide();
    refreshList();
}

} // namespace kalvora
