#pragma once

#include "picture_button.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace kalvora::ui {

struct FormOptions {
    bool draggable = true;    // dragged by its bare background
    bool alwaysOnTop = false; // stays above all other windows
    bool centred = true;      // centred on the screen when first shown
    bool escapeLeaves = true; // Esc leaves the window (off where leaving would end more than it)
};

// The base of every Kalvora window: borderless, no taskbar entry, a fixed size given in twips,
// a painted background picture, dragged by the background.
// Used with the keyboard alone: Tab and Shift+Tab go round the window's controls in reading order
// (answer boxes first, then top to bottom, left to right), and Esc leaves the window as its leave
// button does.
class FormWindow : public QWidget {
    Q_OBJECT
  public:
    FormWindow(const QString& windowName, int widthTwips, int heightTwips, FormOptions options = {},
               QWidget* parent = nullptr);

    void setBackground(const QPixmap& picture);
    const QPixmap& background() const { return background_; }

    // Puts the window in the middle of the primary screen.
    void centre();

    // Brings the window into the state its picture in the gallery shows (most need nothing).
    virtual void prepareForSnapshot() {}
    // A window with several faces (panels) shows each in the gallery: how many there are, and
    // bringing face 1, 2 ... up after the first picture was taken.
    virtual int snapshotFaces() const { return 1; }
    virtual void showSnapshotFace(int /*face*/) {}

    // True within the double-click interval after the window appeared: clicks of that moment were
    // meant for the window that opened it and are not taken.
    bool justAppeared() const;

    // The controls Tab stops at now, in the order it goes round them.
    std::vector<QWidget*> tabStops() const;

    // The button that leaves the window: Esc presses it (and does nothing while it is disabled or
    // hidden). A window without one leaves on Esc as it does when closed from the desktop.
    void setLeaveButton(PictureButton* button);

  protected:
    // A close from the desktop (Alt+F4, the window list, the session ending) does what the window's
    // own leave button does. By default the window closes and, when no Kalvora window is left on
    // screen, the main menu comes back; windows whose leave button does more override this.
    virtual void leaveFromDesktop();

    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    // Where the keyboard is when the window first shows: the first answer box, else the first
    // other control that is not a button, else the window itself (so no button looks chosen).
    void placeFirstFocus();

    FormOptions options_;
    QPixmap background_;
    bool dragging_ = false;
    bool placed_ = false;
    QPoint grabOffset_;
    QElapsedTimer shownAt_;
    QPointer<PictureButton> leaveButton_;
};

} // namespace kalvora::ui
