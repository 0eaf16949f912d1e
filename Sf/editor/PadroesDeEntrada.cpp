/*
 * Fills the blank document type, CFOP and account fields of an open entry record from the company
 * parameters. The three defaults are independent of each other, and a field that already has a
 * value is left alone. The record is put into edit state only when a default is really written.
 */
#include "Sf/editor/PadroesDeEntrada.h"

#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"

namespace sf {

void DefinirPadroesDeEntrada(TEdicaoDocFinanceiro &e)
{
    using namespace leitura;
    const int tipo = e.TipoDocumento();
    if (tipo != 7 && tipo != 8 && tipo != 9 && tipo != 47)
        return;
    db::Dataset &m = e.TabelaEdicao;
    if (!m.isActive())
        return;
    const auto escrever = [&m](const char *campo, const QVariant &valor) {
        if (!m.isEditing())
            m.edit();
        m.fieldByName(QString::fromUtf8(campo)).setValue(valor);
    };
    if (Texto(m, "CodDoc").trimmed().isEmpty() && !Parametro("CodDocNaEntrada").isEmpty())
        escrever("CodDoc", Parametro("CodDocNaEntrada"));
    const QString proprio = Parametro("CFOPEntradaProprioEstado"), outro = Parametro("CFOPEntradaOutroEstado");
    if (Texto(m, "CodFis").trimmed().isEmpty() && (!proprio.isEmpty() || !outro.isEmpty())) {
        try {
            if (e.UFOrigem.trimmed().isEmpty() || e.UFDestino.trimmed().isEmpty())
                e.CarregarUFsDoDocumento();
            if (!e.UFOrigem.trimmed().isEmpty() && !e.UFDestino.trimmed().isEmpty()) {
                // The comparison ignores case and outer blanks: "sp" and "SP " pick proprio, "SP"
                // and "RJ" pick outro.
                const QString cfop = e.UFOrigem.trimmed().compare(e.UFDestino.trimmed(), Qt::CaseInsensitive) == 0 ? proprio : outro;
                // One configured code is enough to get here, so the one chosen may still be empty
                // and must not be written.
                if (!cfop.isEmpty())
                    escrever("CodFis", cfop);
            }
        } catch (const std::exception &) {
            // a CFOP that cannot be chosen is left for the user
        }
    }
    if (Nulo(m, "CodConta") && ModuloDados->ParametrosEmpresa.isActive()) {
        const db::Field *banco = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("BcoPrevistoParaQuitacao"));
        if (banco && !banco->isNull())
            escrever("CodConta", banco->value());
    }
}

} // namespace sf
