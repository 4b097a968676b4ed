#include "messages.h"

#include <QMessageBox>

namespace kalvora::ui {

namespace {
struct State {
    Messages::Responder responder;
    QStringList recorded;
};
State& state()
{
    static State s;
    return s;
}
} // namespace

void Messages::info(QWidget* parent, const QString& text, const QString& title)
{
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

void Messages::setResponder(Responder responder) { state().responder = std::move(responder); }

const QStringList& Messages::recorded() { return state().recorded; }

void Messages::clearRecorded() { state().recorded.clear(); }

} // namespace kalvora::ui
