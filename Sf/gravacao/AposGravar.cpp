// What the save of a financial document does once its master and details are written, before
// the commit. Every write goes through the company connection inside the save's transaction,
// but the closed-period log row, which goes to the engine's own store.
#include "Sf/gravacao/AposGravar.h"
#include "Cb/motor/Tabelas.h"

#include "Cb/motor/Fechamento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Sf/editor/CamposDoCabecalho.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/NotaAutorizada.h"
#include "Sf/itens/EmbalagensDoDocumento.h"
#include "Sf/editor/ObjetosDoEditor.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/parcelas/RotinasDaQuitacao.h"
#include "Sf/gravacao/ValidacaoDoDocumento.h"
#include "platform/db/Connection.h"

#include <QCheckBox>
#include <QLabel>
#include <QLocale>

#include <cmath>
#include <vector>

namespace sf {

namespace aposgravar {

using namespace leitura;

using sf::leitura::kTolerancia;

// The outputs of a call, by name.
QVariantMap Procedimento(const char *nome, std::initializer_list<std::pair<const char *, QVariant>> entradas,
                         std::initializer_list<std::pair<const char *, db::FieldType>> saidas = {})
{
    db::Dataset p(QString::fromLatin1("stp") + QString::fromLatin1(nome));
    p.setConnection(&ModuloDados->Empresa);
    p.setProcedureName(QString::fromLatin1(nome));
    for (const auto &[n, v] : entradas) {
        p.params().add(db::Param(QString::fromLatin1(n), db::FieldType::Unknown));
        p.paramByName(QString::fromLatin1(n)).setValue(v);
    }
    for (const auto &[n, t] : saidas)
        p.params().add(db::Param(QString::fromLatin1(n), t, db::ParamDirection::Output));
    p.execProc();
    QVariantMap r;
    for (const auto &[n, t] : saidas)
        r.insert(QString::fromLatin1(n), p.paramByName(QString::fromLatin1(n)).value());
    return r;
}

int Executar(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores)
{
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(sql);
    for (const auto &[n, v] : valores)
        d.paramByName(QString::fromLatin1(n)).setValue(v);
    d.execSQL();
    return d.rowsAffected();
}

QVariant Primeiro(const QString &sql, const QVariantList &valores)
{
    const auto d = Consulta(sql, valores);
    return d->isEmpty() ? QVariant() : d->field(0).value();
}

db::Dataset *Aberto(const TEdicaoDocFinanceiro &e, const char *componente)
{
    db::Dataset *d = e.Conjunto(QString::fromLatin1(componente));
    return d && d->isActive() ? d : nullptr;
}

// --- 1. The stored items total against the sum of the stored items.

// A document type whose fiscal model is one of the simplified notes.
bool ModeloSemConferencia(const QString &coddoc)
{
    if (coddoc.trimmed().isEmpty())
        return false;
    const QString modelo = Primeiro(QStringLiteral("select MODFISCAL from DOCUMENT where coddoc = :c and tipo in "
                                                   "('Conta a pagar/receber', 'Cobrança', 'Despesa', 'Cartão de crédito')"),
                                    {coddoc.trimmed()}).toString().trimmed().toUpper();
    return modelo == u"2B" || modelo == u"2C" || modelo == u"2D";
}

void ConferirTotalDosItens(TEdicaoDocFinanceiro &e)
{
    if (!e.ItensDoDocumento())
        return;
    const db::Dataset &m = e.TabelaEdicao;
    if (PersonalizacaoCliente16() && ModeloSemConferencia(Texto(m, "CODDOC")))
        return;
    const QVariantMap p = Procedimento(e.Receber() ? "VerificaTotitensDocrec" : "VerificaTotitensDocpag",
                                 {{"NUMINT", Valor(m, "NUMINT")}, {"Arredondar", 0}},
                                 {{"TOTITENS", db::FieldType::Float}, {"VALORITENS", db::FieldType::Float}});
    // A document whose items total was never kept has nothing to compare.
    if (p.value(QStringLiteral("TOTITENS")).isNull())
        return;
    const double total = p.value(QStringLiteral("TOTITENS")).toDouble();
    const double itens = p.value(QStringLiteral("VALORITENS")).toDouble();
    if (std::abs(total - itens) > kTolerancia)
        throw EErro(MensagemTotalDosItens(total, itens));
}

// --- 2. Budget items separated by the entry.

// What this save separated goes on to the separation local in one transfer, an item per budget
// item. Only the budget items this save changed: another's last separated quantity is an
// earlier save's, already moved.
void GerarTransferenciaDeSeparacao(TEdicaoDocFinanceiro &e, const std::vector<QVariant> &orcamentos)
{
    const db::Dataset &m = e.TabelaEdicao;
    const QDateTime agora = ModuloDados->ObterDataHoraServidor();
    QString destino = Parametro("DestinoDaSeparacao").trimmed();
    if (destino.isEmpty())
        destino = QStringLiteral("5");
    db::Dataset trf(QStringLiteral("Docrectrf"));
    trf.setConnection(&ModuloDados->Empresa);
    trf.setSql(QStringLiteral("select * from DOCREC where NUMINT = -1"));
    trf.open();
    trf.append();
    trf.fieldByName(QStringLiteral("TIPO")).setValue(QStringLiteral("Transferência"));
    trf.fieldByName(QStringLiteral("DATAEMI")).setValue(agora.date().startOfDay());
    trf.fieldByName(QStringLiteral("LOCAL")).setValue(Valor(m, "LOCAL"));
    trf.fieldByName(QStringLiteral("DESTINO")).setValue(destino);
    trf.fieldByName(QStringLiteral("HISTORICO"))
        .setValue(QStringLiteral("Transferência de separação dos itens da entrada de estoque NI: ") + Texto(m, "NUMINT"));
    trf.fieldByName(QStringLiteral("DATSAI")).setValue(agora);
    trf.fieldByName(QStringLiteral("DATENTTRF")).setValue(agora);
    trf.fieldByName(QStringLiteral("SITPGTO")).setValue(QStringLiteral("I"));
    trf.fieldByName(QStringLiteral("TIPMOV")).setValue(QStringLiteral("T"));
    trf.post();
    int numint = trf.lastIdentity().toInt();
    if (numint < 1)
        numint = trf.fieldByName(QStringLiteral("NUMINT")).asInteger();
    if (numint < 1)
        throw EErro(QStringLiteral("Numeração automática da transferência de separação não foi realizada"));
    for (const QVariant &id : orcamentos) {
        const auto o = Consulta(QStringLiteral("select NUMREF, UltQtdeSeparada, Item, COR from \"Orçamentoit\" where Id_item = :ID"), {id});
        if (o->isEmpty() || o->field(1).asFloat() <= kTolerancia)
            continue;
        Executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, Complemento, COR, OrcamIt) "
                                "values (:NUMINT, :NUMREF, :QTDE, :Complemento, :COR, :OrcamIt)"),
                 {{"NUMINT", numint}, {"NUMREF", o->field(0).value()}, {"QTDE", o->field(1).asFloat()},
                  {"Complemento", QStringLiteral("Item: ") + o->field(2).asString()}, {"COR", o->field(3).value()}, {"OrcamIt", id}});
    }
}

// One statement per budget item: it reads the separated quantity it changes, so two entries
// saved at once separate one after the other.
void SepararItensDoOrcamento(TEdicaoDocFinanceiro &e)
{
    if (!e.ItensDoDocumento() || !PersonalizacaoCliente(31) || !e.Estado.Inclusao)
        return;
    db::Dataset *itens = Aberto(e, "qryDocpagit");
    if (!itens)
        return;
    std::vector<QVariant> alterados;
    ParaCadaLinha(*itens, [&](db::Dataset &i) {
        if (Nulo(i, "Id_ItemPedidoIt"))
            return;
        const auto orcamento = Consulta(QStringLiteral("select o.Id_item from \"Orçamentoit\" o where o.Id_item = "
                                                       "(select id_Orcam from Pedidoit where ID_ITEM = :ID)"),
                                        {Valor(i, "Id_ItemPedidoIt")});
        for (orcamento->first(); !orcamento->eof(); orcamento->next()) {
            const QVariant id = orcamento->field(0).value();
            const double devolvida = Primeiro(QStringLiteral(
                "select coalesce(sum(di.QtdeDevolvida), 0) from \"Orçamentoit\" o\n"
                "inner join \"Orçamentodev\" d on d.NUMORC = o.NUMORC\n"
                "inner join \"OrçamentoDevIt\" di on di.ID_Devolucao = d.ID and di.Id_item = o.Id_item\n"
                "where o.Id_item = :ID"), {id}).toDouble();
            const int n = Executar(QStringLiteral(
                "update \"Orçamentoit\" set\n"
                "  QTDESeparada = case when coalesce(QTDESeparada, 0) > 0.0000004\n"
                "    then case when :I + coalesce(QTDESeparada, 0) - QTDE > 0.0000004 then QTDE else coalesce(QTDESeparada, 0) + :I end\n"
                "    else case when :I - QTDE > 0.0000004 then QTDE else :I end\n"
                "  end,\n"
                "  UltQtdeSeparada = case when coalesce(QTDESeparada, 0) > 0.0000004\n"
                "    then case when :I + coalesce(QTDESeparada, 0) - QTDE > 0.0000004 then QTDE - coalesce(QTDESeparada, 0) else :I end\n"
                "    else case when :I - QTDE > 0.0000004 then QTDE else :I end\n"
                "  end\n"
                "where Id_item = :ID and QTDE - (coalesce(QTDESeparada, 0) + :D) > 0.0000004"),
                {{"I", Numero(i, "QTDE")}, {"D", devolvida}, {"ID", id}});
            if (n > 0)
                alterados.push_back(id);
        }
    });
    if (!alterados.empty())
        GerarTransferenciaDeSeparacao(e, alterados);
}

// --- 4. Simplified purchase order.

void PedidoSimplificado(TEdicaoDocFinanceiro &e)
{
    if (e.Receber())
        return;
    const double pedido = Numero(e.TabelaEdicao, "PedidoSimplificado");
    if (pedido > 0)
        Executar(QStringLiteral("update Pedido set SITPED = 'B' where NUMPED = :PEDIDO"), {{"PEDIDO", qint64(std::llround(pedido))}});
}

// --- 6. Payment released by the purchase order.

void AutorizacaoPeloPedido(TEdicaoDocFinanceiro &e)
{
    if (!e.Financeiro() || e.Receber() || Parametro("UsarAutorizacaoCompra").toUpper() != u"S")
        return;
    Procedimento("AutorizarPgtoConformePedido", {{"NUMINT", Valor(e.TabelaEdicao, "NUMINT")}});
}

// --- 9. Accounting: a posting into a closed period is logged with its authoriser.

// The journal entry of each settled instalment names the document's person: when the person
// changed, the first entry of each settlement takes the new one.
void PessoaDasQuitacoes(TEdicaoDocFinanceiro &e)
{
    if (!e.Estado.ContabilizaDocumento() || !e.Financeiro() || !e.CadastroAlterado)
        return;
    const db::Dataset &m = e.TabelaEdicao;
    const QString lado = e.Receber() ? QStringLiteral("rec") : QStringLiteral("pag");
    Executar(QStringLiteral("update LCBA2 set NUMCAD = :Pessoa where A02_NUMLCT in (\n"
                            "  select min(h.NUMLCT) from LCBA2Hdr h inner join DOC%1VC v on v.Id = h.ChaveDoc%1vc\n"
                            "  where v.NUMINT = :NUMINT and v.SITPGTO = 'Q' group by h.ChaveDoc%1vc)").arg(lado),
             {{"Pessoa", Valor(m, e.Receber() ? "CLIENTE" : "FORNECEDOR")}, {"NUMINT", Valor(m, "NUMINT")}});
}

void PeriodoFechado(TEdicaoDocFinanceiro &e)
{
    RegistrarPeriodoFechado(e, Valor(e.TabelaEdicao, "NUMINT").toInt());
}

// The authorisation of an exit out of the requisitions' order, logged with the saved document.
void PrioridadeDeRequisicao(TEdicaoDocFinanceiro &e)
{
    for (const QString &registro : RegistrosDePrioridadeDeRequisicao(e))
        Executar(QStringLiteral("exec RegistrarMovimento @Hora = :Hora, @Operador = :Operador, @Tipo = :Tipo, @Tabela = :Tabela, @Complemento = :Complemento"),
                 {{"Hora", ModuloDados->ObterDataHoraServidor()}, {"Operador", ModuloDados->ObterNomeOperador()},
                  {"Tipo", QString::fromUtf8("Inclusão")}, {"Tabela", QStringLiteral("Docrec")},
                  {"Complemento", registro + QStringLiteral(";Chave=") + Valor(e.TabelaEdicao, "NUMINT").toString()}});
}

// --- 8. Forecasts realised: the ones the cost centres name are zeroed when asked.

void BaixarPrevisoes(TEdicaoDocFinanceiro &e)
{
    if (!e.lblRealizar || e.lblRealizar->isHidden() || !e.cbxBaixarPrevisoes || !e.cbxBaixarPrevisoes->isChecked())
        return;
    db::Dataset *centros = Aberto(e, "qryDocpagcc");
    if (!centros)
        return;
    std::vector<int> previsoes;
    ParaCadaLinha(*centros, [&](db::Dataset &c) {
        if (const int n = int(Numero(c, "NUMPREV")); n > 0)
            previsoes.push_back(n);
    });
    TEdicaoDocFinanceiroPrevisao::BaixarPrevisoes(e.Receber(), previsoes);
}

// --- 10. NF-e generation state.

void EstadoDaNFe(TEdicaoDocFinanceiro &e)
{
    const db::Dataset &m = e.TabelaEdicao;
    const QVariant id = !Nulo(m, "ID_DADOSNFE20") ? Valor(m, "ID_DADOSNFE20") : Valor(m, "ID_DADOSNFE");
    if (id.isNull())
        return;
    const QString status = Primeiro(QStringLiteral("select coalesce(STATUSINTERNO, '0') as Status from LOTEENVIONFE where ID_DADOSNFE = :ID"),
                                    {id}).toString().trimmed();
    // the desk of the document's model says which of its statuses the authority holds
    const QString modelo = ModeloFiscalDoDocumento(e);
    if (BalcaoComEstadosProprios(modelo) ? EstadoEnviadoDoBalcao(modelo, status) : ManterEstadoDaNFe(status))
        return;
    Executar(QStringLiteral("update LoteEnvioNFE set StatusInterno = NULL, Motivo = NULL, Chave = NULL, Recibo = NULL, DataRecibo = NULL "
                            "where ID_DadosNFE = :IDNFE"), {{"IDNFE", id}});
}

// --- 11. The works purchases released by an authoriser, logged with the saved number.

void LiberacoesDaObra(TEdicaoDocFinanceiro &e)
{
    if (e.SaldoInsumoObra && (Aberto(e, "qryDocpagit") || Aberto(e, "qryDocpagcp")))
        e.SaldoInsumoObra->RegistrarAutorizacao(Valor(e.TabelaEdicao, "NUMINT").toInt());
}

// The overdue customer's release, logged with the saved receivable.
void LiberacaoDoClienteEmAtraso(TEdicaoDocFinanceiro &e)
{
    if (e.Receber())
        e.LiberacaoDeAtraso.Registrar(ModuloDados->Empresa, Valor(e.TabelaEdicao, "CLIENTE"), QStringLiteral("DOCREC"),
                                      Valor(e.TabelaEdicao, "NUMINT"));
}

// --- 13. Average cost of the entry's products.

QString FilialDoDocumento(const db::Dataset &m)
{
    const QString filial = Texto(m, "FILIAL").trimmed();
    if (!filial.isEmpty())
        return filial;
    return Primeiro(QStringLiteral("select FILIAL from LOCAL where LOCAL = :L"), {Texto(m, "LOCAL")}).toString();
}

// CalcularCustoMedio for each product of the entry and BuscarCustoMedioNoLocal into the
// items that move no stock, as one call over the saved items: a few statements whatever the
// number of items.
void CustoMedio(TEdicaoDocFinanceiro &e)
{
    if (!e.ItensDoDocumento() || e.Receber() || !Aberto(e, "qryDocpagit"))
        return;
    const db::Dataset &m = e.TabelaEdicao;
    const QDateTime movimento = DataMovimento(e, e.Estado.Inclusao);
    if (!movimento.isValid())
        return;
    Procedimento("CalcularCustoMedioDaEntrada", {{"Filial", FilialDoDocumento(m)}, {"Numint", Valor(m, "NUMINT")},
                                                 {"DataInicial", movimento.addSecs(-5)}, {"Local", Texto(m, "LOCAL")}, {"Data", movimento}});
}

// A saved output moved to another local: CalcularCustoMedio for each of its products at the
// branch it left and the one it went to, from its movement date.
void CustoMedioDaSaida(TEdicaoDocFinanceiro &e)
{
    if (!e.Receber() || e.FiliaisDoCustoMedio.isEmpty())
        return;
    db::Dataset *itens = Aberto(e, "qryDocrecit");
    if (!itens)
        return;
    const QDateTime movimento = DataMovimento(e, false);
    if (!movimento.isValid())
        return;
    QList<QVariant> produtos;
    ParaCadaLinha(*itens, [&](db::Dataset &i) {
        const QVariant n = Valor(i, "NUMREF");
        if (!n.isNull() && !produtos.contains(n))
            produtos << n;
    });
    for (const QString &filial : e.FiliaisDoCustoMedio)
        for (const QVariant &numref : produtos)
            Procedimento("CalcularCustoMedio", {{"Filial", filial}, {"Numref", numref}, {"DataInicial", movimento.addSecs(-5)}});
}

} // namespace aposgravar

QString MensagemTotalDosItens(double totitens, double valorItens)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("Total dos itens foi gravado como R$ %1 que não confere com o somatório que é R$ %2")
        .arg(brasil.toString(totitens, 'f', 2), brasil.toString(valorItens, 'f', 2));
}

void RegistrarPeriodoFechado(TEdicaoDocFinanceiro &e, int numint)
{
    using namespace aposgravar;
    if (!e.Estado.ContabilizaDocumento())
        return;
    const db::Field *fechamento = ModuloDados->ParametrosEmpresa.isActive()
                                      ? ModuloDados->ParametrosEmpresa.findField(QStringLiteral("DatFecContabil")) : nullptr;
    const QDate data = DataReferencia(e);
    if (!fechamento || fechamento->isNull() || !data.isValid() || data > fechamento->asDateTime().date())
        return;
    // The engine's log, in its own store outside the save's transaction: the authorisation stays
    // logged when the save rolls back.
    ctb::RegistrarLancamentoEmPeriodoFechado(data.startOfDay(), AutorizadorContabil(e), ctb::TabelaDoFechamento(ctb::TChamador::Documento, !e.Receber()),
                                             numint);
}

bool ManterEstadoDaNFe(const QString &status)
{
    const QString s = status.trimmed();
    return s == u"4" || s == u"5" || s == u"6" || s == u"7";
}

QDateTime DataMovimento(const TEdicaoDocFinanceiro &e, bool inclusao)
{
    using namespace leitura;
    if (!e.ItensDoDocumento())
        return {};
    const db::Dataset &m = e.TabelaEdicao;
    const db::Field *data = CampoDe(m, e.Receber() ? QStringLiteral("DATSAI") : QStringLiteral("DATENT"));
    if (data && !data->isNull() && data->asDateTime().isValid())
        return data->asDateTime();
    const db::Field *emissao = CampoDe(m, QStringLiteral("DATAEMI"));
    if (!emissao || emissao->isNull())
        return {};
    // a stored document without the date moves on its issue date
    if (inclusao && emissao->asDateTime().date() == ModuloDados->ObterDataServidor())
        return ModuloDados->ObterDataHoraServidor();
    return emissao->asDateTime();
}

QString MensagemFaturamentoObrigatorio()
{
    return QStringLiteral("Para a forma de pagamento 'Parcelamento Bancário' é obrigatório fazer o faturamento e informar a forma "
                          "de pagamento e os boletos, caso seja o caso.");
}

bool FaturamentoObrigatorio(TEdicaoDocFinanceiro &e)
{
    using namespace leitura;
    if (!e.Financeiro() || !PersonalizacaoCliente17())
        return false;
    const int tipo = e.TipoDocumento();
    if (!(tipo == 4 || tipo == 5 || tipo == 7 || tipo == 8 || (!e.Receber() && (tipo == 0 || tipo == 40))))
        return false;
    const db::Dataset &m = e.TabelaEdicao;
    if (Texto(m, "FormaDePagamento").trimmed() != u"Parcelamento Bancário")
        return false;
    if (Texto(m, "SITPGTO").trimmed().toUpper() == u"P")
        return true;
    bool pendente = false;
    if (db::Dataset *parcelas = e.Conjunto(e.Receber() ? QStringLiteral("qryDocrecvc") : QStringLiteral("qryDocpagvc")); parcelas && parcelas->isActive())
        ParaCadaLinha(*parcelas, [&](db::Dataset &p) { pendente = pendente || Texto(p, "SITPGTO").trimmed().toUpper() == u"P"; });
    return pendente;
}

namespace {
FaturamentoNaGravacao &Faturamento()
{
    static FaturamentoNaGravacao f;
    return f;
}
} // namespace

void DefinirFaturamentoNaGravacao(FaturamentoNaGravacao faturamento) { Faturamento() = std::move(faturamento); }

void VerificarFaturamento(TEdicaoDocFinanceiro &e)
{
    if (!Faturamento() && FaturamentoObrigatorio(e))
        throw EErro(MensagemFaturamentoObrigatorio());
}

void FaturarNaGravacao(TEdicaoDocFinanceiro &e)
{
    if (!FaturamentoObrigatorio(e))
        return;
    const db::Field *numint = e.TabelaEdicao.findField(QStringLiteral("NUMINT"));
    // the fatura is of the document's own side: a receivable of these kinds bills its customer
    if (!numint || numint->isNull() || !Faturamento() || !Faturamento()(e, numint->asInteger(), e.Receber()))
        throw EErro(MensagemFaturamentoObrigatorio());
}

void ExecutarAposGravar(TEdicaoDocFinanceiro &e)
{
    using namespace aposgravar;
    ConferirTotalDosItens(e);
    SepararItensDoOrcamento(e);
    AposGravarDocumento(e);
    PedidoSimplificado(e);
    // 5. The fuelling and lubrication kinds read their vehicle again.
    if (const int t = e.TipoDocumento(); t == 44 || t == 45 || t == 46)
        if (auto *medidor = e.findChild<TMedidorDoVeiculo *>(QStringLiteral("MedidorDoVeiculo"), Qt::FindDirectChildrenOnly))
            medidor->ReabrirVeiculo();
    AutorizacaoPeloPedido(e);
    GravarEmbalagens(e);
    BaixarPrevisoes(e);
    PessoaDasQuitacoes(e);
    PeriodoFechado(e);
    PrioridadeDeRequisicao(e);
    EstadoDaNFe(e);
    LiberacoesDaObra(e);
    LiberacaoDoClienteEmAtraso(e);
    e.Estado.RecalcularIRRFDoMes = true;
    CustoMedio(e);
    CustoMedioDaSaida(e);
    // 14. The simple remittance comes with the items' editor.
    FaturarNaGravacao(e);
}

} // namespace sf
