// The documents of the period: one T013 per document, its items (T015) in identifier order and
// each item's tax lines (T015AE), read once per document and item whatever the number of its
// fiscal-book rows.
#include "Reinf/taf/ExportacaoTaf.h"
#include "Reinf/taf/TabelasTaf.h"

#include "Repositorio/core/Numeros.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QHash>
#include <QSet>

#include <map>
#include <memory>

namespace reinf::taf {

namespace {

// Copies the current row, column by column, on top of whatever l already holds. A null field is
// still defined, as an empty QVariant, so the readers below can tell it from a stored value.
LinhaTaf LinhaDe(const db::Dataset &d, LinhaTaf l = {})
{
    for (int i = 0; i < d.fieldCount(); ++i) {
        const db::Field &f = d.field(i);
        l.Definir(f.fieldName(), f.isNull() ? QVariant() : f.value());
    }
    return l;
}

// Reads a column as text. Null comes back as a null QString, and isEmpty() is true for both null
// and empty, so the blank tests below need no separate null test.
QString T(const LinhaTaf &l, const char *coluna)
{
    // Column names are decoded as UTF-8 because some carry accents, such as AlíquotaPIS.
    const QVariant v = l.Valor(QString::fromUtf8(coluna));
    if (v.isNull())
        return {};
    // a stored empty text stays apart from a missing one
    const QString t = v.toString();
    return t.isNull() ? QStringLiteral("") : t;
}

// Reads a column as a number with null counted as zero, which suits sums and products. Where null
// and zero lead to different results, the caller tests isNull() first, as with TOTITENS, or takes
// V instead.
double N(const LinhaTaf &l, const char *coluna)
{
    const QVariant v = l.Valor(QString::fromUtf8(coluna));
    return v.isNull() ? 0.0 : v.toDouble();
}

// Passes the value on untouched, so a null stays null in the record or in the tax calculation
// instead of turning into 0 or an empty text.
QVariant V(const LinhaTaf &l, const char *coluna)
{
    return l.Valor(QString::fromUtf8(coluna));
}

// Writes the day alone, dropping the time: 5 March 2024 at 14:30 gives 20240305. Null or anything
// that is not a date gives a null text.
QString Dia(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

// Rounds to two places. It is applied to the finished product and not to its factors: 3 times
// 1.333 is 3.999 and becomes 4.00, while rounding the unit value first would give 3.99.
double Centavos(double v)
{
    return ArredondarCasas(v, 2);
}

// The documents of one table that the work rows name, with what their lines read, in key order.
QString ConsultaDosDocumentos(bool pagar, const QString &escolhidos)
{
    const QString tabela = pagar ? QStringLiteral("DOCPAG") : QStringLiteral("DOCREC");
    // One statement serves both tables. %1 is the table, %2 its substitution column, %3 the access
    // key of a third party's note, %4 the columns that differ, %5 their joins and %6 the select
    // that names the documents. NUMINT has to stay the first column and the order, because Cursor
    // reads field 0 and expects it to rise.
    QString sql = QString::fromUtf8(
        "select d.NUMINT, d.SITPGTO, d.TOTITENS, d.VALORLCTO, d.BASECALC, d.LF_ISENCAO, d.LF_NAOINCI, d.LF_BASEREDUZIDA, d.LF_OUTRAS, "
        "d.LF_DIFERIM, d.LF_SUSPENS, d.%2 as SUBSTITUICAO, %3 as ChaveNFE, d.FATURA, d.DESCINC, d.DescontoNaoIncluso, d.IPI, d.IPIDESPINC, "
        "d.RESPFRETE, d.SEGURO, d.FRETE, d.ESPECIE, d.MARCA, d.NUMERO, d.PESOBRT, d.PESOLIQ, d.CODOBS as Codobs, d.QTDETRP, d.DESPESAS, "
        "d.NUMDOC, d.CODFIS, d.CST_ICMS, d.BASESTRIB, d.ICMSSTRIB, d.PISCOFINSCumulativo, d.CST_PIS, d.CST_COFINS, d.CST_PIS_TRF, "
        "d.CST_COFINS_TRF, %4, "
        "nf.StatusInterno as NFStatus, nf.Chave as NFChave, nf.DataCancelamento as NFCancelamento, nf.DataProtocolo as NFDataProtocolo, "
        "nf.Protocolo as NFProtocolo, "
        "case when exists (select 1 from %1VC v where v.NUMINT = d.NUMINT) then 1 else 0 end as Parcelas "
        "from %1 d left join LoteEnvioNFE nf on nf.ID_DadosNFE = coalesce(d.ID_DADOSNFE20, d.ID_DADOSNFE) %5 "
        "where d.NUMINT in (%6) order by d.NUMINT");
    // A column that one table lacks is returned as null under the same alias, so
    // EscreverDocumentos reads either table by one set of names. A new column in one branch needs
    // its counterpart in the other.
    if (pagar)
        return sql.arg(tabela, QStringLiteral("LF_SUBTRIB"), QStringLiteral("d.ChaveNFE"),
                       QString::fromUtf8("d.NAT_BC_CRED, null as PEDCLI, null as [CidadeLocalDaPrestação], null as RetemISS, d.[BaseImpostoImportação], "
                                         "d.[ImpostoImportação], d.[IOFImportação], d.DespesasAduaneiras, d.EstadoOrigem, "
                                         "fo.[Crédito PIS] as CreditoFornecedor, null as RetemCliente, null as CstCliente, "
                                         "mo.[CódigoIBGE] as IBGEOrigem, md.[CódigoIBGE] as IBGEDestino"),
                       QString::fromUtf8("left join FORNEC fo on fo.FORNECEDOR = d.FORNECEDOR "
                                         "left join [Municípios] mo on mo.Cidade = d.CidadeOrigem and mo.UF = d.EstadoOrigem "
                                         "left join [Municípios] md on md.Cidade = d.CidadeDestino and md.UF = d.EstadoDestino"),
                       escolhidos);
    // a third party's note on a receivable keeps its key in ChaveNFEEntrada, as the EFD reads it
    return sql.arg(tabela, QStringLiteral("LF_SUBSTRB"), QStringLiteral("d.ChaveNFEEntrada"),
                   QString::fromUtf8("null as NAT_BC_CRED, d.PEDCLI, d.[CidadeLocalDaPrestação], d.RetemISS, null as [BaseImpostoImportação], "
                                     "null as [ImpostoImportação], null as [IOFImportação], null as DespesasAduaneiras, null as EstadoOrigem, "
                                     "null as CreditoFornecedor, cl.RetemPISCOFINS as RetemCliente, cl.CSTPISCOFINS as CstCliente, "
                                     "null as IBGEOrigem, null as IBGEDestino"),
                   QStringLiteral("left join CLIENTE cl on cl.CLIENTE = d.CLIENTE"), escolhidos);
}

// Shared by the items' query and by the consumption product's query in EscreverItens, so both give
// rows with the same product columns. Each of those statements must therefore name REF as r and
// COD_SER as cs. The aliases keep the product's CST and CSOSN apart from the item's own columns.
const char *const kColunasDoProduto =
    "r.UNIDADE as UnidadeProduto, r.EnquadramentoIPI as EnquadramentoProduto, r.[IndicadorApuraçãoIPI] as IndicadorProduto, "
    "r.CST_PISEntrada as ProdutoPisEntrada, r.CST_COFINSEntrada as ProdutoCofinsEntrada, r.CST_PIS as ProdutoPis, r.CST_COFINS as ProdutoCofins, "
    "r.[Crédito PIS] as CreditoProduto, r.CSOSN as CsosnProduto, r.CTISS as CtissProduto, r.COD_SER_REINF as ReinfProduto, r.MVA as MvaProduto, "
    "r.REDICMS as ReducaoProduto, r.Origem as OrigemProduto, cs.CODIGO as ListaTaf";

// The items of those documents, in key and identifier order.
QString ConsultaDosItens(bool pagar, const QString &escolhidos)
{
    // Rows flagged as components are left out, a null flag counting as not a component, and so are
    // rows without an identifier. The order by NUMINT feeds Cursor, and the order by ID_ITEM
    // decides the sequence number each item receives in T015. Columns named differently in the two
    // tables come out under one alias, such as ICMSITEM for ICMS and ICM.
    return QString::fromUtf8(
               "select i.NUMINT, i.ID_ITEM, i.NUMREF, i.QTDE, i.VALOR, i.DescontoItem, i.CODFIS, i.BASESTRIB, i.ICMSSTINC, i.CST_PIS, i.CST_COFINS, "
               "i.CSOSN, i.CODICMS, i.BASECALC, i.ALIQICMS, i.%2 as ICMSITEM, i.BasePIS, i.[AlíquotaPIS], i.PIS, i.BaseCOFINS, i.[AlíquotaCOFINS], "
               "i.COFINS, i.PISRetido, i.COFINSRetida, i.CSLLRetida, i.IRRF, i.BaseSegSocial, i.ValorSegSocial, i.ISS, i.LF_BASEREDUZIDA, "
               "i.LF_ISENCAO, i.LF_NAOINCI, i.LF_OUTRAS, i.LF_DIFERIM, i.%3 as SUBSTITUICAO, i.CST_IPI, i.IPI, i.%4 as COMPLEMENTOITEM, "
               "%5 as ICMSUFDest, i.[Aplicação], %6 "
               "from %1IT i left join REF r on r.NUMREF = i.NUMREF left join COD_SER cs on cs.COD_SER = r.[ItemListaServiço] "
               "where i.NUMINT in (%7) and coalesce(i.Componente, 'N') = 'N' and i.ID_ITEM is not null order by i.NUMINT, i.ID_ITEM")
        .arg(pagar ? QStringLiteral("DOCPAG") : QStringLiteral("DOCREC"), pagar ? QStringLiteral("ICMS") : QStringLiteral("ICM"),
             pagar ? QStringLiteral("LF_SUBTRIB") : QStringLiteral("LF_SUBSTRB"), pagar ? QStringLiteral("COMPLEMENT") : QStringLiteral("COMPLEMENTO"),
             pagar ? QStringLiteral("null") : QStringLiteral("i.ICMSUFDest"), QString::fromUtf8(kColunasDoProduto), escolhidos);
}

// A reading in key order walked beside the work rows, which come in the same order.
class Cursor {
public:
    // Takes over a dataset that is already open on its first row, as Consulta returns it.
    explicit Cursor(std::unique_ptr<db::Dataset> d) : d_(std::move(d)) {}
    // The rows of `numint`, the ones before it passed over.
    std::vector<LinhaTaf> Ate(qint64 numint)
    {
        // The reading only moves forward, so the keys asked for must rise from call to call. With
        // rows 10, 10, 12, asking for 10 returns two rows, asking for 11 returns none and asking
        // for 12 returns the last. Asking for 10 a second time would return nothing.
        std::vector<LinhaTaf> l;
        for (; !d_->eof(); d_->next()) {
            const qint64 n = d_->field(0).asLargeInt();
            // The row of a later document stays under the cursor, unread, for the call that will
            // ask for it.
            if (n > numint)
                break;
            if (n == numint)
                l.push_back(LinhaDe(*d_));
        }
        return l;
    }

private:
    // The position in this dataset is the whole state of the cursor and is carried from one
    // document to the next.
    std::unique_ptr<db::Dataset> d_;
};

}

// Walks the fiscal-book rows and then the service notes, both in table and key order. For each
// document it fetches header and items from the matching cursors, writes the T013 and hands over
// to EscreverItens. The work tables and the progress object must be in place before the call.
void GeracaoTaf::EscreverDocumentos()
{
    // The Simples option of each branch, read once for the whole run. Keys are trimmed here and
    // again at the lookup, so padded codes still match; an unknown branch gives an empty option.
    QHash<QString, QString> optantes;
    for (auto f = Consulta(QStringLiteral("select FILIAL, OptanteSimplesNacional from FILIAL")); !f->eof(); f->next())
        optantes.insert(f->field(0).asString().trimmed(), f->field(1).isNull() ? QString() : f->field(1).asString().trimmed().toUpper());
    // the fiscal-book documents (their first row), then the service notes, each table in key order
    struct Leitura {
        // Both readings are opened over the same selection of documents and are advanced with the
        // same key.
        std::unique_ptr<Cursor> documentos, itens;
    };
    // Keyed by origin and table, as in EDOCPAG or NDOCREC. The two origins need readings of their
    // own because the service notes start again from low keys, and a cursor cannot go back. A
    // std::map keeps references to its elements valid while others are inserted, so the reference
    // returned below stays good.
    std::map<QString, Leitura> leituras;
    const auto leitura = [&](bool servico, const QString &tabela) -> Leitura & {
        const QString chave = (servico ? QStringLiteral("N") : QStringLiteral("E")) + tabela;
        Leitura &l = leituras[chave];
        // The two queries run at the first document of a table, so a table with no documents costs
        // nothing.
        if (!l.documentos) {
            // The selection has to cover the documents that the loops below walk, hence the same
            // exclusion of ModFiscal 00. A document missing here would be found by no cursor and
            // would lose its T013.
            const QString escolhidos = servico ? QStringLiteral("select n.NUMINT from %TEMPNFS% n where n.Tabela = '%1'").arg(tabela)
                                               : QStringLiteral("select e.NUMINT from %TEMPEFD% e where e.Tabela = '%1' and e.ModFiscal <> '00'").arg(tabela);
            const bool pagar = tabela == u"DOCPAG";
            l.documentos = std::make_unique<Cursor>(Consulta(ConsultaDosDocumentos(pagar, escolhidos)));
            l.itens = std::make_unique<Cursor>(Consulta(ConsultaDosItens(pagar, escolhidos)));
        }
        return l;
    };
    const auto escrever = [&](const LinhaTaf &w, bool servico) {
        // Rows of any other table are passed over, so from here on the table is one of two known
        // names and pagar tells them apart.
        const QString tabela = T(w, "Tabela").trimmed().toUpper();
        if (tabela != u"DOCPAG" && tabela != u"DOCREC")
            return;
        const bool pagar = tabela == u"DOCPAG";
        Leitura &l = leitura(servico, tabela);
        const qint64 numint = w.Valor(QStringLiteral("NUMINT")).toLongLong();
        std::vector<LinhaTaf> achados = l.documentos->Ate(numint);
        std::vector<LinhaTaf> itens = l.itens->Ate(numint);
        // A work row whose document is not in its table writes neither header nor items.
        if (achados.empty())
            return;
        // Should the joins repeat the document, its first row stands for it.
        LinhaTaf doc = std::move(achados.front());
        // The two work tables spell the branch column differently. The option travels inside doc
        // because EscreverItens decides the CSOSN by it.
        doc.Definir(QStringLiteral("OptanteFilial"), optantes.value(T(w, servico ? "filial" : "Filial").trimmed()));
        const QString tipo = T(w, "Tipo");
        const QString modelo = servico ? QStringLiteral("98") : T(w, "ModFiscal").trimmed();
        const bool transferencia = !servico && EDoTipo(tipo, TipoTaf::Transferencia);
        const bool deTerceiro = !servico && T(w, "EmitenteNFEntrada") == u"T";
        const bool cancelado = T(doc, "SITPGTO").trimmed().compare(u"C", Qt::CaseInsensitive) == 0;

        LinhaTaf t;
        QString codSit;
        if (servico) {
            // For service notes direction and issuer follow from the table alone: a payable is an
            // entry (0) issued by the other party (1), a receivable is an exit (1) issued by
            // ourselves (0).
            t.Definir(QStringLiteral("IND_OPER"), pagar ? QStringLiteral("0") : QStringLiteral("1"));
            t.Definir(QStringLiteral("Tipo_Doc"), QStringLiteral("06"));
            t.Definir(QStringLiteral("IND_EMIT"), pagar ? QStringLiteral("1") : QStringLiteral("0"));
            t.Definir(QStringLiteral("COD_PART"), T(w, "NUMCAD").trimmed());
            codSit = cancelado ? QStringLiteral("02") : QStringLiteral("00");
            t.Definir(QStringLiteral("VL_DOC"), V(doc, "VALORLCTO"));
        } else {
            // Only the exact text Saída gives 1; anything else, null included, counts as an entry.
            t.Definir(QStringLiteral("IND_OPER"), T(w, "Movimento") == QString::fromUtf8("Saída") ? QStringLiteral("1") : QStringLiteral("0"));
            t.Definir(QStringLiteral("Tipo_Doc"), TipoDocTaf(tipo));
            t.Definir(QStringLiteral("IND_EMIT"), deTerceiro ? QStringLiteral("1") : QStringLiteral("0"));
            // For a transfer the other party is a branch. Its code matches the T003 that
            // EscreverParticipantes writes for branches, where Numcad holds the branch code. The
            // work table fills FilialDestino for DOCREC rows only.
            t.Definir(QStringLiteral("COD_PART"), transferencia ? T(w, "FilialDestino") : T(w, "Numcad").trimmed());
            codSit = CodSitTaf({cancelado, tipo, modelo, T(doc, "NFStatus"), T(w, "SERDOC"), tabela, T(w, "CODFIS")});
            // VALORLCTO replaces the items' total only when that total is null; a stored zero is
            // kept as zero.
            const double total = doc.Valor(QStringLiteral("TOTITENS")).isNull() ? N(doc, "VALORLCTO") : N(doc, "TOTITENS");
            double soma = 0;
            // The document's value is the sum of its book columns, not the items' total. A base of
            // 800, 150 exempt and 50 of substitution give 1000.
            for (const char *c : {"BASECALC", "LF_ISENCAO", "LF_NAOINCI", "LF_BASEREDUZIDA", "LF_OUTRAS", "LF_DIFERIM", "LF_SUSPENS"})
                soma += N(doc, c);
            soma += N(doc, "SUBSTITUICAO");
            // A total of zero forces the value to zero, whatever the book columns add up to.
            t.Definir(QStringLiteral("VL_DOC"), total == 0 ? 0.0 : soma);
            // Four cases for the access key: the payable side of a transfer carries none, its
            // receivable side carries our own note's key, a third party's note has the key typed
            // on the document, and any other takes the key from LoteEnvioNFE.
            if (transferencia)
                t.Definir(QStringLiteral("CHV_NFE"), pagar ? QVariant() : V(doc, "NFChave"));
            else
                t.Definir(QStringLiteral("CHV_NFE"), deTerceiro ? V(doc, "ChaveNFE") : V(doc, "NFChave"));
        }
        // Clears the participant set in either branch above, so it must come after both of them
        // and after codSit is settled.
        if (SemParticipante(codSit))
            t.Definir(QStringLiteral("COD_PART"), QVariant());
        t.Definir(QStringLiteral("COD_SIT"), codSit);
        t.Definir(QStringLiteral("COD_MOD"), modelo);
        t.Definir(QStringLiteral("SER"), SerieTaf(servico ? T(w, "Serdoc") : T(w, "SERDOC"), modelo));
        t.Definir(QStringLiteral("NUM_DOC"), V(w, "NUMDOC"));
        // Kept as a QVariant because DT_DOC needs only its day, while the freight rule further
        // down takes date and time.
        const QVariant emissao = servico ? V(w, "Dataemi") : V(w, "DataEmi");
        t.Definir(QStringLiteral("DT_DOC"), Dia(emissao));
        t.Definir(QStringLiteral("DT_E_S"), Dia(V(w, "DATMOV")));
        // The document counts as billed when it names an invoice or has at least one row in its
        // instalment table, which the query reports as Parcelas 1.
        t.Definir(QStringLiteral("IND_PGTO"), IndPgtoTaf(!T(doc, "FATURA").trimmed().isEmpty() || N(doc, "Parcelas") > 0, T(doc, "SITPGTO"),
                                                         V(w, "DATMOV").toDate()));
        t.Definir(QStringLiteral("Desconto"), V(doc, "DESCINC"));
        t.Definir(QStringLiteral("Abatimento"), V(doc, "DescontoNaoIncluso"));
        const double total = doc.Valor(QStringLiteral("TOTITENS")).isNull() ? N(doc, "VALORLCTO") : N(doc, "TOTITENS");
        // The IPI beyond the part held in IPIDESPINC is taken off the total: 1000 with IPI 50 and
        // IPIDESPINC 10 gives 1000 - 40 = 960. A zero total stays zero instead of going negative.
        t.Definir(QStringLiteral("TOTITENS"), total == 0 ? 0.0 : total - (N(doc, "IPI") - N(doc, "IPIDESPINC")));
        t.Definir(QStringLiteral("IND_FRT"), FreteTaf(V(doc, "RESPFRETE"), emissao.toDateTime()));
        for (const char *c : {"SEGURO", "FRETE", "ESPECIE", "MARCA", "NUMERO", "PESOBRT", "PESOLIQ", "Codobs", "PEDCLI"})
            t.Definir(QString::fromLatin1(c), V(doc, c));
        t.Definir(QStringLiteral("Qtdetrp"), V(doc, "QTDETRP"));
        t.Definir(QStringLiteral("OUTRAS"), V(doc, "DESPESAS"));
        // On a payable the city of the service is null and on a receivable the import columns are,
        // since the query fills in null for what the table lacks.
        for (const char *c : {"BaseImpostoImportação", "ImpostoImportação", "IOFImportação", "DespesasAduaneiras", "EstadoOrigem",
                              "CidadeLocalDaPrestação"})
            t.Definir(QString::fromUtf8(c), V(doc, c));
        t.Definir(QStringLiteral("DataCancelamento"), Dia(V(doc, "NFCancelamento")));
        t.Definir(QStringLiteral("DataProtocolo"), Dia(V(doc, "NFDataProtocolo")));
        t.Definir(QStringLiteral("Protocolo"), V(doc, "NFProtocolo"));
        t.Definir(QStringLiteral("MODAL"), ModalTaf(modelo));
        t.Definir(QStringLiteral("CidadeOrigem"), V(doc, "IBGEOrigem"));
        t.Definir(QStringLiteral("CidadeDestino"), V(doc, "IBGEDestino"));
        // The header goes out before EscreverItens runs, so the T015 and T015AE lines follow the
        // T013 they belong to.
        escritor_.Registro(QStringLiteral("T013"), t);

        // The entries with an underscore carry the decisions taken here over to EscreverItens,
        // which does not see the work row. They go into doc after t has been written and so are
        // never part of the T013.
        doc.Definir(QStringLiteral("_servico"), servico);
        doc.Definir(QStringLiteral("_tabela"), tabela);
        doc.Definir(QStringLiteral("_tipo"), tipo);
        doc.Definir(QStringLiteral("_modelo"), modelo);
        doc.Definir(QStringLiteral("_terceiro"), deTerceiro);
        doc.Definir(QStringLiteral("_transferenciaDeEntrada"), transferencia && T(w, "Movimento") == u"Entrada");
        doc.Definir(QStringLiteral("_cfopDaLinha"), T(w, "CODFIS"));
        doc.Definir(QStringLiteral("_bloco"), T(w, "Bloco"));
        EscreverItens(doc, itens);
    };
    int documentos = 0;
    // A fiscal-book document has as many rows as it has fiscal codes, so distinct pairs of table
    // and key are counted; the service table is counted row by row.
    for (auto c = Consulta(QStringLiteral("select (select count(*) from (select distinct e.Tabela, e.NUMINT from %TEMPEFD% e "
                                          "where e.ModFiscal <> '00') x) + (select count(*) from %TEMPNFS%)"));
         !c->eof(); c->next())
        documentos = c->field(0).asInteger();
    progresso_->Preparar(20, documentos, 100);
    progresso_->Fase(QStringLiteral("Analisando notas do registro T013..."));
    QString anterior;
    // The order by table and key is what the cursors rely on. CODFIS comes last so that the row
    // standing for the document is the one with its lowest code.
    for (auto d = Consulta(QStringLiteral("select e.* from %TEMPEFD% e where e.ModFiscal <> '00' order by e.Tabela, e.NUMINT, e.CODFIS")); !d->eof();
         d->next()) {
        LinhaTaf w = LinhaDe(*d);
        // Documents of this kind are not taken from the fiscal book; service notes are written by
        // the second loop.
        if (EDoTipo(T(w, "Tipo"), TipoTaf::NotaDeServico))
            continue;
        const QString chave = T(w, "Tabela") + u'|' + T(w, "NUMINT");
        // A receivable 120 with rows for 5102 and 5405 gives one T013, taken from the 5102 row.
        // Besides avoiding a duplicate, this respects the cursors, which have already moved past
        // the document.
        if (chave == anterior)
            continue;
        anterior = chave;
        progresso_->AvancarItem();
        escrever(w, false);
    }
    for (auto d = Consulta(QStringLiteral("select n.* from %TEMPNFS% n order by n.Tabela, n.NUMINT")); !d->eof(); d->next()) {
        progresso_->AvancarItem();
        escrever(LinhaDe(*d), true);
    }
}

// Writes a T015 for each line and, right after it, the tax lines of that item. The lines are the
// document's items or, when it has none, the consumption product in their place. The underscored
// entries of doc must have been set by the caller.
void GeracaoTaf::EscreverItens(const LinhaTaf &doc, const std::vector<LinhaTaf> &itensDoDocumento)
{
    const bool servico = doc.Valor(QStringLiteral("_servico")).toBool();
    const QString tabela = T(doc, "_tabela");
    const bool pagar = tabela == u"DOCPAG";
    const QString tipo = T(doc, "_tipo");
    const QString modelo = T(doc, "_modelo");
    const QString bloco = T(doc, "_bloco");
    // These two texts are assigned by CriarTabelasDeTrabalho and have to match it letter for
    // letter.
    const bool semItens = !servico && (bloco == u"Entrada Sem Itens" || bloco == QString::fromUtf8("Saída Sem Itens"));
    const bool transferenciaDeEntrada = doc.Valor(QStringLiteral("_transferenciaDeEntrada")).toBool();
    const QString optante = T(doc, "OptanteFilial").trimmed().toUpper();
    // the payable's nature as stored; a blank one is written empty
    const QString natureza = pagar && !T(doc, "NAT_BC_CRED").trimmed().isEmpty() ? T(doc, "NAT_BC_CRED") : QString();
    const QString numDoc = T(doc, "NUMDOC");

    std::vector<LinhaTaf> itens;
    if (semItens) {
        // a document without items: the consumption product stands for them, with the document's total
        const bool vale = modelo == u"01" || modelo == u"1B" || modelo == u"04" || (modelo == u"55" && doc.Valor(QStringLiteral("_terceiro")).toBool());
        // Only these models take the substitute line, and 55 only when a third party issued the
        // note. A model 55 of our own without items ends with its T013.
        if (!vale || EDoTipo(tipo, TipoTaf::NotaDeServico))
            return;
        // Looked up at the first document that needs it and kept for the rest of the run. An empty
        // row is kept as well when no product is configured, so the query is not repeated.
        if (!consumo_) {
            consumo_ = std::make_unique<LinhaTaf>();
            auto p = Consulta(QStringLiteral("select r.NUMREF as NUMREF, %1 from PARFN pa join REF r on r.NUMREF = pa.ProdutoConsumo "
                                             "left join COD_SER cs on cs.COD_SER = r.[ItemListaServiço]")
                                  .arg(QString::fromUtf8(kColunasDoProduto)));
            if (!p->isEmpty())
                *consumo_ = LinhaDe(*p);
        }
        // Without a consumption product there is nothing to write as an item.
        if (!consumo_->Contem(QStringLiteral("NUMREF")))
            return;
        itens.push_back(*consumo_);
    }
    const std::vector<LinhaTaf> &linhas = semItens ? itens : itensDoDocumento;

    // Numbering starts again for each document and follows the order of the list, not the stored
    // identifiers: items 40 and 57 become 1 and 2.
    int contador = 0;
    for (const LinhaTaf &it : linhas) {
        const double qtde = semItens ? 1.0 : N(it, "QTDE");
        const double unitario = N(it, "VALOR");
        const OrigemDoItemTaf origem = servico ? OrigemDoItemTaf::Servico : semItens ? OrigemDoItemTaf::SemItens : OrigemDoItemTaf::Livro;
        CstTaf cst;
        cst.origem = origem;
        cst.pagar = pagar;
        cst.transferenciaDeEntrada = transferenciaDeEntrada;
        cst.tipoDoDocumento = tipo;
        cst.creditoDoFornecedor = T(doc, "CreditoFornecedor");
        cst.retemDoCliente = T(doc, "RetemCliente");
        cst.cstDoCliente = T(doc, "CstCliente");
        cst.creditoDoProduto = T(it, "CreditoProduto");
        // The copy is taken when only the common fields are filled, so the PIS fields set below
        // cannot leak into the COFINS choice. A field shared by both taxes belongs above this
        // line.
        CstTaf cofins = cst;
        cst.item = T(it, "CST_PIS");
        cst.documento = T(doc, "CST_PIS");
        cst.transferencia = T(doc, "CST_PIS_TRF");
        cst.produtoEntrada = T(it, "ProdutoPisEntrada");
        cst.produtoSaida = T(it, "ProdutoPis");
        cofins.item = T(it, "CST_COFINS");
        cofins.documento = T(doc, "CST_COFINS");
        cofins.transferencia = T(doc, "CST_COFINS_TRF");
        cofins.produtoEntrada = T(it, "ProdutoCofinsEntrada");
        cofins.produtoSaida = T(it, "ProdutoCofins");
        const QString numref = T(it, "NUMREF");
        // Checks the codes after the fallback rules have chosen them. A blank one is only recorded
        // as an occurrence; the item is still written.
        VerificarCSTPisCofins(numref, numDoc, CstPisCofinsTaf(cst), CstPisCofinsTaf(cofins));

        LinhaTaf l;
        l.Definir(QStringLiteral("ITEM"), ++contador);
        l.Definir(QStringLiteral("NUMREF"), numref);
        l.Definir(QStringLiteral("UNIDADE"), V(it, "UnidadeProduto"));
        l.Definir(QStringLiteral("NAT_BC_CRED"), natureza);
        l.Definir(QString::fromUtf8("ItemListaServiço"), V(it, "ListaTaf"));
        l.Definir(QStringLiteral("CTISS"), V(it, "CtissProduto"));
        l.Definir(QStringLiteral("COD_SER_REINF"), V(it, "ReinfProduto"));
        l.Definir(QStringLiteral("IND_NAT_REC"), !pagar && T(doc, "PISCOFINSCumulativo").trimmed() == u"S" ? QStringLiteral("1") : QStringLiteral("0"));
        const QString enquadramento = T(it, "EnquadramentoProduto");
        if (!servico) {
            l.Definir(QString::fromUtf8("IndicadorApuraçãoIPI"), V(it, "IndicadorProduto"));
            // Code 999 is written as empty, and a service line leaves both IPI columns undefined.
            l.Definir(QStringLiteral("EnquadramentoIPI"), enquadramento.trimmed() == u"999" ? QString() : enquadramento);
        }
        if (semItens) {
            l.Definir(QStringLiteral("QTDE"), 1);
            l.Definir(QStringLiteral("VALOR"), Centavos(N(doc, "VALORLCTO")));
            l.Definir(QStringLiteral("VL_DESC"), Centavos(N(doc, "DESCINC")));
            l.Definir(QStringLiteral("CODFIS"), V(doc, "CODFIS"));
            const QString cstIcms = T(doc, "CST_ICMS").trimmed();
            const QString cfop = T(doc, "CODFIS").trimmed();
            // Substitution values count only under these four CSTs, and on a payable only with
            // CFOP 1603 or 2603 as well. A payable with CST 60 and CFOP 1102 gets zeros; with 1603
            // it gets the document's own amounts.
            const bool st = QStringList{QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("70")}.contains(cstIcms)
                            && (!pagar || cfop == u"1603" || cfop == u"2603");
            l.Definir(QStringLiteral("BASESTRIB"), st ? N(doc, "BASESTRIB") : 0.0);
            l.Definir(QStringLiteral("ICMSSTINC"), st ? N(doc, "ICMSSTRIB") : 0.0);
            l.Definir(QStringLiteral("VALORUNI"), V(doc, "VALORLCTO"));
            l.Definir(QStringLiteral("Origem"), V(it, "OrigemProduto"));
            const bool movimento = EDoTipo(tipo, TipoTaf::SimplesFaturamento) || EDoTipo(tipo, TipoTaf::NotaComplementar) || EDoTipo(tipo, TipoTaf::NotaDeServico);
            l.Definir(QStringLiteral("IND_MOV"), movimento ? QStringLiteral("1") : QStringLiteral("0"));
            l.Definir(QStringLiteral("CSOSN"), V(it, "CsosnProduto"));
        } else {
            l.Definir(QStringLiteral("COMPLEMENTO"), V(it, "COMPLEMENTOITEM"));
            l.Definir(QStringLiteral("QTDE"), V(it, "QTDE"));
            // Value and discount are stored per unit and multiplied here. Three units at 10.00
            // with 0.50 off give VALOR 30.00 and VL_DESC 1.50, so the value stays gross with the
            // discount beside it.
            l.Definir(QStringLiteral("VALOR"), Centavos(qtde * unitario));
            l.Definir(QStringLiteral("VL_DESC"), Centavos(qtde * N(it, "DescontoItem")));
            if (servico) {
                // Service notes enter their work table only when they have no CODFIS, so the code
                // is fixed by direction.
                l.Definir(QStringLiteral("CODFIS"), pagar ? QStringLiteral("1933") : QStringLiteral("5933"));
                l.Definir(QStringLiteral("VALORUNI"), V(it, "VALOR"));
                l.Definir(QStringLiteral("Origem"), QStringLiteral("0"));
                l.Definir(QStringLiteral("IND_MOV"), QStringLiteral("1"));
            } else {
                const QString cfopDoItem = T(it, "CODFIS").trimmed();
                // An inbound transfer takes the code of its fiscal-book row for all its items.
                // Otherwise the item's own code wins, and the document's is used when the item has
                // none.
                l.Definir(QStringLiteral("CODFIS"), transferenciaDeEntrada ? T(doc, "_cfopDaLinha") : !cfopDoItem.isEmpty() ? cfopDoItem : T(doc, "CODFIS"));
                // On a receivable these are unit amounts and are multiplied by the quantity; on a
                // payable they go out as zero.
                l.Definir(QStringLiteral("BASESTRIB"), pagar ? 0.0 : Centavos(qtde * N(it, "BASESTRIB")));
                l.Definir(QStringLiteral("ICMSSTINC"), pagar ? 0.0 : Centavos(qtde * N(it, "ICMSSTINC")));
                // The unit value is net of the discount here: 10.00 less 0.50 gives 9.50. The
                // service branch above keeps it gross.
                l.Definir(QStringLiteral("VALORUNI"), unitario - N(it, "DescontoItem"));
                l.Definir(QStringLiteral("Origem"), V(it, "OrigemProduto"));
                // RPA is on this list but not on the one for documents without items, so the two
                // conditions are not interchangeable.
                const bool movimento = EDoTipo(tipo, TipoTaf::SimplesFaturamento) || EDoTipo(tipo, TipoTaf::NotaComplementar)
                                       || EDoTipo(tipo, TipoTaf::NotaDeServico) || EDoTipo(tipo, TipoTaf::RPA);
                l.Definir(QStringLiteral("IND_MOV"), movimento ? QStringLiteral("1") : QStringLiteral("0"));
                const QString csosnDoItem = T(it, "CSOSN").trimmed();
                const QVariant csosn = csosnDoItem.isEmpty() ? V(it, "CsosnProduto") : QVariant(csosnDoItem);
                // A payable shows a CSOSN only for a branch with option S, a receivable for S or
                // E. Outside both, an inbound transfer applied as C or A gets the fixed 900, and
                // in the remaining cases the column is left undefined.
                if (pagar)
                    l.Definir(QStringLiteral("CSOSN"), optante == u"S" ? csosn : QVariant());
                else if (optante == u"S" || optante == u"E")
                    l.Definir(QStringLiteral("CSOSN"), csosn);
                else if (transferenciaDeEntrada && (T(it, "Aplicação").trimmed() == u"C" || T(it, "Aplicação").trimmed() == u"A"))
                    l.Definir(QStringLiteral("CSOSN"), QStringLiteral("900"));
            }
        }
        escritor_.Registro(QStringLiteral("T015"), l);

        // the pseudo-item of a document without items has no item of its own to carry taxes
        if (semItens)
            continue;
        // Collects the item for LinhasDeImpostoTaf, which decides the tax lines. Amounts read with
        // N arrive as zero when null, while those read with V stay null, so the calculation can
        // tell a value never entered from a zero. They are passed as stored, with the quantity
        // beside them.
        ItemTaf imposto;
        imposto.servico = servico;
        imposto.pagar = pagar;
        // Both S and E count here, for payables too, which is wider than the rule for writing the
        // CSOSN.
        imposto.simplesNacional = optante == u"S" || optante == u"E";
        imposto.qtde = qtde;
        imposto.valor = unitario;
        imposto.csosn = T(it, "CSOSN");
        imposto.codicms = T(it, "CODICMS");
        imposto.cstPis = T(it, "CST_PIS");
        imposto.cstCofins = T(it, "CST_COFINS");
        imposto.cstIpi = T(it, "CST_IPI");
        imposto.baseCalc = V(it, "BASECALC");
        imposto.aliqIcms = V(it, "ALIQICMS");
        imposto.icms = V(it, "ICMSITEM");
        imposto.basePis = V(it, "BasePIS");
        imposto.aliqPis = V(it, "AlíquotaPIS");
        imposto.pis = V(it, "PIS");
        imposto.baseCofins = V(it, "BaseCOFINS");
        imposto.aliqCofins = V(it, "AlíquotaCOFINS");
        imposto.cofins = V(it, "COFINS");
        imposto.pisRetido = N(it, "PISRetido");
        imposto.cofinsRetida = N(it, "COFINSRetida");
        imposto.csllRetida = N(it, "CSLLRetida");
        imposto.irrf = N(it, "IRRF");
        imposto.baseSegSocial = N(it, "BaseSegSocial");
        imposto.valorSegSocial = N(it, "ValorSegSocial");
        imposto.iss = N(it, "ISS");
        imposto.retemIss = T(doc, "RetemISS");
        imposto.baseST = N(it, "BASESTRIB");
        imposto.icmsST = N(it, "ICMSSTINC");
        imposto.ipi = N(it, "IPI");
        imposto.isencao = N(it, "LF_ISENCAO");
        imposto.naoIncidencia = N(it, "LF_NAOINCI");
        imposto.outras = N(it, "LF_OUTRAS");
        imposto.diferimento = N(it, "LF_DIFERIM");
        imposto.substituicao = N(it, "SUBSTITUICAO");
        imposto.baseReduzida = N(it, "LF_BASEREDUZIDA");
        imposto.icmsUfDestino = pagar ? QVariant() : V(it, "ICMSUFDest");
        imposto.mva = V(it, "MvaProduto");
        imposto.reducao = V(it, "ReducaoProduto");
        // The lines are written in the order returned, under the T015 just written. An empty list
        // leaves that item without tax lines.
        for (const LinhaDeImpostoTaf &li : LinhasDeImpostoTaf(imposto)) {
            LinhaTaf ae;
            ae.Definir(QStringLiteral("COD_TRIB"), li.codigo);
            ae.Definir(QStringLiteral("CST"), li.cst);
            ae.Definir(QStringLiteral("MODBC"), li.modbc);
            ae.Definir(QStringLiteral("MVA"), li.mva);
            ae.Definir(QStringLiteral("PERC_RED_BC"), li.reducao);
            ae.Definir(QStringLiteral("BASE"), li.base);
            ae.Definir(QStringLiteral("BASE_NT"), li.baseNt);
            ae.Definir(QStringLiteral("ALIQUOTA"), li.aliquota);
            ae.Definir(QStringLiteral("VALOR"), li.valor);
            ae.Definir(QStringLiteral("VLR_ISENTO"), li.isento);
            ae.Definir(QStringLiteral("VLR_OUTROS"), li.outros);
            ae.Definir(QStringLiteral("VL_ICMS_UF"), li.icmsUf);
            ae.Definir(QStringLiteral("VL_SCRED"), li.scred);
            escritor_.Registro(QStringLiteral("T015AE"), ae);
        }
    }
}

}
