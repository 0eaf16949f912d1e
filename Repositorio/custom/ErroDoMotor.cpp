/*
 * Builds the text of an engine error by adding the place, the operation and the dictionary
 * revision to the message, then throws it, so control never comes back to the caller.
 */
#include "Repositorio/custom/ErroDoMotor.h"

#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"

void LevantarErroDoMotor(const QString &operacao, const QString &mensagem, std::source_location onde)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString detalhe = crlf + crlf + QStringLiteral("Arquivo: ") + ArquivoDoLocal(onde) + crlf +
                            QStringLiteral("Método: TLibCamposAgregados::") + operacao + crlf + QStringLiteral("Linha: ") +
                            QString::number(onde.line()) + crlf + QStringLiteral("Revisão: ") +
                            QString::number(ObterRevisaoDoDicionario());
    // The location also goes into the exception itself, which then points at the caller instead of
    // this line.
    throw EErro((mensagem.isEmpty() ? QString::fromUtf8(MensagemResultadoInvalido) : mensagem) + detalhe, onde);
}
