#include "form2.h"

#include <QPlainTextEdit>

Form2::Form2() : ChildForm(ChildWindowKind::Notes, Frame::Sizable)
{
    Text1 = new QPlainTextEdit;
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Notes text"));
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWidget(Text1);
}

QString Form2::text() const
{
    return Text1->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void Form2::setText(const QString &text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Text1->setPlainText(plain);
}

void Form2::storeInDesk()
{
    ChildForm::storeInDesk();
    Module1::Desk().NotesText = text();
}

void Form2::loadContents()
{
    setText(Module1::Desk().NotesText);
}
