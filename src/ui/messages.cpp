/*
 * Sends every message box, question, file chooser and modal dialog either to the real Qt box or,
 * once a responder is installed, to hooks that record the text or caption and answer without
 * showing anything. All functions share one State, made on first use, holding the responder, file
 * answer, put-aside switch and record. Whether a responder is set alone decides which path every
 * call takes.
 */
#include "messages.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace kalvora::ui {

namespace {
struct State {
    Messages::Responder responder;
    Messages::FileAnswer fileAnswer;
    QStringList recorded;
    bool putAside = false;
};
State& state()
{
    static State s;
    return s;
}
} // namespace

void Messages::info(QWidget* parent, const QString& text, const QString& title)
{
    // info still calls the responder, ignoring its answer, so plain messages land in the record in
    // order with the questions.
    if (state().responder) {
        state().recorded << text;
        state().responder(text);
        return;
    }
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

bool Messages::ask(QWidget* parent, const QString& text, const QString& title)
{
    if (state().responder) {
        state().recorded << text;
        return state().responder(text);
    }
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Messages::Answer Messages::askOrPutAside(QWidget* parent, const QString& text, const QString& title)
{
    if (state().responder) {
        state().recorded << text;
        // The switch is checked before the responder, so while it holds the responder is not
        // called for this question, though the text is still recorded.
        if (state().putAside)
            return Answer::PutAside;
        return state().responder(text) ? Answer::Yes : Answer::No;
    }
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    // Esc and the close button press this unseen button instead of No.
    QPushButton* aside = box.addButton(QMessageBox::Cancel);
    aside->hide();
    box.setEscapeButton(aside);
    box.exec();
    if (box.clickedButton() == box.button(QMessageBox::Yes))
        return Answer::Yes;
    // After Esc or the close button, clickedButton is the hidden Cancel button. Anything other
    // than Yes or No counts as put aside.
    return box.clickedButton() == box.button(QMessageBox::No) ? Answer::No : Answer::PutAside;
}

void Messages::setPutAside(bool putAside)
{
    state().putAside = putAside;
}

QString Messages::saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                               const QString& filter)
{
    if (state().responder) {
        state().recorded << caption;
        // With a responder but no file answer, every file request counts as cancelled and gets an
        // empty name.
        return state().fileAnswer ? state().fileAnswer(caption) : QString();
    }
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

QString Messages::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filter)
{
    if (state().responder) {
        state().recorded << caption;
        return state().fileAnswer ? state().fileAnswer(caption) : QString();
    }
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString Messages::folderName(QWidget* parent, const QString& caption, const QString& folder)
{
    if (state().responder) {
        state().recorded << caption;
        return state().fileAnswer ? state().fileAnswer(caption) : QString();
    }
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

void Messages::setFileAnswer(FileAnswer answer)
{
    state().fileAnswer = std::move(answer);
}

int Messages::runDialog(QDialog& dialog)
{
    if (state().responder) {
        state().recorded << dialog.windowTitle();
        // The dialog is never run; only its title is recorded, and Rejected comes back as if the
        // user cancelled.
        return QDialog::Rejected;
    }
    return dialog.exec();
}

void Messages::setResponder(Responder responder)
{
    // An empty function brings back the real boxes. The record is not cleared here; only
    // clearRecorded empties it.
    state().responder = std::move(responder);
}

const QStringList& Messages::recorded()
{
    return state().recorded;
}

void Messages::clearRecorded()
{
    state().recorded.clear();
}

} // namespace kalvora::ui
