/*
 * Builds the branch practice window and keeps it in step with a BranchPractice. Every panel is
 * built once from panelLayouts with its diagram, labels for numbers and signs, answer boxes,
 * verdict marks and hidden right-value labels, and refresh shows only the practice's current
 * panel. Buttons, Enter and key presses go to the practice first; refresh then copies its shown
 * texts, answers, mode and range markers, score and verdicts into the widgets, and the focus is
 * set last. Typed text flows back through setAnswer. Widgets are found by designer name through
 * maps filled while building, so the constructor's build steps must run before the first refresh.
 */
#include "branch_practice_window.h"

#include "branch/branch_art.h"
#include "branch/branch_panels.h"
#include "ui/answer_box.h"
#include "ui/art_button.h"
#include "ui/navigator.h"
#include "ui/sound.h"
#include "ui/twips.h"
#include "ui/utf8_text.h"

#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

namespace kalvora {

using branch::Panel;
using branch::PlaceKind;
using ui::twipsRect;

namespace {

constexpr art::Theme kTheme = art::Theme::Berry;
// All five panels share this left edge, width and height; only their top comes from their layout.
constexpr int kPanelLeft = 1430;
constexpr int kPanelWidth = 10200;
constexpr int kPanelHeight = 4245;
// Mode spots and star markers share this top; each marker left stands 840 twips left of its spot
// (5880 − 5040, 8160 − 7320).
constexpr int kModeTop = 720;
constexpr int kAddMarkerLeft = 5040;
constexpr int kMultiplyMarkerLeft = 7320;
constexpr int kMarkerSize = 420;

// A range button's designer name and top-left corner in twips; kRangeOptions[i] stands for
// branch::kRanges[i], in two rows of four.
struct RangeOption {
    const char* name;
    int left;
    int top;
};

// In the order of branch::kRanges.
constexpr std::array<RangeOption, 8> kRangeOptions = {{{"Label8", 3840, 7440},
                                                       {"Label9", 5820, 7440},
                                                       {"Label10", 7755, 7440},
                                                       {"Label11", 9675, 7440},
                                                       {"Label28", 3840, 7920},
                                                       {"Label29", 5820, 7920},
                                                       {"Label30", 7755, 7920},
                                                       {"Label31", 9675, 7920}}};
constexpr int kRangeWidth = 1200;
constexpr int kRangeHeight = 420;

// The verdict colours of a marked box, readable on the white box and the light panel.
const QColor kRightColour(30, 123, 52);
const QColor kRightFill(233, 247, 238);
const QColor kWrongColour(183, 28, 28);
const QColor kWrongFill(253, 236, 236);
// In pixels: a verdict mark is a 22-pixel square, and a right-value label is 20 pixels high and as
// wide as its box.
constexpr int kMarkSide = 22;
constexpr int kRightValueHeight = 20;

// A bold centred label in the theme's ink on a transparent background; it lets mouse events
// through to the widgets beneath.
QLabel* textLabel(QWidget* parent, const QString& name, const QRect& place, int pixelSize)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(art::uiFont(pixelSize, true));
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(art::palette(kTheme).ink.name()));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The star is drawn at the smaller side of the place, so it stays square inside any rectangle.
QLabel* starMarker(QWidget* parent, const QString& name, QRect place)
{
    auto* marker = new QLabel(parent);
    marker->setObjectName(name);
    marker->setGeometry(place);
    marker->setAlignment(Qt::AlignCenter);
    marker->setPixmap(art::star(std::min(place.width(), place.height())));
    marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    return marker;
}

} // namespace

// The order matters: panels first, because buildModeSpots uses panels_ and puts its markers on
// panels 0 and 1; ranges before refresh, which reads rangeOptions_ and rangeMarker_; focus after
// refresh, once the current panel is visible.
fzTXform::fzTXform() : FormWindow(QStringLiteral("fzTXform"), 11940, 8400)
{
    setWindowTitle(ui::fromUtf8(branch::BranchPractice::kTitle));
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = ui::fromUtf8(branch::BranchPractice::kTitle),
        .motto = QStringLiteral("每题一分"),
        .panels = {twipsRect(180, 5340, 11580, 900), twipsRect(3300, 6600, 8460, 1740)},
        .bannerHeight = 50,
        .notes = {{twipsRect(180, 6640, 2960, 660), QStringLiteral("🌳"), QStringLiteral("顺着箭头算一算")},
                  {twipsRect(180, 7440, 2960, 660), QStringLiteral("⭐"), QStringLiteral("填对一格得一分")}},
        // A button stands at the banner's right end.
        .endPictures = false,
    }));

    for (const branch::PanelLayout& layout : branch::panelLayouts())
        buildPanel(layout);
    buildModeSpots();
    buildControls();
    buildRanges();
    refresh();
    focusBox(practice_.firstBox());
}

// panels_ gets the panel at its Panel index; the diagram label fills the panel and is made first,
// so every later child sits above it.
void fzTXform::buildPanel(const branch::PanelLayout& layout)
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QString::fromLatin1(layout.name));
    panel->setGeometry(twipsRect(kPanelLeft, layout.top, kPanelWidth, kPanelHeight));
    panels_[static_cast<std::size_t>(layout.panel)] = panel;

    auto* diagram = new QLabel(panel);
    diagram->setObjectName(QString::fromLatin1(layout.name) + QStringLiteral("Diagram"));
    diagram->setGeometry(panel->rect());
    diagram->setPixmap(art::branchDiagram(branch::panelDiagram(layout)));

    const art::Palette colours = art::palette(kTheme);
    for (const branch::Place& place : layout.places) {
        const QString name = QString::fromLatin1(place.name);
        const QRect rect = twipsRect(place.left, place.top, place.width, place.height);
        switch (place.kind) {
        case PlaceKind::Answer:
        case PlaceKind::RingAnswer: {
            auto* box = new ui::AnswerBox(name, panel);
            box->setGeometry(rect);
            box->setAlignment(Qt::AlignCenter);
            box->setFont(art::uiFont(rect.width() < 50 ? 15 : 18, true)); // four digits fit the narrow box
            // Kept on the box so styleBox can rebuild its style sheet with the same corner: 14 for
            // a ring, 8 for a square box.
            box->setProperty("cornerRadius", place.kind == PlaceKind::RingAnswer ? 14 : 8);
            styleBox(box, colours.accent, Qt::white, colours.ink);
            // The window's filter sees keys typed in the box, so a key pressed after marking can
            // go on to new problems.
            box->installEventFilter(this);
            // textEdited fires only for the child's own edits, not for setText, so refresh writing
            // a box does not echo back into the practice.
            connect(box, &QLineEdit::textEdited, this,
                    [this, key = std::string(place.name)](const QString& text) {
                        practice_.setAnswer(key, text.toStdString());
                    });
            // Enter in the box goes through the window's enter, which asks the practice where the
            // focus goes.
            connect(box, &ui::AnswerBox::entered, this, [this, name] { enter(name); });
            // Keyed by designer name, the same names the practice's slots and verdicts use.
            answerBoxes_[place.name] = box;

            // The mark sits on the box's top right corner.
            const ui::AnswerVerdict mark(
                panel, name + QStringLiteral("Mark"),
                QRect(rect.right() - kMarkSide / 2, rect.top() - kMarkSide / 2, kMarkSide, kMarkSide));
            // Clicks on the mark reach the box it overlaps.
            mark.mark()->setAttribute(Qt::WA_TransparentForMouseEvents);
            marks_[place.name] = mark;
            break;
        }
        case PlaceKind::Sign: {
            // A fixed sign gets its text once and is never refreshed; a sign without fixed text
            // shows the mode's sign, so refresh fills it from the board.
            QLabel* sign = textLabel(panel, name, rect, 17);
            if (place.fixedText)
                sign->setText(QString::fromUtf8(place.fixedText));
            else
                shownLabels_[place.name] = sign;
            break;
        }
        default:
            shownLabels_[place.name] = textLabel(panel, name, rect, place.kind == PlaceKind::Tail ? 17 : 18);
            break;
        }
    }
    // Right values are placed after every place exists, so their search avoids all of the panel's
    // numbers, boxes and signs.
    buildRightValues(panel, layout);
    if (layout.panel == Panel::Mixed) {
        // Shown while the right tree is redrawn; drawing takes microseconds, so it stays hidden
        // whenever the window is painted.
        thinkingLabel_ =
            textLabel(panel, QStringLiteral("ThinkingLabel"), twipsRect(6360, 2040, 2400, 300), 12);
        thinkingLabel_->setText(QStringLiteral("电脑思考中 ... ..."));
        thinkingLabel_->hide();
    }
}

void fzTXform::buildRightValues(QWidget* panel, const branch::PanelLayout& layout)
{
    // Each right value goes in a small label beside its box: under it, else over it, right or
    // left of it, wherever it stays inside the panel and covers no number, box or other value.
    std::vector<QRect> taken;
    // taken starts with every place of the panel and grows by each spot chosen, so a later value
    // avoids earlier ones.
    for (const branch::Place& place : layout.places)
        taken.push_back(twipsRect(place.left, place.top, place.width, place.height));
    for (const branch::Place& place : layout.places) {
        if (place.kind != PlaceKind::Answer && place.kind != PlaceKind::RingAnswer)
            continue;
        const QRect box = twipsRect(place.left, place.top, place.width, place.height);
        const QSize size(box.width(), kRightValueHeight);
        // The top that centres a 20-pixel label on the box's middle, for the right and left
        // candidates.
        const int middle = box.center().y() - size.height() / 2;
        // Tried in order under, over, right and left, 3 or 4 pixels from the box.
        const std::array<QRect, 4> candidates = {
            QRect(QPoint(box.left(), box.bottom() + 3), size),
            QRect(QPoint(box.left(), box.top() - size.height() - 3), size),
            QRect(QPoint(box.right() + 4, middle), size),
            QRect(QPoint(box.left() - size.width() - 4, middle), size)};
        const auto free = [&](const QRect& spot) {
            return panel->rect().contains(spot) &&
                   std::none_of(taken.begin(), taken.end(),
                                [&](const QRect& other) { return other.intersects(spot); });
        };
        const auto found = std::find_if(candidates.begin(), candidates.end(), free);
        // When no candidate is free the value goes under the box anyway.
        const QRect spot = found == candidates.end() ? candidates.front() : *found;
        taken.push_back(spot);

        auto* value = new QLabel(panel);
        value->setObjectName(QString::fromLatin1(place.name) + QStringLiteral("Right"));
        value->setGeometry(spot);
        value->setAlignment(Qt::AlignCenter);
        value->setFont(art::uiFont(13, true));
        // Drawn in the wrong colour, since only a wrong box shows its right value.
        value->setStyleSheet(
            QStringLiteral("color: %1; background: white; border: 2px solid %1; border-radius: 9px;")
                .arg(kWrongColour.name()));
        value->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Hidden until showVerdicts finds a wrong verdict for its box.
        value->hide();
        rightValues_[place.name] = value;
    }
}

void fzTXform::buildModeSpots()
{
    struct Spot {
        Panel panel;
        const char* name;
        int left;
        bool multiply;
    };
    // Panels 1 and 2 each get an adding spot at 5880 and a multiplying spot at 8160.
    constexpr std::array<Spot, 4> kSpots = {{{Panel::TwoBranch, "Label12", 5880, false},
                                             {Panel::TwoBranch, "Label13", 8160, true},
                                             {Panel::ThreeBranch, "Label15", 5880, false},
                                             {Panel::ThreeBranch, "Label14", 8160, true}}};
    for (const Spot& spot : kSpots) {
        QWidget* panel = panels_[static_cast<std::size_t>(spot.panel)];
        auto* button =
            ui::artButton(panel, QString::fromLatin1(spot.name), twipsRect(spot.left, kModeTop, 1200, 435),
                          {.caption = ui::fromUtf8(branch::modeName(spot.multiply)),
                           .theme = spot.multiply ? art::Theme::Sky : art::Theme::Mint});
        const bool multiply = spot.multiply;
        connect(button, &ui::PictureButton::clicked, this, [this, multiply] { chooseMode(multiply); });
    }
    // Both markers start beside the adding spot; refresh moves them for the current mode.
    modeMarkers_[0] = starMarker(panels_[0], QStringLiteral("Image4"),
                                 twipsRect(kAddMarkerLeft, kModeTop, kMarkerSize, kMarkerSize));
    modeMarkers_[1] = starMarker(panels_[1], QStringLiteral("Image5"),
                                 twipsRect(kAddMarkerLeft, kModeTop, kMarkerSize, kMarkerSize));
}

void fzTXform::buildControls()
{
    textLabel(this, QStringLiteral("ScoreCaption"), twipsRect(900, 5625, 900, 450), 18)
        ->setText(QStringLiteral("得分"));
    scoreLabel_ = textLabel(this, QStringLiteral("Label7"), twipsRect(1800, 5625, 1000, 450), 22);
    scoreLabel_->setStyleSheet(
        QStringLiteral("color: %1; background: white; border: 2px solid %2; border-radius: 8px;")
            .arg(art::palette(kTheme).accent.darker(120).name(), art::palette(kTheme).accent.name()));

    struct Action {
        const char* name;
        int left;
        const char* caption;
        const char* emoji;
        art::Theme theme;
    };
    // Index 0 clears the score, 1 makes new problems and 2 finishes, as the connections below use
    // them.
    constexpr std::array<Action, 3> kActions = {{{"Image2", 3000, "清除得分", "🧽", art::Theme::Peach},
                                                 {"Image3", 6480, "继续出题", "🔄", art::Theme::Sky},
                                                 {"Image1", 9960, "完成", "✅", art::Theme::Mint}}};
    std::array<ui::PictureButton*, 3> actions{};
    for (std::size_t i = 0; i < kActions.size(); ++i)
        actions[i] = ui::artButton(this, QString::fromLatin1(kActions[i].name),
                                   twipsRect(kActions[i].left, 5460, 1800, 690),
                                   {.caption = QString::fromUtf8(kActions[i].caption),
                                    .theme = kActions[i].theme,
                                    .emoji = QString::fromUtf8(kActions[i].emoji)});
    // Clearing the score leaves the problems and typed answers as they are.
    connect(actions[0], &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        practice_.clearScore();
        refresh();
    });
    connect(actions[1], &ui::PictureButton::clicked, this, &fzTXform::newProblems);
    connect(actions[2], &ui::PictureButton::clicked, this, &fzTXform::finish);

    constexpr std::array<const char*, 5> kLayouts = {"Picture3", "Picture6", "Picture8", "Picture10",
                                                     "Picture12"};
    // Button i stands for Panel i, 1590 twips apart: the fifth starts at 3600 + 4 × 1590 = 9960.
    for (std::size_t i = 0; i < kLayouts.size(); ++i) {
        const auto panel = static_cast<Panel>(i);
        auto* button =
            ui::artButton(this, QString::fromLatin1(kLayouts[i]),
                          twipsRect(3600 + static_cast<int>(i) * 1590, 6690, 1500, 600),
                          {.caption = ui::fromUtf8(branch::panelName(panel)), .theme = art::Theme::Lilac});
        connect(button, &ui::PictureButton::clicked, this, [this, panel] { chooseLayout(panel); });
    }

    auto* help = ui::artButton(this, QStringLiteral("Picture4"), twipsRect(10560, 210, 450, 450),
                               {.caption = QStringLiteral("?"), .theme = art::Theme::Lilac, .round = true});
    help->setToolTip(QStringLiteral("帮助"));
    help->describe(QStringLiteral("帮助"));
    connect(help, &ui::PictureButton::clicked, this,
            [this] { ui::Navigator::instance().open("Form4", this); });
    auto* exit = ui::artButton(this, QStringLiteral("Picture5"), twipsRect(11070, 210, 450, 450),
                               {.caption = QStringLiteral("✕"), .theme = art::Theme::Peach, .round = true});
    exit->setToolTip(QStringLiteral("退出"));
    exit->describe(QStringLiteral("退出"));
    connect(exit, &ui::PictureButton::clicked, this, &fzTXform::leave);
    setLeaveButton(exit);

    // Over the two notes while a marked panel is shown: what the marks mean and how to go on.
    markedHint_ = textLabel(this, QStringLiteral("MarkedHint"), twipsRect(180, 6640, 2960, 1460), 13);
    markedHint_->setWordWrap(true);
    markedHint_->setStyleSheet(
        QStringLiteral("color: %1; background: white; border: 2px solid %2; border-radius: 12px;")
            .arg(art::palette(kTheme).ink.name(), art::palette(kTheme).accent.name()));
    markedHint_->hide();
}

void fzTXform::buildRanges()
{
    for (std::size_t i = 0; i < kRangeOptions.size(); ++i) {
        const RangeOption& option = kRangeOptions[i];
        const int range = branch::kRanges[i];
        auto* button =
            ui::artButton(this, QString::fromLatin1(option.name),
                          twipsRect(option.left, option.top, kRangeWidth, kRangeHeight),
                          {.caption = QStringLiteral("%1以内").arg(range), .theme = art::Theme::Sunny});
        // A range choice only moves the marker at once; the problems on screen keep their range.
        connect(button, &ui::PictureButton::clicked, this, [this, range] {
            practice_.chooseRange(range);
            refresh();
        });
        rangeOptions_[i] = button;
    }
    // Placed at the origin; refresh moves it beside the chosen option.
    rangeMarker_ = starMarker(this, QStringLiteral("Image15"), twipsRect(0, 0, kMarkerSize, kMarkerSize));
}

void fzTXform::showSnapshotFace(int face)
{
    // face is cast straight to Panel, so it must be 0 to 4; unlike chooseLayout, no click is
    // sounded.
    practice_.chooseLayout(static_cast<Panel>(face));
    refresh();
    focusBox(practice_.firstBox());
}

void fzTXform::chooseLayout(Panel panel)
{
    ui::PlaySoundEffect(ui::Sound::Click);
    practice_.chooseLayout(panel);
    refresh();
    focusBox(practice_.firstBox());
}

void fzTXform::chooseMode(bool multiply)
{
    // On panels without modes the practice ignores the choice, but refresh and the focus still
    // run.
    practice_.chooseMode(multiply);
    refresh();
    focusBox(practice_.firstBox());
}

void fzTXform::finish()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    // The focused box is taken before finishing, since finishing may make new problems; with no
    // box focused it falls back to the first box.
    const std::string focused = [this] {
        for (const auto& [name, box] : answerBoxes_)
            if (box->hasFocus())
                return name;
        return practice_.firstBox();
    }();
    // Only a press that marks sounds the verdict; a press that goes on from a marked panel does
    // not.
    const bool wasMarked = practice_.marked();
    practice_.finish();
    if (!wasMarked)
        soundVerdict();
    refresh();
    // A marked panel keeps the focus in its boxes, so the next key goes on.
    focusBox(practice_.marked() ? focused : practice_.firstBox());
}

void fzTXform::newProblems()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    practice_.newProblems();
    refresh();
    focusBox(practice_.firstBox());
}

void fzTXform::enter(const QString& box)
{
    const bool wasMarked = practice_.marked();
    const std::string next = practice_.enter(box.toStdString());
    // When this Enter did not mark, verdicts stay empty and soundVerdict plays nothing.
    if (!wasMarked)
        soundVerdict();
    refresh();
    focusBox(next);
}

void fzTXform::soundVerdict()
{
    const auto& verdicts = practice_.verdicts();
    // A lose sound only when some box is wrong, the enhanced working step included; a panel
    // without any wrong box sounds nothing here.
    if (std::any_of(verdicts.begin(), verdicts.end(), [](const branch::BoxVerdict& v) { return !v.right; }))
        ui::PlaySoundEffect(ui::Sound::Lose);
}

void fzTXform::goOnAfterMarking()
{
    practice_.keyAfterMarking();
    refresh();
    focusBox(practice_.firstBox());
}

bool fzTXform::eventFilter(QObject* watched, QEvent* event)
{
    // Only while marked: any key but a lone modifier starts new problems and is consumed, so it
    // never types into the read-only box.
    if (event->type() == QEvent::KeyPress && practice_.marked()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Shift, Ctrl, Alt or a compose key alone are no answer to "press a key".
        if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta &&
            key != Qt::Key_AltGr) {
            goOnAfterMarking();
            return true;
        }
    }
    return FormWindow::eventFilter(watched, event);
}

void fzTXform::keyPressEvent(QKeyEvent* event)
{
    // A key reaching the window itself, with no box focused, goes on in the same way after
    // marking.
    if (practice_.marked())
        goOnAfterMarking();
    else
        FormWindow::keyPressEvent(event);
}

void fzTXform::focusBox(const std::string& box)
{
    const auto found = answerBoxes_.find(box);
    // A name no box has, such as one from another panel, leaves the focus unchanged.
    if (found != answerBoxes_.end())
        found->second->setFocus();
}

void fzTXform::leave()
{
    // The practice hears of the leave before the main menu takes over; the destructor calls leave
    // as well.
    practice_.leave();
    ui::Navigator::instance().showMainMenu(this);
}

// However the window is left, the practice record hears of it.
fzTXform::~fzTXform()
{
    practice_.leave();
}

void fzTXform::leaveFromDesktop()
{
    practice_.leave();
    FormWindow::leaveFromDesktop();
}

void fzTXform::refresh()
{
    const auto current = static_cast<std::size_t>(practice_.panel());
    // Every panel stays built; only the practice's current one is visible.
    for (std::size_t i = 0; i < panels_.size(); ++i)
        panels_[i]->setVisible(i == current);

    // Labels of all panels are refreshed, and those the current board lacks become "".
    for (const auto& [name, label] : shownLabels_) {
        const QString text = QString::fromStdString(practice_.shown(name));
        // Text is set only when it differs, so a label or box is not reset while nothing changed,
        // and the cursor in the box being typed in stays put.
        if (label->text() != text)
            label->setText(text);
    }
    for (const auto& [name, box] : answerBoxes_) {
        const QString text = QString::fromStdString(practice_.answer(name));
        if (box->text() != text)
            box->setText(text);
    }

    // Both panels' markers move to the current mode's spot, converted from twips to pixels.
    const int markerLeft = practice_.multiplies() ? kMultiplyMarkerLeft : kAddMarkerLeft;
    for (QLabel* marker : modeMarkers_)
        marker->move(ui::px(markerLeft), ui::px(kModeTop));

    for (std::size_t i = 0; i < kRangeOptions.size(); ++i)
        if (branch::kRanges[i] == practice_.range()) {
            const QRect option = rangeOptions_[i]->geometry();
            // The marker's right edge meets the chosen option's left edge, at the option's top.
            rangeMarker_->move(option.left() - rangeMarker_->width(), option.top());
        }
    scoreLabel_->setText(QString::fromStdString(practice_.scoreText()));
    // Verdicts come last, so their styles override the plain ones.
    showVerdicts();
}

void fzTXform::styleBox(ui::AnswerBox* box, const QColor& border, const QColor& fill, const QColor& text)
{
    const QString style =
        QStringLiteral("QLineEdit { background: %1; color: %2; border: 2px solid %3; border-radius: %4px; }")
            .arg(fill.name(), text.name(), border.name())
            .arg(box->property("cornerRadius").toInt());
    // The sheet is set only when it differs, sparing a restyle on every refresh.
    if (box->styleSheet() != style)
        box->setStyleSheet(style);
}

void fzTXform::showVerdicts()
{
    const art::Palette colours = art::palette(kTheme);
    const auto& verdicts = practice_.verdicts();
    for (const auto& entry : answerBoxes_) {
        // A plain name, not a structured binding, so that the lambda below can capture it.
        const auto& name = entry.first;
        auto* box = entry.second;
        // Boxes are read-only exactly while a marked panel is shown.
        box->setReadOnly(practice_.marked());
        // Every answer box got a mark and a right value while building, so at() finds both.
        const ui::AnswerVerdict& mark = marks_.at(name);
        QLabel* value = rightValues_.at(name);
        const auto verdict = std::find_if(verdicts.begin(), verdicts.end(),
                                          [&](const branch::BoxVerdict& v) { return v.box == name; });
        // No verdict, when the panel is unmarked or the box belongs to another panel, gives the
        // plain style with mark and right value hidden.
        if (verdict == verdicts.end()) {
            styleBox(box, colours.accent, Qt::white, colours.ink);
            mark.show(ui::AnswerVerdict::Look::Hidden);
            value->hide();
            continue;
        }
        mark.show(verdict->right ? ui::AnswerVerdict::Look::Right : ui::AnswerVerdict::Look::Wrong);
        // Raised so the mark sits above the box whose corner it overlaps.
        mark.mark()->raise();
        if (verdict->right) {
            styleBox(box, kRightColour, kRightFill, colours.ink);
            value->hide();
            continue;
        }
        styleBox(box, kWrongColour, kWrongFill, kWrongColour);
        // A wrong box turns red and its right value shows in the spot chosen while building.
        value->setText(QString::fromStdString(verdict->expected));
        value->show();
        value->raise();
    }
    // The hint is empty and hidden unless a marked panel is shown.
    markedHint_->setText(QString::fromStdString(practice_.markedHint()));
    markedHint_->setVisible(practice_.marked());
}

} // namespace kalvora
