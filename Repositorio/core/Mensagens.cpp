#include "Repositorio/core/Mensagens.h"
#include "platform/ui/Presenter.h"

#include <QCoreApplication>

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
