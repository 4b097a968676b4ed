// Guards of the kit's layout rules over every window of the window table, in every face that the
// snapshots show: a pointer never covers a control, every text fits its box, and no two controls lie
// on each other unless one is meant to lie on the other.
#include "app/window_walk.h"
#include "ui/art/art.h"
#include "ui/art_button.h"
#include "ui/controls.h"
#include "ui/picture_button.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace kalvora;

namespace {

// Pairs of controls where one is meant to lie on the other: window, the two controls (designer
// name, or the class and text the finding names) and why.
struct MeantToLie {
    // Match fields are compared exactly: window against the face's window name, lower and upper
    // against what describe gives for the two controls.
    const char* window;
    const char* lower;
    const char* upper;
    const char* reason;
};
// meantToLie accepts a pair in either order, so each row names a pair once; a control without a
// designer name is named here by class and its first twelve characters, as describe writes it.
constexpr MeantToLie kMeantToLie[] = {
    {"", "", "", ""}, // placeholder row so the table is never empty
};

// Labels that paint their own text at the largest font that fits them, so their font says nothing
// about the fit: window, designer name and why.
constexpr MeantToLie kFitsItself[] = {
    {"start", "Label5", "",
     "the demonstration board paints its rows at the largest font that fits the board"},
};

// Only the window and lower fields are read; kFitsItself reuses the pair struct, with lower
// holding the label's designer name and upper left empty.
bool fitsItself(const QString& window, const QString& name)
{
    for (const MeantToLie& label : kFitsItself)
        if (window == QString::fromUtf8(label.window) && name == QString::fromUtf8(label.lower))
            return true;
    return false;
}

// A named control is reported by its designer name; otherwise by class and up to twelve characters
// of its label or button text, newlines turned to spaces. For example, an unnamed QLabel showing
// "标题" becomes QLabel'标题'.
QString describe(const QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    text = text.left(12).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringLiteral("%1'%2'").arg(QString::fromLatin1(w->metaObject()->className()), text);
}

// Whether the walk goes on into a widget's children: composite controls keep their parts to themselves.
bool holdsControls(const QWidget* w)
{
    // Scroll areas, combo boxes, spin boxes, line edits and buttons are built from inner widgets
    // (viewports, scroll bars, inner edits) that lie on each other by design; stopping the walk at
    // them keeps those parts out of the overlap findings.
    return !(qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
             qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
             qobject_cast<const QAbstractButton*>(w));
}

// The visible children of a widget that the guards look at.
std::vector<QWidget*> visibleChildren(const QWidget* parent, const QWidget* window)
{
    // Only direct children are gathered; checkSiblings recurses for deeper levels. Separate
    // top-level windows and zero-sized widgets are left out, since neither is drawn inside this
    // window.
    std::vector<QWidget*> shown;
    for (QObject* object : parent->children()) {
        auto* w = qobject_cast<QWidget*>(object);
        // The focus ring lies around a control on purpose; it is no control of its own.
        if (w != nullptr && !w->isWindow() && w->isVisibleTo(window) && w->width() > 0 && w->height() > 0 &&
            !ui::isFocusRing(w))
            shown.push_back(w);
    }
    return shown;
}

bool showsSomething(const QWidget* w)
{
    // Only a label can show nothing: no text, no picture and no movie. Any other widget counts as
    // showing something.
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return !label->text().isEmpty() || !label->pixmap().isNull() || label->movie() != nullptr;
    return true;
}

// A backdrop holds other controls on it: a picture without text, a panel or a plain container.
bool isBackdrop(const QWidget* w)
{
    // A textless label (a picture or nothing) is a backdrop. The class-name test matches plain
    // QWidget and QFrame only, not their subclasses; any other widget with children whose parts
    // the walk enters counts too, picture buttons excepted.
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text().isEmpty();
    const QByteArray kind = w->metaObject()->className();
    return kind == "QWidget" || kind == "QFrame" ||
           (!w->children().isEmpty() && holdsControls(w) &&
            qobject_cast<const ui::PictureButton*>(w) == nullptr);
}

// Used only by the pointer check across panels; labels and plain containers are not controls here.
bool isControl(const QWidget* w)
{
    return qobject_cast<const ui::PictureButton*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// Where a label paints the ink of its plain text, in the label's own coordinates, and whether the
// text fits: every line within the width and the ink within the height.
QString plainLabelFault(const QLabel& label)
{
    // The room is the contents rectangle less the margin on every side, and less the indent on the
    // left side only.
    const QString text = label.text();
    const QFontMetrics fm(label.font());
    QRect room = label.contentsRect();
    const int margin = label.margin();
    room.adjust(margin, margin, -margin, -margin);
    if (label.indent() > 0)
        room.adjust(label.indent(), 0, 0, 0);
    const Qt::Alignment align = label.alignment();
    // Wrapped text fails in two ways: a lone last character on a line, or a block taller than the
    // room beyond the slack measured below.
    if (label.wordWrap()) {
        const QRect block = fm.boundingRect(room, static_cast<int>(align | Qt::TextWordWrap), text);
        const QStringList words = text.split(QLatin1Char('\n'));
        // Where the lines break, and whether a last line holds a single character.
        for (const QString& paragraph : words) {
            // Each paragraph is laid out again line by line at the room's width to learn how many
            // characters each line takes; boundingRect gives only the overall size.
            QTextLayout layout(paragraph, label.font());
            layout.beginLayout();
            std::vector<int> lengths;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(room.width());
                lengths.push_back(line.textLength());
            }
            layout.endLayout();
            if (lengths.size() > 1 && lengths.back() == 1)
                return QStringLiteral("its last character wraps onto a line of its own");
        }
        // The block may pass the box by the empty room above and below the ink of its lines.
        const int slack = fm.height() - fm.tightBoundingRect(QStringLiteral("中")).height();
        if (block.height() - slack > room.height())
            return QStringLiteral("wrapped text %1 px high in %2 px").arg(block.height()).arg(room.height());
        return {};
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Unwrapped, the block is one font height per line plus leading between lines: three lines of
    // 17 px with leading 1 give 53 px.
    const int blockHeight =
        fm.height() * static_cast<int>(lines.size()) + fm.leading() * static_cast<int>(lines.size() - 1);
    int top = room.top();
    // The block's top follows the alignment, as the label places it; with neither flag the block
    // starts at the room's top. Centring a 34 px block in a 30 px room at top 0 puts it at -2.
    if (align & Qt::AlignVCenter)
        top = room.top() + (room.height() - blockHeight) / 2;
    else if (align & Qt::AlignBottom)
        top = room.bottom() + 1 - blockHeight;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const int width = fm.horizontalAdvance(lines[i]);
        const QRect ink = fm.tightBoundingRect(lines[i]);
        // One pixel of overrun is allowed before a line counts as too wide.
        if (width > room.width() + 1)
            return QStringLiteral("\"%1\" is %2 px wide in %3 px").arg(lines[i]).arg(width).arg(room.width());
        // tightBoundingRect's top is negative above the baseline, so baseline plus ink.top is the
        // top pixel of the glyphs. The ink is checked against the whole label, so it may reach
        // into the margins but not past the box.
        const int baseline = top + i * fm.lineSpacing() + fm.ascent();
        if (baseline + ink.top() < 0 || baseline + ink.bottom() > label.height())
            return QStringLiteral("\"%1\" is cut at the %2 (ink %3..%4 in a %5 px box)")
                .arg(lines[i], baseline + ink.top() < 0 ? QStringLiteral("top") : QStringLiteral("bottom"))
                .arg(baseline + ink.top())
                .arg(baseline + ink.bottom())
                .arg(label.height());
    }
    return {};
}

QString richLabelFault(const QLabel& label)
{
    QTextDocument document;
    document.setDefaultFont(label.font());
    document.setDocumentMargin(0);
    document.setHtml(label.text());
    // Unlike the plain path, no indent is taken off the room here.
    const QRect room =
        label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    // Without word wrap the document lays its lines out unbroken, so idealWidth is the widest line
    // as written.
    if (label.wordWrap())
        document.setTextWidth(room.width());
    const QSizeF needed(document.idealWidth(), document.size().height());
    // Rich text is allowed 1 px over in width and 2 px over in height.
    if (needed.width() > room.width() + 1 || needed.height() > room.height() + 2)
        return QStringLiteral("rich text needs %1 × %2 px in %3 × %4 px")
            .arg(qCeil(needed.width()))
            .arg(qCeil(needed.height()))
            .arg(room.width())
            .arg(room.height());
    return {};
}

QString textFault(const QWidget* w)
{
    // Any widget that carries the caption property is judged by the art's own caption fit,
    // whatever its class, and no later branch sees it; the order of these branches decides which
    // rule measures a widget.
    if (const QVariant caption = w->property(ui::kCaptionProperty); caption.isValid()) {
        const art::ButtonLook look{.caption = caption.toString(),
                                   .size = w->size(),
                                   .emoji = w->property(ui::kPictureProperty).toString()};
        if (!art::captionFits(look))
            return QStringLiteral("the caption \"%1\" is cut on its %2 × %3 px button")
                .arg(look.caption)
                .arg(w->width())
                .arg(w->height());
        return {};
    }
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty())
            return {};
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        return rich ? richLabelFault(*label) : plainLabelFault(*label);
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        // The contents rectangle is asked of the style with the edit's own frame width, so the
        // frame's thickness comes off the room.
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth =
            edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        const QMargins margins = edit->textMargins();
        // The text margins and a further 4 px come off the contents. When the edit is empty the
        // placeholder is measured instead; displayText is used so that the echo mode decides what
        // is measured.
        const int room = contents.width() - margins.left() - margins.right() - 4;
        const QString shown = edit->displayText().isEmpty() ? edit->placeholderText() : edit->displayText();
        const int width = edit->fontMetrics().horizontalAdvance(shown);
        if (width > room)
            return QStringLiteral("\"%1\" is %2 px wide in %3 px").arg(shown.left(20)).arg(width).arg(room);
        return {};
    }
    // Only lists that do not wrap are checked. Each entry is measured in its own font if it sets
    // one, plus 6 px, against the viewport's width; the first entry too wide is the one reported.
    if (const auto* list = qobject_cast<const QListWidget*>(w); list != nullptr && !list->wordWrap()) {
        const int room = list->viewport()->width();
        for (int i = 0; i < list->count(); ++i) {
            const QString text = list->item(i)->text();
            const QVariant own = list->item(i)->data(Qt::FontRole);
            const QFont font = own.isValid() ? own.value<QFont>() : list->font();
            const int width = QFontMetrics(font).horizontalAdvance(text) + 6;
            if (width > room)
                return QStringLiteral("entry \"%1\" is %2 px wide in %3 px").arg(text).arg(width).arg(room);
        }
        return {};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().isEmpty())
            return {};
        int needed = button->fontMetrics().horizontalAdvance(button->text());
        // Check boxes and radio buttons also need room for their indicator and the gap after it;
        // other buttons are given 8 px for their bevel.
        if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button))
            needed += button->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                      button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        else
            needed += 8;
        if (needed > button->width())
            return QStringLiteral("\"%1\" needs %2 px in %3 px")
                .arg(button->text())
                .arg(needed)
                .arg(button->width());
        // The height test allows the font to be up to 2 px taller than the button.
        if (button->fontMetrics().height() > button->height() + 2)
            return QStringLiteral("\"%1\" is cut in a %2 px high box")
                .arg(button->text())
                .arg(button->height());
        return {};
    }
    if (const auto* box = qobject_cast<const QComboBox*>(w)) {
        // The scroll-bar extent stands in for the drop-down arrow's width; only the current text
        // is measured, not the other items.
        const int room = box->width() - box->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 8;
        const int width = box->fontMetrics().horizontalAdvance(box->currentText());
        if (width > room)
            return QStringLiteral("\"%1\" is %2 px wide in %3 px")
                .arg(box->currentText())
                .arg(width)
                .arg(room);
    }
    return {};
}

bool meantToLie(const QString& window, const QString& a, const QString& b)
{
    for (const MeantToLie& pair : kMeantToLie) {
        const QString lower = QString::fromUtf8(pair.lower), upper = QString::fromUtf8(pair.upper);
        if (window == QString::fromUtf8(pair.window) &&
            ((a == lower && b == upper) || (a == upper && b == lower)))
            return true;
    }
    return false;
}

// One set of findings is filled by a single walk over every window face and read by three tests;
// windowsWithPointers records which windows had a pointer at all.
struct Findings {
    QStringList pointers; // a pointer on a control
    QStringList cutTexts; // a text that does not fit its box
    QStringList overlaps; // two controls on each other
    std::set<QString> windowsWithPointers;
    int facesSeen = 0;
};

// The part of a control that shows something, in its parent's coordinates: for a label the place
// of its text or picture as its alignment puts them, for any other control all of it.
QRect shownPart(const QWidget* w)
{
    // A non-label, or a label that stretches its picture, shows all of its box; rich text is not
    // measured and also counts as the whole box.
    const auto* label = qobject_cast<const QLabel*>(w);
    if (label == nullptr || label->hasScaledContents())
        return w->geometry();
    const QRect room =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    QRect inside;
    if (!label->text().isEmpty()) {
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (rich)
            return w->geometry();
        const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QFontMetrics fm = label->fontMetrics();
        // The text's box follows the alignment and wrapping inside the room; it is then trimmed to
        // the glyphs' ink, so two labels whose line boxes touch but whose characters do not will
        // not count as overlapping.
        inside = fm.boundingRect(room, flags, label->text());
        // From the top of the first line's ink to the bottom of the last line's.
        const QRect ink =
            fm.tightBoundingRect(QString(label->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        inside.setTop(inside.top() + fm.ascent() + ink.top());
        inside.setBottom(inside.bottom() - (fm.height() - 1 - fm.ascent() - ink.bottom()));
    } else if (!label->pixmap().isNull()) {
        const QSize picture = label->pixmap().deviceIndependentSize().toSize();
        // A picture is placed at its device-independent size by the label's alignment, so a
        // high-DPI pixmap is not counted at its pixel size.
        inside = QStyle::alignedRect(Qt::LeftToRight, label->alignment(), picture, room);
    } else {
        // A label showing only a movie returns an empty rectangle and so never overlaps anything.
        return {};
    }
    // The result is clipped to the label and moved into the parent's coordinates, the same frame
    // as the siblings' geometry.
    return inside.intersected(label->rect()).translated(label->pos());
}

void checkSiblings(const test::WindowFace& face, const QWidget* parent, Findings& found)
{
    // Controls are compared only with siblings under the same parent; a pointer in one panel
    // against a control in another is left to checkPointersAgainstControls.
    const std::vector<QWidget*> shown = visibleChildren(parent, &face.window);
    for (QWidget* w : shown) {
        // Labels listed as fitting themselves, and controls that show nothing, skip the text
        // check.
        const QString fault =
            showsSomething(w) && !fitsItself(face.name, w->objectName()) ? textFault(w) : QString();
        if (!fault.isEmpty())
            found.cutTexts << QStringLiteral("%1: %2: %3").arg(face.label(), describe(w), fault);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Starting j at i + 1 compares each pair once and never a control with itself.
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            QWidget* a = shown[i];
            QWidget* b = shown[j];
            if (!showsSomething(a) || !showsSomething(b))
                continue;
            // Text over text is what matters: a label's box may reach into its neighbour's as long
            // as what it shows does not.
            const QRect common = shownPart(a) & shownPart(b);
            if (common.isEmpty())
                continue;
            // A pointer overlapping anything that shows something is reported as a pointer finding
            // before any backdrop or listed-pair excuse is looked at, so a pointer is never
            // excused by lying on a panel.
            const bool pointerInvolved = ui::isPointer(a) || ui::isPointer(b);
            if (pointerInvolved) {
                found.pointers << QStringLiteral("%1: pointer %2 lies on %3")
                                      .arg(face.label(), describe(ui::isPointer(a) ? a : b),
                                           describe(ui::isPointer(a) ? b : a));
                continue;
            }
            // Containment is judged on whole boxes, not on the shown parts, and only a backdrop
            // may hold another control.
            const bool aHoldsB = a->geometry().contains(b->geometry()) && isBackdrop(a);
            const bool bHoldsA = b->geometry().contains(a->geometry()) && isBackdrop(b);
            if (aHoldsB || bHoldsA)
                continue;
            // The listed pairs use the window name, not the face label, so a row holds in every
            // face of its window.
            if (meantToLie(face.name, describe(a), describe(b)))
                continue;
            found.overlaps << QStringLiteral("%1: %2 %3 and %4 %5 overlap by %6 × %7 px")
                                  .arg(face.label(), describe(a))
                                  .arg(QStringLiteral("(%1,%2 %3×%4)")
                                           .arg(a->x())
                                           .arg(a->y())
                                           .arg(a->width())
                                           .arg(a->height()),
                                       describe(b),
                                       QStringLiteral("(%1,%2 %3×%4)")
                                           .arg(b->x())
                                           .arg(b->y())
                                           .arg(b->width())
                                           .arg(b->height()))
                                  .arg(common.width())
                                  .arg(common.height());
        }
    }
    // Recursion happens after this level is compared, into every child whose parts the walk
    // enters.
    for (QWidget* w : shown) {
        if (ui::isPointer(w))
            found.windowsWithPointers.insert(face.name);
        if (holdsControls(w))
            checkSiblings(face, w, found);
    }
}

// A pointer must also stay clear of every control elsewhere in the window (one in a panel of its own).
void checkPointersAgainstControls(const test::WindowFace& face, Findings& found)
{
    QWidget& window = face.window;
    const auto all = window.findChildren<QWidget*>();
    // Every descendant is searched here, not only direct children, so a pointer deep in a panel is
    // still checked against controls in other panels and against the window's edge.
    for (QWidget* pointer : all) {
        if (!ui::isPointer(pointer) || !pointer->isVisibleTo(&window))
            continue;
        const QRect place(pointer->mapTo(&window, QPoint(0, 0)), pointer->size());
        if (!window.rect().contains(place))
            found.pointers
                << QStringLiteral("%1: pointer %2 leaves the window").arg(face.label(), describe(pointer));
        for (QWidget* control : all) {
            // Controls under the pointer's own parent are skipped because checkSiblings already
            // compared them.
            if (!isControl(control) || !control->isVisibleTo(&window) ||
                control->parentWidget() == pointer->parentWidget())
                continue;
            const QRect other(control->mapTo(&window, QPoint(0, 0)), control->size());
            const QRect common = place & other;
            // A pointer lying wholly inside a control is not reported; only a partial overlap is,
            // or a control reaching over part of the pointer.
            if (!common.isEmpty() && !other.contains(place))
                found.pointers << QStringLiteral("%1: pointer %2 lies on %3")
                                      .arg(face.label(), describe(pointer), describe(control));
        }
    }
}

// What the window's background paints (banner title, motto, pictures, notes) must stay uncovered
// and uncut.
void checkBackground(const test::WindowFace& face, Findings& found)
{
    QWidget& window = face.window;
    // Banner texts must lie inside the window and, where the background has a banner, inside the
    // banner too.
    const art::PaintedPlaces places = art::paintedPlaces(face.window.background());
    for (const QRect& ink : places.texts)
        if (!window.rect().contains(ink) || (places.banner.isValid() && !places.banner.contains(ink)))
            found.cutTexts << QStringLiteral(
                                  "%1: the banner's text (%2,%3 %4×%5) is cut by the banner (%6,%7 %8×%9)")
                                  .arg(face.label())
                                  .arg(ink.x())
                                  .arg(ink.y())
                                  .arg(ink.width())
                                  .arg(ink.height())
                                  .arg(places.banner.x())
                                  .arg(places.banner.y())
                                  .arg(places.banner.width())
                                  .arg(places.banner.height());
    std::vector<std::pair<QRect, QString>> painted;
    for (const QRect& ink : places.texts)
        painted.emplace_back(ink, QStringLiteral("text"));
    for (const QRect& picture : places.pictures)
        painted.emplace_back(picture, QStringLiteral("picture"));
    // Only widgets placed directly on the window, or inside a container the walk enters, are
    // checked; parts of composite controls and backdrops may cover the painted places. Whole boxes
    // are used here, not shown parts.
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || !showsSomething(w) || isBackdrop(w) || ui::isFocusRing(w) ||
            (w->parentWidget() != &window && !holdsControls(w->parentWidget())))
            continue;
        const QRect place(w->mapTo(&window, QPoint(0, 0)), w->size());
        for (const auto& [where, what] : painted) {
            const QRect common = place & where;
            if (!common.isEmpty())
                found.overlaps << QStringLiteral("%1: %2 covers the background's %3 at %4,%5 %6×%7")
                                      .arg(face.label(), describe(w), what)
                                      .arg(where.x())
                                      .arg(where.y())
                                      .arg(where.width())
                                      .arg(where.height());
        }
    }
}

const Findings& findings()
{
    // The walk runs once, on the first call, as a function-local static, so the three tests share
    // it and any of them may run first.
    static const Findings found = [] {
        Findings f;
        test::forEachWindowFace([&f](const test::WindowFace& face) {
            // facesSeen counts every face visited.
            ++f.facesSeen;
            checkSiblings(face, &face.window, f);
            checkPointersAgainstControls(face, f);
            checkBackground(face, f);
        });
        return f;
    }();
    return found;
}

// Findings are listed one per line in a failing test's message.
std::string listed(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n')).toStdString();
}

TEST(LayoutGuards, NoPointerLiesOnAControl)
{
    const Findings& found = findings();
    // The guard sees the pointers of the option groups, so it can catch one on a button.
    for (const char* window : {"zmYx", "NJTIBLBK", "Form1", "LXYS", "UUJS", "tkFORM", "GCTx"})
        EXPECT_TRUE(found.windowsWithPointers.count(QString::fromLatin1(window))) << window;
    EXPECT_TRUE(found.pointers.isEmpty()) << listed(found.pointers);
}

TEST(LayoutGuards, EveryTextFitsItsBox)
{
    const Findings& found = findings();
    EXPECT_TRUE(found.cutTexts.isEmpty()) << listed(found.cutTexts);
}

TEST(LayoutGuards, NoTwoControlsLieOnEachOther)
{
    const Findings& found = findings();
    EXPECT_TRUE(found.overlaps.isEmpty()) << listed(found.overlaps);
}

// The guards' own measures catch the faults they are for.
TEST(LayoutGuards, TheMeasuresCatchACutTextAndALoneCharacter)
{
    // The checks use the same textFault the window walk uses, on loose widgets in a 400 × 200
    // window.
    QWidget window;
    window.resize(400, 200);
    // Twelve characters cannot fit in 60 px at the default font; at 380 px the same label must
    // pass, so the check does not fail on every label.
    QLabel narrow(QStringLiteral("会在这里面产生不同的试题"), &window);
    narrow.setGeometry(0, 0, 60, 30);
    EXPECT_FALSE(textFault(&narrow).isEmpty());
    narrow.setGeometry(0, 0, 380, 30);
    EXPECT_TRUE(textFault(&narrow).isEmpty()) << textFault(&narrow).toStdString();

    QLabel low(QStringLiteral("标题"), &window);
    QFont big = low.font();
    big.setPixelSize(30);
    low.setFont(big);
    // A 30 px font in a box 14 px high puts the glyphs' ink outside the box whichever way it is
    // aligned.
    low.setGeometry(0, 40, 200, 14);
    EXPECT_FALSE(textFault(&low).isEmpty());

    QLabel wrapped(QStringLiteral("请先选择题目类型和范围再开始考试"), &window);
    wrapped.setWordWrap(true);
    // The width is that of the first 15 of the 16 characters plus 2 px, so the layout puts the
    // sixteenth character alone on a second line, and the 100 px height keeps the height test from
    // failing first.
    const int width = wrapped.fontMetrics().horizontalAdvance(wrapped.text().left(15)) + 2;
    wrapped.setGeometry(0, 80, width, 100);
    EXPECT_NE(textFault(&wrapped).indexOf(QStringLiteral("last character")), -1)
        << textFault(&wrapped).toStdString();

    // Twenty-four characters cannot fit in a 100 px edit, so the line-edit branch must report it.
    QLineEdit edit(QStringLiteral("会在这里面产生不同的试题会在这里面产生不同的试题"), &window);
    edit.setGeometry(0, 0, 100, 24);
    EXPECT_FALSE(textFault(&edit).isEmpty());
}

} // namespace
