/*
 * Decides whether a CFOP fits the states of an operation and words the refusal. The result of
 * VerificarEstadosDoCFOP goes to MensagemDosEstadosDoCFOP, whose empty text means the operation is
 * accepted.
 */
#include "tributos/CFOP.h"

namespace tributos {

EstadosDoCFOP VerificarEstadosDoCFOP(const QString &ufOrigem, const QString &ufDestino, const QString &destorig)
{
    // Tested first, so two blank states are reported as a missing origin.
    if (ufOrigem.trimmed().isEmpty())
        return EstadosDoCFOP::SemOrigem;
    if (ufDestino.trimmed().isEmpty())
        return EstadosDoCFOP::SemDestino;
    // Spaces and case don't count: " sp" and "SP" are the same state.
    const bool mesmoEstado = ufOrigem.trimmed().toUpper() == ufDestino.trimmed().toUpper();
    if (destorig.trimmed().toUpper() == u"P")
        return mesmoEstado ? EstadosDoCFOP::Atende : EstadosDoCFOP::SoDentroDoEstado;
    return mesmoEstado ? EstadosDoCFOP::SoForaDoEstado : EstadosDoCFOP::Atende;
}

QString MensagemDosEstadosDoCFOP(EstadosDoCFOP r, bool pergunta)
{
    QString texto;
    switch (r) {
    case EstadosDoCFOP::Atende: return {};
    case EstadosDoCFOP::SemOrigem: return QStringLiteral("Estado origem não está definido");
    case EstadosDoCFOP::SemDestino: return QStringLiteral("Estado destino não está definido");
    case EstadosDoCFOP::SoDentroDoEstado:
        texto = QStringLiteral("Este código fiscal atende apenas operações dentro do estado");
        break;
    case EstadosDoCFOP::SoForaDoEstado:
        texto = QStringLiteral("Este código fiscal atende apenas operações fora do estado");
        break;
    }
    // Missing states have already returned above, so they are never worded as a question.
    return pergunta ? texto + QStringLiteral(". Você confirma a operação ?") : texto;
}

}
