/*
 * Builds the window in which a child picks its profile, with the data coming from a ProfilePicker
 * model and the parent's part guarded by a ParentGate. The constructor lays out eight face
 * buttons, the page arrows, the parent's controls and the question's controls, and several of
 * these share the same rows. refresh() repaints the faces and the list of children from model_.
 * showPart() decides which set of controls is visible from parentPart_ and whether the gate is
 * asking. Each parent action calls the model, puts the message it returns in messageLabel_ and
 * refreshes, so the screen always follows the model after a change.
 */
#include "profiles_window.h"

#include "profiles/term_window.h"

#include "ui/answer_box.h"
#include "ui/art/art.h"
#include "ui/art_button.h"
#include "ui/controls.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/sound.h"
#include "ui/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace kalvora {

using ui::twipsRect;

namespace {

// One theme is shared by the backgrounds, the labels and the page arrows so that the whole window
// keeps one colour.
constexpr art::Theme kTheme = art::Theme::Sky;
// With kPerPage at 8 this gives two rows. Face i sits at column i % 4 and row i / 4, so face 5
// lands at left 540 + 2080 = 2620 and top 1560 + 1900 = 3460 twips.
constexpr int kColumns = 4;

QLabel* textLabel(QWidget* parent, const char* name, QRect where, int pixelSize, bool bold)
{
    return ui::textLabel(parent, QString::fromLatin1(name), where, art::uiFont(pixelSize, bold),
                         art::palette(kTheme).ink);
}

// fromStdString reads the bytes as UTF-8, which the Chinese names and messages from the model
// need.
QString shown(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

// The picker is told how many Objects pictures the catalogue has, so pictureOf() returns numbers
// that catalogGlyph can draw.
ProfilesFRM::ProfilesFRM()
    : FormWindow(QStringLiteral("ProfilesFRM"), 9600, 7980), model_(art::catalogSize(art::Catalog::Objects))
{
    setWindowTitle(QStringLiteral("谁来练习？"));
    // The child's face has no row for where the profiles live.
    const auto backgroundWith = [this](std::vector<QRect> panels) {
        return art::background({
            .size = size(),
            .theme = kTheme,
            .title = QStringLiteral("谁来练习？"),
            .motto = QStringLiteral("点一下自己的图片，就开始练习"),
            .panels = std::move(panels),
            .decorations = QStringLiteral("👧 👦"),
            .bannerHeight = 58,
        });
    };
    // Both backgrounds are made once. The parent's one adds a third panel at 7110 behind the row
    // that shows where the profiles live.
    childBackground_ = backgroundWith({twipsRect(360, 1440, 8880, 4000), twipsRect(360, 5560, 8880, 1460)});
    parentBackground_ = backgroundWith({twipsRect(360, 1440, 8880, 4000), twipsRect(360, 5560, 8880, 1460),
                                        twipsRect(360, 7110, 8880, 680)});

    // All eight faces are made whatever the number of profiles, and refresh() hides the slots that
    // have no profile on the current page.
    for (int i = 0; i < static_cast<int>(profiles::ProfilePicker::kPerPage); ++i) {
        auto* face =
            ui::artButton(this, QStringLiteral("child%1").arg(i + 1),
                          twipsRect(540 + (i % kColumns) * 2080, 1560 + (i / kColumns) * 1900, 1860, 1800),
                          {.caption = {}, .theme = kTheme});
        // The lambda keeps the slot number and not a profile index. It asks shown() again at click
        // time, so the same face follows page turns, and the guard ignores a slot past the end of
        // a short last page.
        connect(face, &ui::PictureButton::clicked, this, [this, i] {
            const auto indexes = model_.shown();
            if (static_cast<std::size_t>(i) < indexes.size())
                start(indexes[static_cast<std::size_t>(i)]);
        });
        faces_.push_back(face);
    }
    earlier_ = ui::artButton(this, QStringLiteral("earlier"), twipsRect(8880, 2300, 345, 345),
                             {.caption = {}, .theme = kTheme, .emoji = QStringLiteral("◀"), .round = true});
    earlier_->setToolTip(QStringLiteral("上一页"));
    // Turning the page only moves the model's page, and refresh() then repaints the faces for it.
    connect(earlier_, &ui::PictureButton::clicked, this, [this] {
        model_.turnPage(-1);
        refresh();
    });
    later_ = ui::artButton(this, QStringLiteral("later"), twipsRect(8880, 4200, 345, 345),
                           {.caption = {}, .theme = kTheme, .emoji = QStringLiteral("▶"), .round = true});
    later_->setToolTip(QStringLiteral("下一页"));
    connect(later_, &ui::PictureButton::clicked, this, [this] {
        model_.turnPage(1);
        refresh();
    });
    emptyLabel_ = textLabel(this, "emptyLabel", twipsRect(540, 3000, 8520, 600), 16, true);
    emptyLabel_->setAlignment(Qt::AlignCenter);
    emptyLabel_->setText(QStringLiteral("还没有孩子。请在下面写上名字，再点“添加”。"));

    auto* nameLabel = textLabel(this, "nameLabel", twipsRect(540, 5700, 700, 400), 14, true);
    nameLabel->setText(QStringLiteral("名字："));
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("nameEdit"));
    nameEdit_->setGeometry(twipsRect(1240, 5680, 2300, 420));
    nameEdit_->setFont(art::uiFont(14));
    nameEdit_->setPlaceholderText(QStringLiteral("最多12个字"));
    connect(nameEdit_, &QLineEdit::returnPressed, this, &ProfilesFRM::addChild);

    auto* childLabel = textLabel(this, "childLabel", twipsRect(540, 6260, 700, 400), 14, true);
    childLabel->setText(QStringLiteral("孩子："));
    children_ = new QComboBox(this);
    children_->setObjectName(QStringLiteral("childList"));
    children_->setGeometry(twipsRect(1240, 6240, 2300, 420));
    children_->setFont(art::uiFont(14));
    // Everything in management_ is shown only in the parent's part. The action buttons and the
    // place label are appended below.
    management_ = {nameLabel, nameEdit_, childLabel, children_};

    // The buttons below the children: changes to a profile, then where the profiles live (this
    // computer, or a school's shared folder that every classroom PC uses) and the class overview.
    const struct {
        const char* name;
        int left;
        int top;
        int width;
        const char* caption;
        const char* emoji;
        art::Theme theme;
        const char* tip;
        void (ProfilesFRM::*action)();
    } actions[] = {
        {"addButton", 3700, 5680, 1200, "添加", "➕", art::Theme::Mint, "用写好的名字添加一个孩子",
         &ProfilesFRM::addChild},
        {"renameButton", 5000, 5680, 1200, "改名", "✏️", art::Theme::Sunny, "把选中的孩子改成写好的名字",
         &ProfilesFRM::renameChild},
        {"pictureButton", 6300, 5680, 1300, "换图片", "🖼️", art::Theme::Lilac, "给选中的孩子换一张图片",
         &ProfilesFRM::nextPicture},
        {"removeButton", 7700, 5680, 1300, "删除", "🗑️", art::Theme::Peach,
         "把选中的孩子的资料移到回收站", &ProfilesFRM::removeChild},
        {"sharedButton", 3500, 7240, 1900, "选共享文件夹", "🗂️", art::Theme::Sky,
         "选一个文件夹（比如学校的共享文件夹）存放所有孩子的资料", &ProfilesFRM::chooseSharedPlace},
        {"localButton", 5500, 7240, 1750, "用这台电脑", "💻", art::Theme::Mint, "孩子的资料存回这台电脑",
         &ProfilesFRM::useThisComputer},
        {"classButton", 7350, 7240, 1700, "班级概况", "📊", art::Theme::Sunny, "老师看全班孩子最近七天的练习",
         &ProfilesFRM::openClass},
    };
    // Each button is wired straight to its member function through the member pointer in the
    // table.
    for (const auto& a : actions) {
        auto* button = ui::artButton(
            this, QString::fromLatin1(a.name), twipsRect(a.left, a.top, a.width, 420),
            {.caption = QString::fromUtf8(a.caption), .theme = a.theme, .emoji = QString::fromUtf8(a.emoji)});
        button->setToolTip(QString::fromUtf8(a.tip));
        connect(button, &ui::PictureButton::clicked, this, a.action);
        management_.push_back(button);
        // The two buttons for where the profiles live are kept by comparing member pointers,
        // because showPlace() must enable and disable them one by one.
        if (a.action == &ProfilesFRM::chooseSharedPlace)
            sharedButton_ = button;
        else if (a.action == &ProfilesFRM::useThisComputer)
            localButton_ = button;
    }
    // One red label carries every action's message, and an empty message clears it.
    messageLabel_ = textLabel(this, "messageLabel", twipsRect(3700, 6240, 4200, 420), 12, false);
    messageLabel_->setStyleSheet(QStringLiteral("color: rgb(190, 40, 40);"));
    messageLabel_->setWordWrap(true);

    // The close button stays outside management_, so it shows in both the child's face and the
    // parent's part.
    closeButton_ = ui::artButton(this, QStringLiteral("closeButton"), twipsRect(8000, 6240, 1000, 420),
                                 {.caption = QStringLiteral("关闭"), .theme = art::Theme::Peach});
    connect(closeButton_, &ui::PictureButton::clicked, this, &ProfilesFRM::leave);

    placeLabel_ = textLabel(this, "placeLabel", twipsRect(540, 7240, 2900, 420), 13, true);
    management_.push_back(placeLabel_);

    // The way into the parent's part, and the question that guards it, in the row the parent's
    // controls take once it is open.
    parentButton_ = ui::artButton(
        this, QStringLiteral("parentButton"), twipsRect(540, 5680, 1900, 420),
        {.caption = QStringLiteral("家长管理"), .theme = art::Theme::Lilac, .emoji = QStringLiteral("🔒")});
    parentButton_->setToolTip(QStringLiteral("家长答对一道题，就可以添加、改名、换图片和删除孩子"));
    connect(parentButton_, &ui::PictureButton::clicked, this, &ProfilesFRM::askParent);
    // The question's label, box and buttons share the name row at 5680 with the parent's controls,
    // and showPart() never shows both sets at once.
    questionLabel_ = textLabel(this, "questionLabel", twipsRect(540, 5700, 3300, 400), 14, true);
    questionAnswer_ = new ui::AnswerBox(QStringLiteral("questionAnswer"), this);
    questionAnswer_->setGeometry(twipsRect(3900, 5680, 1300, 420));
    questionAnswer_->setFont(art::uiFont(14));
    questionAnswer_->setMaxLength(8);
    connect(questionAnswer_, &ui::AnswerBox::entered, this, &ProfilesFRM::answerParent);
    answerButton_ = ui::artButton(this, QStringLiteral("answerButton"), twipsRect(5300, 5680, 1000, 420),
                                  {.caption = QStringLiteral("确定"), .theme = art::Theme::Mint});
    answerButton_->setToolTip(QStringLiteral("看看答得对不对"));
    connect(answerButton_, &ui::PictureButton::clicked, this, &ProfilesFRM::answerParent);
    cancelButton_ = ui::artButton(this, QStringLiteral("cancelButton"), twipsRect(6400, 5680, 1000, 420),
                                  {.caption = QStringLiteral("取消"), .theme = art::Theme::Peach});
    cancelButton_->setToolTip(QStringLiteral("不回答了，回到孩子的图片"));
    connect(cancelButton_, &ui::PictureButton::clicked, this, &ProfilesFRM::cancelQuestion);

    // With no child yet there is nothing to guard: the parent sets the first one up at once.
    parentPart_ = model_.profiles().empty();
    refresh();
    showPart();
}

void ProfilesFRM::showPart()
{
    // The question counts only while the parent's part is closed. Once it is open, the gate's
    // state no longer matters to the layout.
    const bool asking = !parentPart_ && gate_.asking();
    for (QWidget* control : management_)
        control->setVisible(parentPart_);
    parentButton_->setVisible(!parentPart_ && !asking);
    for (QWidget* control :
         std::initializer_list<QWidget*>{questionLabel_, questionAnswer_, answerButton_, cancelButton_})
        control->setVisible(asking);
    // The question text is set even while hidden, so it is ready the moment the gate starts
    // asking.
    questionLabel_->setText(shown(gate_.question()));
    // Esc takes back the question before it leaves the picker.
    setLeaveButton(asking ? cancelButton_ : closeButton_);
    setBackground(parentPart_ ? parentBackground_ : childBackground_);
}

// The box is cleared and showPart() runs before focus is set, so focus goes to a box that is
// already visible and empty.
void ProfilesFRM::askParent()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    gate_.ask();
    messageLabel_->clear();
    questionAnswer_->clear();
    showPart();
    questionAnswer_->setFocus();
}

// The gate's message is shown on every answer. The focus then follows the outcome: the name box
// when the part opened, the answer box when the gate still asks (another try), and the parent
// button when the gate stopped asking.
void ProfilesFRM::answerParent()
{
    const auto verdict = gate_.answer(questionAnswer_->text().toStdString());
    messageLabel_->setText(shown(gate_.message()));
    questionAnswer_->clear();
    if (verdict == profiles::ParentGate::Verdict::Open)
        parentPart_ = true;
    showPart();
    if (parentPart_)
        nameEdit_->setFocus();
    else if (gate_.asking())
        questionAnswer_->setFocus();
    else
        parentButton_->setFocus();
}

// Closing the gate makes asking false, so showPart() brings back the parent button in place of the
// question.
void ProfilesFRM::cancelQuestion()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    gate_.close();
    messageLabel_->clear();
    showPart();
    parentButton_->setFocus();
}

// With no profile the parent's part stays open, so the next showing still lets the parent add the
// first child at once.
void ProfilesFRM::hideEvent(QHideEvent* event)
{
    FormWindow::hideEvent(event);
    if (model_.profiles().empty())
        return;
    parentPart_ = false;
    gate_.close();
    showPart();
}

// Face 1 asks the question and face 2 opens the parent's part. Any other number changes nothing,
// leaving the child's face that prepareForSnapshot set.
void ProfilesFRM::showSnapshotFace(int face)
{
    if (face == 1)
        askParent();
    else if (face == 2) {
        parentPart_ = true;
        showPart();
    }
}

// The folder dialog starts at the current place, and an empty answer means the dialog was
// cancelled, so nothing changes.
void ProfilesFRM::chooseSharedPlace()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    const QString folder = ui::Messages::folderName(this, QStringLiteral("选择存放孩子资料的文件夹"),
                                                    QString::fromStdString(Profiles::place().string()));
    if (folder.isEmpty())
        return;
    // The message from choosePlace is shown before the reload. showPlace() inside refresh() may
    // then replace it with a place problem.
    messageLabel_->setText(shown(Profiles::choosePlace(std::filesystem::path(folder.toStdString()))));
    model_.reload();
    refresh();
}

void ProfilesFRM::useThisComputer()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    // After the place changes, the model reads the profiles again from disk, because a different
    // place holds different children.
    messageLabel_->setText(shown(Profiles::choosePlace({})));
    model_.reload();
    refresh();
}

void ProfilesFRM::openClass()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    ui::Navigator::instance().open("ClassFRM", this, ui::Opener::Stays);
}

// The label names where the profiles live, and its tooltip carries the full path.
void ProfilesFRM::showPlace()
{
    const PlaceFrom from = Profiles::placeFrom();
    placeLabel_->setText(from == PlaceFrom::ThisComputer ? QStringLiteral("资料存放：这台电脑")
                                                         : QStringLiteral("资料存放：共享文件夹"));
    placeLabel_->setToolTip(shown(Profiles::place().string()));
    // The environment's place is the school's choice; the picker cannot change it.
    ui::setUsable(sharedButton_, from != PlaceFrom::Environment);
    ui::setUsable(localButton_, from == PlaceFrom::Chosen);
    // A place problem overwrites whatever message the last action left.
    if (const std::string problem = Profiles::placeProblem(); !problem.empty())
        messageLabel_->setText(shown(problem));
}

// Four fixed profiles are shown without reading the disk, and the window is put back on the
// child's face.
void ProfilesFRM::prepareForSnapshot()
{
    model_.showOnly(
        {{"p1", "小红", "17"}, {"p2", "小明", "3"}, {"p3", "乐乐", "36"}, {"p4", "王小丫", "58"}});
    parentPart_ = false;
    refresh();
    showPart();
}

// Each face gets its name, colour and picture from the profile at the index the model shows in
// that slot.
void ProfilesFRM::refresh()
{
    const auto indexes = model_.shown();
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (i >= indexes.size()) {
            faces_[i]->hide();
            continue;
        }
        const Profile& profile = model_.profiles()[indexes[i]];
        const QString name = shown(profiles::ProfilePicker::shownName(profile));
        ui::paintArtButton(faces_[i],
                           {.caption = name,
                            .theme = art::Theme(static_cast<int>(indexes[i] % 6)),
                            .emoji = art::catalogGlyph(art::Catalog::Objects, model_.pictureOf(profile))});
        faces_[i]->setToolTip(profile.incomplete ? QStringLiteral("这个孩子的资料不全，点一下重新写上名字")
                                                 : QStringLiteral("用%1的名字开始练习").arg(name));
        faces_[i]->show();
    }
    earlier_->setVisible(model_.pageCount() > 1);
    later_->setVisible(model_.pageCount() > 1);
    emptyLabel_->setVisible(model_.profiles().empty());

    // The list is rebuilt from the model, keeping the row chosen before. When the list shrank, the
    // row is clamped to the last one, so row 4 becomes row 3 when four children remain.
    const int chosen = children_->currentIndex();
    children_->clear();
    for (const Profile& profile : model_.profiles())
        children_->addItem(shown(profiles::ProfilePicker::shownName(profile)));
    children_->setCurrentIndex(std::clamp(chosen, 0, children_->count() - 1));
    showPlace();
}

// When the model refuses to start, its reason is shown and the child is selected in the list, so a
// rename goes to that child.
void ProfilesFRM::start(std::size_t index)
{
    ui::PlaySoundEffect(ui::Sound::Click);
    if (const std::string why = model_.choose(index); !why.empty()) {
        // Its name is asked again: the child is chosen below and the name box waits.
        messageLabel_->setText(shown(why));
        children_->setCurrentIndex(static_cast<int>(index));
        (parentPart_ ? static_cast<QWidget*>(nameEdit_) : parentButton_)->setFocus();
        return;
    }
    ui::Navigator::instance().showMainMenu(this);
}

// When no row is chosen the index is past the end, so the model answers with its own message
// instead of acting on a wrong child.
std::size_t ProfilesFRM::chosenIndex() const
{
    const int chosen = children_->currentIndex();
    return chosen < 0 ? model_.profiles().size() : static_cast<std::size_t>(chosen);
}

// The name box is cleared only on success, so a refused name stays there to be corrected.
void ProfilesFRM::tell(const std::string& problem)
{
    messageLabel_->setText(shown(problem));
    if (problem.empty())
        nameEdit_->clear();
}

void ProfilesFRM::addChild()
{
    // refresh() runs before the check, so a place problem that showPlace() writes also counts as
    // not done and skips the term question.
    tell(model_.add(nameEdit_->text().toStdString()));
    refresh();
    if (!messageLabel_->text().isEmpty())
        return;
    // The new child is taken to be the last profile, both for the list row and for the term
    // question.
    children_->setCurrentIndex(children_->count() - 1);
    // A new child is asked its school year and term at once, over the picker.
    if (auto* term =
            qobject_cast<TermFRM*>(ui::Navigator::instance().open("TermFRM", this, ui::Opener::Stays)))
        term->askFor(model_.profiles().back());
}

void ProfilesFRM::renameChild()
{
    tell(model_.rename(chosenIndex(), nameEdit_->text().toStdString()));
    refresh();
}

void ProfilesFRM::nextPicture()
{
    messageLabel_->setText(shown(model_.nextPicture(chosenIndex())));
    refresh();
}

// An index past the end goes to the model without a question, only to get its message.
void ProfilesFRM::removeChild()
{
    const std::size_t index = chosenIndex();
    if (index >= model_.profiles().size()) {
        messageLabel_->setText(shown(model_.remove(index)));
        return;
    }
    // The question comes from the model, and answering no leaves everything unchanged.
    if (!ui::Messages::ask(this, shown(model_.removeQuestion(index))))
        return;
    messageLabel_->setText(shown(model_.remove(index)));
    refresh();
}

void ProfilesFRM::leave()
{
    // Without a chosen child there is nothing to go back to: the program ends, as the main menu's exit does.
    if (Profiles::current())
        ui::Navigator::instance().showMainMenu(this);
    else
        ui::Navigator::instance().endProgram();
}

void ProfilesFRM::leaveFromDesktop()
{
    leave();
}

// Problems are reported from whatever step found them. The zero-delay timer defers the message box
// to the event loop, so it opens once that step has returned, over the window that is active then.
void tellProfileProblems()
{
    Profiles::setProblemListener([](const std::string& problem) {
        QTimer::singleShot(
            0, [text = shown(problem)] { ui::Messages::info(QApplication::activeWindow(), text); });
    });
}

} // namespace kalvora
