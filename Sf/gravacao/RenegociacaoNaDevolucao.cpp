/*
 * Passes a newly saved return to a renegotiation callback installed at run time and, when that
 * reports a credit, stores the mark and the rebuilt provision with a second save. The kind,
 * parameter and link tests all come before the callback, so a return that fails one stays
 * untouched.
 */
#include "Sf/gravacao/RenegociacaoNaDevolucao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/gravacao/EstornoDoDocumento.h"
#include "Sf/parcelas/LancamentosDoEditor.h"
#include "Sf/editor/LeituraDoDocumento_p.h"

namespace sf {

namespace {

RenegociacaoDoDevolvido &Renegociacao()
{
    // Empty until a callback is installed; as a local static it is built on first use, whichever
    // unit asks first.
    static RenegociacaoDoDevolvido r;
    return r;
}

} // namespace

void DefinirRenegociacaoDoDevolvido(RenegociacaoDoDevolvido renegociacao) { Renegociacao() = std::move(renegociacao); }

bool RenegociarDocumentoDevolvido(int numint, bool pagar)
{
    // The order matters: calling an empty std::function throws, so with none installed the answer
    // is false.
    return numint > 0 && Renegociacao() && Renegociacao()(numint, pagar);
}

void RenegociarAposIncluir(TEdicaoDocFinanceiro &e)
{
    const int tipo = e.TipoDocumento();
    if (!e.Receber() || (tipo != 18 && tipo != 20))
        return;
    if (leitura::Parametro("RenegociarPagamentosNaDevoluca").trimmed().toUpper() != u"S")
        return;
    const auto estorno = EstornoDe(tipo, true);
    db::Dataset &m = e.TabelaEdicao;
    const db::Field *devolvido = estorno ? m.findField(QString::fromUtf8(estorno->Cabecalho)) : nullptr;
    if (!devolvido || devolvido->isNull())
        return;
    // the purchase returned by kind 20 is a payable, the sale returned by kind 18 a receivable
    if (!RenegociarDocumentoDevolvido(devolvido->asInteger(), tipo == 20))
        return;
    if (!m.isEditing())
        m.edit();
    m.fieldByName(QString::fromUtf8("CréditoGerado")).setValue(QStringLiteral("S"));
    if (e.IntegracaoContabil)
        RefazerLancamentoDoDocumento(e, QString::fromUtf8("Provisão"));
    QString mensagem;
    {
        // The block destroys ampulheta before an error message can open.
        TAmpulheta ampulheta;
        e.GravarRegistro(false, mensagem, nullptr, true);
    }
    if (!mensagem.isEmpty())
        MensagemErro(mensagem);
}

} // namespace sf
