/*
 * Builds a second DOCREC document of kind 28 out of a saved sale and opens it for the operator to
 * save. One function decides whether the sale calls for it, another fills the new editor from the
 * sale's header and items, and a third shows it. The VendaOrigem column ties the two documents
 * together, and the duplicate test counts by it. That test runs twice: before the remittance is
 * built, and again under a row lock when the remittance is saved.
 */
#include "Sf/gravacao/SimplesRemessa.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"

using namespace sf::leitura;

namespace sf {

namespace {

// A column the data set lacks is skipped silently.
void Por(db::Dataset &d, const char *coluna, const QVariant &v)
{
    if (db::Field *f = d.findField(QString::fromUtf8(coluna)))
        f->setValue(v);
}

// A company parameter, or its default where the company never set it.
QString ParametroOu(const char *coluna, const char *padrao)
{
    const QString v = Parametro(coluna);
    return v.isEmpty() ? QString::fromUtf8(padrao) : v;
}

// The document's own number is left out of the count: if sale 500 has remittance 612, saving 612
// again finds 0, while a new one finds 1. A null number becomes 0 because in SQL a comparison with
// NULL matches no row, which would hide an existing remittance.
bool RemessaDaVenda(const QVariant &venda, const QVariant &propria = {})
{
    return PrimeiroValor(QStringLiteral("select count(*) from DOCREC where VendaOrigem = :V and Tipo = 'Simples remessa' "
                                        "and NUMINT <> :N"),
                         {venda, propria.isNull() ? QVariant(0) : propria})
               .toInt()
           > 0;
}

} // namespace

// The sale must pass the tests on its own fields before the database is queried; then a single
// item with a ProdutoAuxiliar above 0 is enough.
bool DeveGerarSimplesRemessa(TEdicaoDocFinanceiro &venda)
{
    const int tipo = venda.TipoDocumento();
    if (!venda.Receber() || !(tipo == 14 || tipo == 28 || tipo == 30) || venda.Estado.GeracaoAutomatica)
        return false;
    if (Texto(venda.TabelaEdicao, "GerarRemessa").trimmed().toUpper() != u"S")
        return false;
    db::Dataset *itens = venda.ItensDoDocumento();
    if (!itens || !itens->isActive() || RemessaDaVenda(Valor(venda.TabelaEdicao, "NUMINT")))
        return false;
    bool auxiliar = false;
    ParaCadaLinha(*itens, [&](db::Dataset &d) { auxiliar = auxiliar || Numero(d, "ProdutoAuxiliar") > 0; });
    return auxiliar;
}

TEdicaoDocFinanceiro *GerarSimplesRemessa(TEdicaoDocFinanceiro &venda)
{
    // The unique_ptr destroys the half-filled editor if a later step throws; release() hands it to
    // the caller at the end.
    auto remessa = std::make_unique<TEdicaoDocFinanceiro>(&venda, 28, 1, QStringLiteral("DOCREC"));
    if (remessa->NaoInicializado())
        throw EErro(QStringLiteral("Erro ao criar componente de inclusão de venda"));
    // Kind 28 is itself among the kinds that generate a remittance, so without this flag the
    // remittance could ask for another one.
    remessa->Estado.GeracaoAutomatica = true;
    // the sale offers its own print; the remittance offers none
    remessa->Estado.Parametros.ImprimirVendaAposInclusao = 0;
    remessa->Interativo = false;
    remessa->AbrirNovoregistro();
    db::Dataset &m = remessa->TabelaEdicao;
    if (!m.isEditing())
        m.edit();
    const db::Dataset &v = venda.TabelaEdicao;
    Por(m, "DATAEMI", QDateTime(ModuloDados->ObterDataServidor(), QTime(0, 0)));
    Por(m, "LOCAL", ParametroOu("LocalDaSimplesRemessa", "301"));
    Por(m, "CLIENTE", Valor(v, "CLIENTE"));
    Por(m, "HISTORICO", Valor(v, "HISTORICO"));
    // This link is what the duplicate checks search by; without it they would find nothing.
    Por(m, "VendaOrigem", Valor(v, "NUMINT"));
    Por(m, "CODDOC", ParametroOu("DocumentoDaSimplesRemessa", "NFe"));
    Por(m, "DATSAI", ModuloDados->ObterDataHoraServidor());
    Por(m, "SITPGTO", QStringLiteral("I"));
    db::Dataset &itens = *venda.ItensDoDocumento();
    ParaCadaLinha(itens, [&](db::Dataset &i) {
        const qint64 auxiliar = qint64(Numero(i, "ProdutoAuxiliar"));
        // Every item is copied, not just those with an auxiliary product: NUMREF 10 with
        // ProdutoAuxiliar 57 goes out as 57, and with 0 it stays 10.
        const QVariant produto = auxiliar >= 1 ? QVariant(auxiliar) : Valor(i, "NUMREF");
        const QVariant qtde = Valor(i, "QTDE"), complemento = Valor(i, "Complemento"), valor = Valor(i, "VALOR");
        remessa->AlterarItemDoDocumento(true, [&](db::Dataset &r) {
            Por(r, "NUMREF", produto);
            Por(r, "QTDE", qtde);
            Por(r, "Complemento", complemento);
            Por(r, "VALOR", valor);
        });
    });
    remessa->Interativo = true;
    // the remittance's taxes and totals from the items just filled, as leaving its grid would
    remessa->dbgDocfinitExit(nullptr);
    return remessa.release();
}

void GerarSimplesRemessaAposGravar(TEdicaoDocFinanceiro &venda)
{
    if (!DeveGerarSimplesRemessa(venda))
        return;
    TEdicaoDocFinanceiro *remessa = GerarSimplesRemessa(venda);
    // the sale is committed: the remittance is saved by the operator in a transaction of its own
    ui::runModal(remessa);
}

// A kind 28 document with no originating sale passes unchecked.
void RecusarSegundaRemessa(TEdicaoDocFinanceiro &remessa)
{
    if (!remessa.Receber() || remessa.TipoDocumento() != 28)
        return;
    const QVariant venda = Valor(remessa.TabelaEdicao, "VendaOrigem");
    if (venda.isNull() || venda.toInt() <= 0)
        return;
    // the sale's row taken first: a second workstation saving a remittance of the same sale
    // waits here for this transaction and then finds its remittance
    db::Dataset trava;
    trava.setConnection(&ModuloDados->Empresa);
    // Assigning the column to itself changes no value; the update is there for the row lock. It
    // must come before the count, or two simultaneous saves could both count 0.
    trava.setSql(QStringLiteral("update DOCREC set GerarRemessa = GerarRemessa where NUMINT = :V"));
    trava.paramByName(QStringLiteral("V")).setValue(venda);
    trava.execSQL();
    if (RemessaDaVenda(venda, Valor(remessa.TabelaEdicao, "NUMINT")))
        throw EErro(QString::fromUtf8(MensagemRemessaJaExiste));
}

} // namespace sf
