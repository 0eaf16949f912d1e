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
