#include "answer_box.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace kalvora::ui {

AnswerBox::AnswerBox(const QString& designerName, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(designerName);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    setContextMenuPolicy(Qt::NoContextMenu);
}

void AnswerBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT entered();
        event->accept();
        return;
    case Qt::Key_Backspace:
        QLineEdit::keyPressEvent(event);
        return;
    default:
        break;
    }
    if (event->matches(QKeySequence::Paste)) {
        QLineEdit::keyPressEvent(event); // the validator refuses anything but digits
        return;
    }
    const QString text = event->text();
    if (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'))
        QLineEdit::keyPressEvent(event);
    else
        event->accept(); // swallowed: no other key edits an answer
}

} // namespace kalvora::ui
