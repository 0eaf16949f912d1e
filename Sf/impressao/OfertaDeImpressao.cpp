/*
 * Deciding and printing are kept apart. OfertaDeImpressaoAposIncluir turns the document kind and
 * the option letters into an offer without touching any data, and OferecerImpressaoDoDocumento
 * carries it out for the editor's current document through TEspelhoDocServico.
 */
#include "Sf/impressao/OfertaDeImpressao.h"

#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/impressao/EspelhoDocServico.h"
#include "Sf/editor/TiposDeDocumento.h"

#include "Repositorio/core/Mensagens.h"
#include "platform/db/Field.h"

#include <memory>

namespace sf {

namespace {

bool Oferece(char opcao) { return opcao == '2' || opcao == '3'; }

constexpr ConjuntoDeTipos TiposDeVenda{14, 28, 33, 37};
constexpr ConjuntoDeTipos TiposDeTransferencia{11, 15, 27};

}

OfertaDeImpressao OfertaDeImpressaoAposIncluir(int tipo, char venda, char transferencia)
{
    OfertaDeImpressao o;
    // Each kind looks only at its own option. Kind 28 with venda '2' gives mode 5 and a question,
    // with '3' the same mode and no question; a kind in neither set keeps the default offer, which
    // prints nothing.
    if (TiposDeVenda.Contem(tipo)) {
        if (!Oferece(venda))
            return o;
        o.Imprimir = true;
        o.Modo = 5;
        if (venda == '2')
            o.Pergunta = QStringLiteral("Imprimir nota fiscal ?");
    } else if (TiposDeTransferencia.Contem(tipo)) {
        if (!Oferece(transferencia))
            return o;
        o.Imprimir = true;
        o.Modo = 11;
        if (transferencia == '2')
            o.Pergunta = QString::fromUtf8("Imprimir nota de transferência ?");
    }
    return o;
}

void OferecerImpressaoDoDocumento(TEdicaoDocFinanceiro &e)
{
    const ParametrosDoEditor &p = e.Estado.Parametros;
    const OfertaDeImpressao o = OfertaDeImpressaoAposIncluir(e.TipoDocumento(), p.ImprimirVendaAposInclusao, p.ImprimirTrfAposInclusao);
    // a document saved inside someone else's transaction asks nothing while it is held
    if (!o.Imprimir || e.EmTransacaoExterna)
        return;
    // Any answer other than 6 ends here, before the window is created.
    if (!o.Pergunta.isEmpty() && MensagemPergunta(o.Pergunta, 4 | 0x100) != 6)
        return;
    const db::Field *numint = e.TabelaEdicao.findField(QStringLiteral("NUMINT"));
    const db::Field *numdoc = e.TabelaEdicao.findField(QStringLiteral("NUMDOC"));
    // Without a positive NUMINT there is no stored document to print.
    if (!numint || numint->asInteger() <= 0)
        return;
    // The window belongs to this call and is destroyed when it returns, also when printing raises.
    auto janela = std::make_unique<TEspelhoDocServico>(&e, o.Modo);
    janela->ImprimirDocumentoInterno(numint->asInteger(), !numdoc || numdoc->isNull());
}

} // namespace sf
