#include "form_window.h"

#include "answer_box.h"
#include "controls.h"
#include "memory.h"
#include "navigator.h"
#include "picture_button.h"
#include "twips.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QStyleHints>
#include <QTextEdit>
#include <algorithm>

namespace kalvora::ui {

namespace {

// Drops the mouse presses and releases that reach a window in the moment it appears, so that the
// second click of a quick double click on a menu picture does not press a button of the new window.
class OpeningClickGuard final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (watched->isWidgetType()) {
                const auto* form = qobject_cast<const FormWindow*>(static_cast<QWidget*>(watched)->window());
                if (form && form->justAppeared())
                    return true;
            }
            break;
        default:
            break;
        }
        return false;
    }
};

void installOpeningClickGuard()
{
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    QCoreApplication::instance()->installEventFilter(new OpeningClickGuard(QCoreApplication::instance()));
}

// Whether any Kalvora window is on screen.
bool anyWindowShown()
{
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->isVisible() && qobject_cast<const FormWindow*>(window);
    });
}

} // namespace

FormWindow::FormWindow(const QString& windowName, int widthTwips, int heightTwips, FormOptions options,
                       QWidget* parent)
    : QWidget(parent), options_(options)
{
    setObjectName(windowName);
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint | Qt::Tool;
    if (options.alwaysOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsSize(widthTwips, heightTwips));
    setWindowTitle(QStringLiteral("Kalvora"));
    installOpeningClickGuard();
    markFocusedControls();
    // What a closed window used goes back to the system.
    connect(this, &QObject::destroyed, [] { releaseMemorySoon(); });
}

bool FormWindow::justAppeared() const
{
    return shownAt_.isValid() &&
           shownAt_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

void FormWindow::leaveFromDesktop()
{
    close();
    if (!anyWindowShown())
        Navigator::instance().showMainMenu(this);
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous()) {
        // The window is still inside the desktop's close here; it leaves right after, as its
        // leave button would.
        event->ignore();
        QMetaObject::invokeMethod(this, &FormWindow::leaveFromDesktop, Qt::QueuedConnection);
        return;
    }
    QWidget::closeEvent(event);
}

void FormWindow::setBackground(const QPixmap& picture)
{
    background_ = picture;
    update();
}

void FormWindow::centre()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    move(area.left() + area.width() / 2 - width() / 2, area.top() + area.height() / 2 - height() / 2);
}

void FormWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!background_.isNull())
        painter.drawPixmap(rect(), background_);
    else
        painter.fillRect(rect(), QColor(250, 247, 238));
}

void FormWindow::mousePressEvent(QMouseEvent* event)
{
    // Only the bare background starts a drag; controls handle their own presses.
    if (options_.draggable && event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) {
        dragging_ = true;
        grabOffset_ = event->position().toPoint();
        return;
    }
    QWidget::mousePressEvent(event);
}

void FormWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_) {
        move(event->globalPosition().toPoint() - grabOffset_);
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void FormWindow::showEvent(QShowEvent* event)
{
    if (!placed_) {
        placed_ = true;
        if (options_.centred)
            centre();
        placeFirstFocus();
    }
    if (!event->spontaneous())
        shownAt_.start();
    QWidget::showEvent(event);
}

namespace {

// The control that takes the focus for a widget that can: a part of a spin box or combo box
// stands for the whole box.
QWidget* focusTaker(QWidget* widget, const QWidget* window)
{
    QWidget* taker = widget;
    for (QWidget* w = widget->parentWidget(); w != nullptr && w != window; w = w->parentWidget())
        if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w))
            taker = w;
    return taker;
}

bool isAnswerBox(const QWidget* widget)
{
    return qobject_cast<const AnswerBox*>(widget) != nullptr;
}

} // namespace

std::vector<QWidget*> FormWindow::tabStops() const
{
    struct Stop {
        QRect place;
        QWidget* control;
    };
    std::vector<Stop> stops;
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (widget->isWindow() || widget->window() != this || !(widget->focusPolicy() & Qt::TabFocus) ||
            widget->focusProxy() != nullptr || !widget->isVisibleTo(this) || !widget->isEnabled())
            continue;
        QWidget* control = focusTaker(widget, this);
        if (std::none_of(stops.begin(), stops.end(), [&](const Stop& s) { return s.control == control; }))
            stops.push_back({QRect(control->mapTo(this, QPoint(0, 0)), control->size()), control});
    }
    // Reading order: rows from the top, each row from the left; a control belongs to the row of
    // the first one whose middle lies below its top.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return a.place.top() < b.place.top(); });
    for (auto row = stops.begin(); row != stops.end();) {
        const int middle = row->place.center().y();
        const auto end =
            std::find_if(row, stops.end(), [middle](const Stop& s) { return s.place.top() > middle; });
        std::stable_sort(row, end,
                         [](const Stop& a, const Stop& b) { return a.place.left() < b.place.left(); });
        row = end;
    }
    // A child types first: the answer boxes come before everything else.
    std::stable_partition(stops.begin(), stops.end(), [](const Stop& s) { return isAnswerBox(s.control); });
    std::vector<QWidget*> order;
    order.reserve(stops.size());
    for (const Stop& s : stops)
        order.push_back(s.control);
    return order;
}

bool FormWindow::focusNextPrevChild(bool next)
{
    const std::vector<QWidget*> stops = tabStops();
    if (stops.empty())
        return QWidget::focusNextPrevChild(next);
    QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && focused->window() == this)
        focused = focusTaker(focused, this);
    const auto at = std::find(stops.begin(), stops.end(), focused);
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    std::ptrdiff_t index = 0;
    if (at == stops.end())
        index = next ? 0 : count - 1;
    else
        index = ((at - stops.begin()) + (next ? 1 : count - 1)) % count;
    stops[static_cast<std::size_t>(index)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void FormWindow::placeFirstFocus()
{
    // A text box moves on with Tab like every other control; no text of the program holds a tab.
    // Lists and tables do too: their arrow keys move between rows and cells.
    for (auto* edit : findChildren<QTextEdit*>())
        edit->setTabChangesFocus(true);
    for (auto* edit : findChildren<QPlainTextEdit*>())
        edit->setTabChangesFocus(true);
    for (auto* view : findChildren<QAbstractItemView*>())
        view->setTabKeyNavigation(false);
    if (focusWidget() != nullptr)
        return;
    const std::vector<QWidget*> stops = tabStops();
    const auto first = std::find_if(stops.begin(), stops.end(),
                                    [](const QWidget* w) { return !qobject_cast<const PictureButton*>(w); });
    if (first != stops.end())
        (*first)->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

void FormWindow::setLeaveButton(PictureButton* button)
{
    leaveButton_ = button;
}

void FormWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier || !options_.escapeLeaves) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (leaveButton_ == nullptr)
        leaveFromDesktop();
    else if (leaveButton_->isVisibleTo(this) && leaveButton_->isEnabled())
        leaveButton_->click();
}

} // namespace kalvora::ui
