/*
 * Shows the program's message boxes through the ui layer and returns the result as an int.
 * Advertência, Erro and Informação use its ready-made calls, while MensagemPergunta and
 * MensagemSemIcone fill a ui::Message and hand it to the presenter.
 */
#include "Repositorio/core/Mensagens.h"
#include "platform/ui/Presenter.h"

#include <QCoreApplication>
#include <QGuiApplication>

int MensagemAdvertencia(const QString &texto)
{
    // Pending repaints and queued messages run first, so the warning is drawn over an up-to-date screen.
    QCoreApplication::processEvents();
    return int(ui::warning(QStringLiteral("Advertência"), texto));
}

int MensagemErro(const QString &texto)
{
    return int(ui::error(QStringLiteral("Erro"), texto));
}

int MensagemInformacao(const QString &texto)
{
    return int(ui::information(QStringLiteral("Informação"), texto));
}

int MensagemPergunta(const QString &texto, int botoes)
{
    using ui::ModalResult;
    QList<ModalResult> r;
    // The low four bits choose the buttons; a value not listed gives a lone OK.
    switch (botoes & 0xF) {
    case 1: r = {ModalResult::Ok, ModalResult::Cancel}; break;
    case 2: r = {ModalResult::Abort, ModalResult::Retry, ModalResult::Ignore}; break;
    case 3: r = {ModalResult::Yes, ModalResult::No, ModalResult::Cancel}; break;
    case 4: r = {ModalResult::Yes, ModalResult::No}; break;
    case 5: r = {ModalResult::Retry, ModalResult::Cancel}; break;
    default: r = {ModalResult::Ok}; break;
    }
    ui::Message m;
    m.icon = ui::Icon::Question;
    m.caption = QGuiApplication::applicationDisplayName();
    m.text = texto;
    for (ModalResult b : r)
        m.buttons.append(ui::ButtonSpec{b, {}});
    const qsizetype padrao = (botoes & 0x200) ? 2 : (botoes & 0x100) ? 1 : 0;
    // A default beyond the last button falls back to the first: 0x103 selects No, while 0x204 asks
    // for the third of two buttons and so selects Yes. With both flags set, 0x200 wins.
    m.defaultButton = r[padrao < r.size() ? padrao : 0];
    QCoreApplication::processEvents();
    return int(ui::presenter().show(m));
}

int MensagemSemIcone(const QString &texto)
{
    ui::Message m;
    m.caption = QStringLiteral("Informação");
    m.text = texto;
    return int(ui::presenter().show(m));
}
