#include "Repositorio/core/Excecoes.h"
#include "platform/db/Error.h"

QString MensagemDaExcecao(const std::exception &e)
{
    if (auto *erro = dynamic_cast<const EErro *>(&e))
        return erro->Mensagem();
    if (auto *erro = dynamic_cast<const db::Error *>(&e))
        return erro->message();
    return QString::fromUtf8(e.what());
}

QStringList DescreverErroDoBanco(const std::exception &e)
{
    auto *erro = dynamic_cast<const db::Error *>(&e);
    if (!erro)
        return {};
    QString nativo = QString::number(erro->nativeCode());
    if (!erro->engineMessage().isEmpty() && erro->engineMessage() != erro->message())
        nativo += QStringLiteral(" (") + erro->engineMessage() + u')';
    QStringList linhas{
        QStringLiteral(" Description: ") + erro->message(),
        QStringLiteral(" Number: ") + QString::number(erro->number()),
        QStringLiteral(" Native: ") + nativo,
        QStringLiteral(" Source: ") + (erro->source().isEmpty() ? QStringLiteral("Tessela") : erro->source()),
        QStringLiteral(" State: ") + db::Error::sqlState(erro->category()) + QStringLiteral(" (") +
            db::Error::categoryName(erro->category()) + u')',
    };
    if (!erro->statement().isEmpty())
        linhas << QStringLiteral(" Statement: ") + erro->statement().simplified();
    return linhas;
}
