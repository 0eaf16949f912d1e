/*
 * Writes the transport and communication documents of the period from the work table #EFD, which
 * must be filled before either entry point runs. In each part one query gives a single row per
 * document, ordered by table and number, and child cursors sorted the same way are walked beside
 * it, so a child query runs once per run and not once per document. Participants, items,
 * observations and information codes named in the records are handed to the collector on the way.
 * A parent record is written before its children.
 */
#include "fiscal/efd/BlocoD.h"

#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/LeituraDosServicos.h"
#include "fiscal/efd/TabelasEFD.h"

#include "Repositorio/core/Numeros.h"

#include <algorithm>

namespace fiscal::efd {

namespace servicos {

// Builds the inside of an SQL in (...) list: models 57 and 67 come out as '57', '67'. The text is
// pasted into the queries, so a model must not contain a quote, and a group without models would
// leave in (), which SQL does not accept.
QString ListaDoGrupo(TGrupoDeModelo grupo)
{
    QStringList l;
    for (const QString &m : ModelosDoGrupo(grupo))
        l << u'\'' + m + u'\'';
    return l.join(u", ");
}

// The transport documents of the period of one table, or of both (a disabled CT-e number is none).
QString Transportes(const QString &tabela = {})
{
    // A null Tipo leaves the document out, as the disabled type does. EscreverTransportes repeats
    // this condition in its driving query, so the two have to change together; otherwise the
    // documents listed and the headers read would no longer be the same. Without a table, %1
    // becomes empty.
    return QStringLiteral("(select Numint from #EFD where %1ModFiscal in (%2) and Tipo is not null and Tipo <> 'CTE inutilizado')")
        .arg(tabela.isEmpty() ? QString() : QStringLiteral("Tabela = '%1' and ").arg(tabela), ListaDoGrupo(TGrupoDeModelo::Transporte));
}

QString Comunicacoes()
{
    return QStringLiteral("(select Numint from #EFD where ModFiscal in (%1))").arg(ListaDoGrupo(TGrupoDeModelo::Comunicacao));
}

// D195 per observation and complement of the document, each once, and under it D197 per
// adjustment of that observation, in the order typed; an observation without adjustments has
// no D197.
void EscreverObservacoes(TGeracaoEFD &g, TCursorDosDocumentos &r, const QString &tabela, qint64 numint)
{
    // One row of the observation table. The adjustment sits in the same row as its observation, so
    // d197 already holds the seven D197 fields in record order, with the adjustment code first.
    struct TLinha {
        QString obs, complemento;
        QStringList d197;
        QString item;
    };
    std::vector<TLinha> linhas;
    for (r.Ir(tabela, numint); r.Em(tabela, numint); r.Proximo())
        linhas.push_back({T(*r, "Observação"), T(*r, "ComplementoObservação"),
                          {T(*r, "CodAjuste"), T(*r, "ComplementoAjuste"), T(*r, "ItemNumref"), NV(*r, "BaseICMS"), NV(*r, "AlíquotaICMS", 4),
                           NV(*r, "ValorICMS"), NV(*r, "ValorOutros")},
                          T(*r, "ItemNumref")});
    // Pairs already written. A vector with a linear search keeps the D195 records in row order:
    // rows (A, x), (A, x), (B, y) give two records, A and then B.
    std::vector<std::pair<QString, QString>> feitos;
    for (const TLinha &l : linhas) {
        const auto par = std::make_pair(l.obs, l.complemento);
        if (std::find(feitos.begin(), feitos.end(), par) != feitos.end())
            continue;
        feitos.push_back(par);
        g.Linhas().Registro(QStringLiteral("D195"), {l.obs, l.complemento});
        g.Coletor().Observacoes.insert(l.obs);
        for (const TLinha &a : linhas) {
            if (a.obs != l.obs || a.d197.first().isEmpty())
                continue;
            if (!a.item.isEmpty())
                g.Coletor().Item(a.item);
            g.Linhas().Registro(QStringLiteral("D197"), a.d197);
        }
    }
}

// What a transport document's children read, each once per run and per table.
struct TLeiturasDosTransportes {
    // Each cursor keeps its own position through the whole run, so they are created before the
    // document loop and passed on by reference. d130 holds issued documents alone; analiticos
    // holds both tables.
    TCursorDosDocumentos pagar, receber, d130, analiticos, observacoesPag, observacoesRec;
};

TLeiturasDosTransportes LerTransportes(TGeracaoEFD &g)
{
    // The sending lot is looked up by ID_DADOSNFE20 and, where that is null, by ID_DADOSNFE. The
    // ST is summed by DespesaPag before it is joined, so two ICMSSTCT payables of 30 and 20 on one
    // document reach it as a single VALORST of 50 and do not multiply its row.
    TLeiturasDosTransportes l;
    // the ST withheld on the service bought is a payable of its own pointing at the document
    l.pagar = TCursorDosDocumentos(g.Consulta(
        QString::fromUtf8("select 'DOCPAG' as Tabela, d.*, lo.StatusInterno as STATUSLOTE, lo.Chave as CHAVELOTE, st.VALORST, "
                          "mo.[CódigoIBGE] as MUNORIGEM, md.[CódigoIBGE] as MUNDESTINO from DOCPAG d "
                          "left join LoteEnvioNFE lo on lo.ID_DadosNFE = coalesce(d.ID_DADOSNFE20, d.ID_DADOSNFE) "
                          "left join (select DespesaPag, sum(VALOR) as VALORST from DOCPAG where Tipo = 'ICMSSTCT' group by DespesaPag) st "
                          "on st.DespesaPag = d.NUMINT left join [Municípios] mo on mo.UF = d.EstadoOrigem and mo.Cidade = d.CidadeOrigem "
                          "left join [Municípios] md on md.UF = d.EstadoDestino and md.Cidade = d.CidadeDestino where d.NUMINT in %1 order by d.NUMINT")
            .arg(Transportes(QStringLiteral("DOCPAG")))));
    l.receber = TCursorDosDocumentos(g.Consulta(
        QString::fromUtf8("select 'DOCREC' as Tabela, d.*, lo.StatusInterno as STATUSLOTE, lo.Chave as CHAVELOTE from DOCREC d "
                          "left join LoteEnvioNFE lo on lo.ID_DadosNFE = coalesce(d.ID_DADOSNFE20, d.ID_DADOSNFE) where d.NUMINT in %1 order by d.NUMINT")
            .arg(Transportes(QStringLiteral("DOCREC")))));
    // the road freight of a consignment note issued: the sender's and the recipient's cities
    l.d130 = TCursorDosDocumentos(g.Consulta(
        QString::fromUtf8("select 'DOCREC' as Tabela, d.NUMINT, d.CONSIGNAT, d.PLACA, d.UFPLACA, d.VALUNITRP, d.PESOLIQ, d.PEDAGIO, d.DESPESAS, "
                          "d.SEGURO, d.VALORLCTO, mo.[CódigoIBGE] as MUNORIGEM, md.[CódigoIBGE] as MUNDESTINO from DOCREC d "
                          "left join CADASTRO r on r.NUMCAD = d.REMETENTE left join [Municípios] mo on mo.Cidade = r.CIDADE and mo.UF = r.ESTADO "
                          "left join CADASTRO c on c.NUMCAD = d.CLIENTE left join [Municípios] md on md.Cidade = c.CIDADE and md.UF = c.ESTADO "
                          "where d.NUMINT in (select Numint from #EFD where Tabela = 'DOCREC' and ModFiscal in ('08', '8B')) order by d.NUMINT")));
    // Both tables come in one read, so Tabela leads the order. Two fiscal rows of 100 and 50 with
    // the same CST, CFOP and rate become one row with OPR 150; null bases, ICMS and reductions
    // count as zero.
    l.analiticos = TCursorDosDocumentos(g.Consulta(
        QStringLiteral("select Tabela, Numint, Origem + CODICMS as CST, CODFIS, AliqICMS, sum(ValorContabilBloco) as OPR, sum(coalesce(BaseCalc, 0)) as BASE, "
                       "sum(coalesce(ICM, 0)) as ICMS, sum(coalesce(LF_BaseReduzida, 0)) as RED from #EFD where ModFiscal in (%1) "
                       "group by Tabela, Numint, Origem + CODICMS, CODFIS, AliqICMS order by Tabela, Numint, Origem + CODICMS, CODFIS, AliqICMS")
            .arg(ListaDoGrupo(TGrupoDeModelo::Transporte))));
    const auto observacoes = [&](const char *tabela, const char *obs) {
        return TCursorDosDocumentos(
            g.Consulta(QString::fromUtf8("select '%1' as Tabela, o.* from %2 o where o.NUMINT in %3 and o.[Observação] is not null "
                                         "order by o.NUMINT, o.[Observação], o.[ComplementoObservação], o.ID")
                           .arg(QString::fromUtf8(tabela), QString::fromUtf8(obs), Transportes(QString::fromUtf8(tabela)))));
    };
    l.observacoesPag = observacoes("DOCPAG", "[ObservaçãoFiscalPAG]");
    l.observacoesRec = observacoes("DOCREC", "[ObservaçãoFiscalREC]");
    return l;
}

// D100 per transport document, bought and issued; a cancelled or denied one keeps its
// identification and key only and has no children.
void EscreverTransportes(TGeracaoEFD &g)
{
    TEscritorSped &w = g.Linhas();
    const QDate inicio = g.Opcoes().DataIni;
    // min() folds the fiscal rows of a document into one; where they differ, the smallest value
    // stands for the document.
    auto linhas = g.Consulta(QStringLiteral("select Tabela, Numint, min(Movimento) as Movimento, min(EmitenteNFEntrada) as Emitente, min(ModFiscal) as ModFiscal, "
                                            "min(Tipo) as Tipo, min(DATMOV) as DATMOV from #EFD where ModFiscal in (%1) and Tipo is not null "
                                            "and Tipo <> 'CTE inutilizado' group by Tabela, Numint order by Tabela, Numint")
                                 .arg(ListaDoGrupo(TGrupoDeModelo::Transporte)));
    TLeiturasDosTransportes leituras = LerTransportes(g);
    // The phase is taken by position from a list that the other writers index too, so reordering
    // that list changes the phase announced here.
    g.Acompanhamento().Preparar(10, linhas->recordCount());
    g.Acompanhamento().Fase(FasesDaGeracao()[4]);
    const bool municipios = CampoExiste(QStringLiteral("D100"), 24, inicio);
    for (; !linhas->eof(); linhas->next()) {
        g.Acompanhamento().Item();
        const QString tabela = T(*linhas, "Tabela");
        const qint64 numint = linhas->fieldByName(QStringLiteral("Numint")).asLargeInt();
        const bool pag = tabela == u"DOCPAG";
        TCursorDosDocumentos &cabecalhos = pag ? leituras.pagar : leituras.receber;
        // When the header cursor does not reach the document, nothing is written for it, not even
        // a D100.
        if (!cabecalhos.Ir(tabela, numint))
            continue;
        const db::Dataset &d = *cabecalhos;
        const QString modelo = T(*linhas, "ModFiscal");
        const QString codSit = SituacaoDoTransporte(T(d, "SITPGTO"), T(*linhas, "Tipo"), modelo, T(d, "STATUSLOTE"));
        const bool cancelado = FormaCurta(codSit);
        const QString codPart = T(d, pag ? "FORNECEDOR" : "CLIENTE");
        // a CT-e issued before the program issued them keeps the key typed in
        const QString guardada = T(d, pag ? "ChaveNFE" : "ChaveNFEEntrada");
        const QString chave = !guardada.isEmpty() ? guardada : T(d, "CHAVELOTE");
        // The check comes before the cancelled branch, so cancelled documents go through it as
        // well. An invalid key is recorded as an occurrence and still goes into the record.
        if (Em(modelo, {"57", "67"}) && !chave.isEmpty() && !ChaveDeAcessoValida(chave))
            g.OcorrenciaDoArquivo(QString::fromUtf8("A chave %1 do conhecimento %2 não é válida.").arg(chave, T(d, "NUMDOC")));
        // Nine fields shared by the short and the full form. A movement other than Saída and an
        // emitter other than T both give 0, so an empty or unexpected value falls on that side.
        QStringList l = {T(*linhas, "Movimento") == QString::fromUtf8("Saída") ? QStringLiteral("1") : QStringLiteral("0"),
                         T(*linhas, "Emitente") == u"T" ? QStringLiteral("1") : QStringLiteral("0"),
                         cancelado ? QString() : codPart,
                         modelo,
                         codSit,
                         T(d, "SERDOC"),
                         QString(),
                         T(d, "NUMDOC"),
                         // a cancelled CT-e is still named by its key
                         chave};
        if (cancelado) {
            // The blanks bring the short record to the length of the full one: 9 + 15 = 24 values
            // with the cities, 9 + 13 = 22 without them. A field added to the full form must be
            // added to these counts too.
            w.Registro(QStringLiteral("D100"), l + QStringList(municipios ? 15 : 13));
            continue;
        }
        if (codPart.isEmpty())
            g.OcorrenciaDoArquivo(QString::fromUtf8("O conhecimento %1 não tem participante.").arg(T(d, "NUMDOC")));
        // Reached only by documents in full form, so the participant of a cancelled one, left
        // blank above, is not collected either.
        g.Coletor().Participante(codPart);
        const double valor = N(d, "VALORLCTO");
        // bought: the ST withheld on the service; issued: the ST the document included
        const double st = pag ? N(d, "VALORST") : N(d, "ICMSSTINC");
        // Only a null total of items falls back to the document value; a zero stays zero.
        const double servico = !Nulo(d, "TOTITENS") ? N(d, "TOTITENS") : valor;
        // A bought document is recorded with the withheld ST on top, an issued one with its value
        // as it stands. For a purchase of 1000 with ST 50 and base 800, the document value is 1050
        // and the untaxed part is 1000 - 800 + 50 = 250.
        l << sped::Data(D(d, "DATAEMI")) << sped::Data(D(*linhas, "DATMOV")) << (Em(modelo, {"57", "67"}) ? QStringLiteral("0") : QString()) << QString()
          << sped::Numero(pag ? valor + st : valor) << sped::Numero(N(d, "DESCINC")) << IndicadorDoFrete(V(d, "RESPFRETE"), D(d, "DATAEMI"))
          << sped::Numero(servico) << sped::Numero(N(d, "BASECALC")) << sped::Numero(N(d, "ICM")) << sped::Numero(valor - N(d, "BASECALC") + st)
          << T(d, "CODOBS") << QString();
        if (!T(d, "CODOBS").isEmpty())
            g.Coletor().Informacoes.insert(T(d, "CODOBS"));
        // The cities stay last because they exist only in layouts that reach field 24. The header
        // query of issued documents joins no cities, so that side sends blanks, which keeps the
        // record length.
        if (municipios)
            l << (pag ? T(d, "MUNORIGEM") : QString()) << (pag ? T(d, "MUNDESTINO") : QString());
        w.Registro(QStringLiteral("D100"), l);
        // D130: the road freight of a consignment note issued, once per document
        if (!pag && leituras.d130.Ir(tabela, numint)) {
            const db::Dataset &f = *leituras.d130;
            g.Coletor().Participante(T(f, "CONSIGNAT"));
            // The freight is rounded once, after the multiplication: 12.345 per unit times 10.5
            // gives 129.6225, written as 129.62. Expenses and insurance share a single field.
            w.Registro(QStringLiteral("D130"),
                       {T(f, "CONSIGNAT"), QString(), QStringLiteral("0"), T(f, "MUNORIGEM"), T(f, "MUNDESTINO"), T(f, "PLACA"),
                        sped::Numero(ArredondarCasas(N(f, "VALUNITRP") * N(f, "PESOLIQ"), 2)), QStringLiteral("0"), QStringLiteral("0"),
                        sped::Numero(N(f, "PEDAGIO")), sped::Numero(N(f, "DESPESAS") + N(f, "SEGURO")), sped::Numero(N(f, "VALORLCTO")), T(f, "UFPLACA")});
        }
        for (leituras.analiticos.Ir(tabela, numint); leituras.analiticos.Em(tabela, numint); leituras.analiticos.Proximo()) {
            const db::Dataset &a = *leituras.analiticos;
            w.Registro(QStringLiteral("D190"),
                       {T(a, "CST"), T(a, "CODFIS"), NV(a, "AliqICMS", 4), NV(a, "OPR"), NV(a, "BASE"), NV(a, "ICMS"), NV(a, "RED"), QString()});
        }
        EscreverObservacoes(g, pag ? leituras.observacoesPag : leituras.observacoesRec, tabela, numint);
    }
}

// D500 per communication document, received and issued; a cancelled one names its model,
// situation, series, number and date only and has no D590. D590 by CST, CFOP and rate.
void EscreverComunicacoes(TGeracaoEFD &g)
{
    TEscritorSped &w = g.Linhas();
    const QString modelos = ListaDoGrupo(TGrupoDeModelo::Comunicacao);
    // The join conditions test Tabela, so a document finds its row in DOCPAG or in DOCREC and the
    // other side is all null. coalesce(p.X, r.X) thus takes the value from the table the document
    // lives in, and stays null when it is null there.
    auto docs = g.Consulta(
        QString::fromUtf8("select w.Tabela, w.Numint, w.Movimento, w.Emitente, w.Numcad, w.ModFiscal, w.Tipo, w.SERDOC, w.NUMDOC, w.DATAEMI, w.DATMOV, "
                          "coalesce(p.SITPGTO, r.SITPGTO) as SITPGTO, coalesce(p.VALORLCTO, r.VALORLCTO) as VALORLCTO, "
                          "coalesce(p.DESCINC, r.DESCINC) as DESCINC, coalesce(p.TOTITENS, r.TOTITENS) as TOTITENS, "
                          "coalesce(p.BASECALC, r.BASECALC) as BASECALC, coalesce(p.ICM, r.ICM) as ICM, coalesce(p.CODOBS, r.CODOBS) as CODOBS, "
                          "coalesce(p.[Base PIS], r.[Base PIS]) as BASEPIS "
                          "from (select Tabela, Numint, min(Movimento) as Movimento, min(EmitenteNFEntrada) as Emitente, min(Numcad) as Numcad, "
                          "min(ModFiscal) as ModFiscal, min(Tipo) as Tipo, min(SERDOC) as SERDOC, min(NUMDOC) as NUMDOC, min(DataEmi) as DATAEMI, "
                          "min(DATMOV) as DATMOV from #EFD where ModFiscal in (%1) group by Tabela, Numint) w "
                          "left join DOCPAG p on w.Tabela = 'DOCPAG' and p.NUMINT = w.Numint "
                          "left join DOCREC r on w.Tabela = 'DOCREC' and r.NUMINT = w.Numint order by w.Tabela, w.Numint")
            .arg(modelos));
    TCursorDosDocumentos analiticos(g.Consulta(
        QStringLiteral("select Tabela, Numint, Origem + CODICMS as CST, CODFIS, AliqICMS, sum(ValorContabilBloco) as OPR, sum(coalesce(BaseCalc, 0)) as BASE, "
                       "sum(coalesce(ICM, 0)) as ICMS, sum(coalesce(BASESTRIB, 0)) as BST, sum(coalesce(ICMSSTRIB, 0)) as IST, "
                       "sum(coalesce(LF_BaseReduzida, 0)) as RED from #EFD where ModFiscal in (%1) "
                       "group by Tabela, Numint, Origem + CODICMS, CODFIS, AliqICMS order by Tabela, Numint, Origem + CODICMS, CODFIS, AliqICMS")
            .arg(modelos)));
    const TAliquotasPISCOFINS aliquotas = AliquotasPISCOFINS(PISCOFINSNaoCumulativo(g.Filial(QString::fromUtf8("CálculoPISCOFINS"))));
    g.Acompanhamento().Preparar(10, docs->recordCount());
    g.Acompanhamento().Fase(FasesDaGeracao()[5]);
    for (; !docs->eof(); docs->next()) {
        g.Acompanhamento().Item();
        const db::Dataset &c = *docs;
        const QString tabela = T(c, "Tabela");
        const qint64 numint = c.fieldByName(QStringLiteral("Numint")).asLargeInt();
        const QString codSit = SituacaoDoServico(T(c, "SITPGTO"), T(c, "Tipo"));
        const bool cancelado = FormaCurta(codSit);
        const QString codPart = T(c, "Numcad");
        // The issue date belongs to the common fields here, so a cancelled D500 keeps it, unlike a
        // cancelled D100.
        QStringList l = {T(c, "Movimento") == QString::fromUtf8("Saída") ? QStringLiteral("1") : QStringLiteral("0"),
                         T(c, "Emitente") == u"T" ? QStringLiteral("1") : QStringLiteral("0"),
                         cancelado ? QString() : codPart,
                         T(c, "ModFiscal"),
                         codSit,
                         T(c, "SERDOC"),
                         QString(),
                         T(c, "NUMDOC"),
                         sped::Data(D(c, "DATAEMI"))};
        if (cancelado) {
            // 9 + 14 = 23 values, the length of the full record built below.
            w.Registro(QStringLiteral("D500"), l + QStringList(14));
            continue;
        }
        if (codPart.isEmpty())
            g.OcorrenciaDoArquivo(QString::fromUtf8("O documento de comunicação %1 não tem participante.").arg(T(c, "NUMDOC")));
        g.Coletor().Participante(codPart);
        if (!T(c, "CODOBS").isEmpty())
            g.Coletor().Informacoes.insert(T(c, "CODOBS"));
        // The untaxed part does not go below zero: a value of 150 with base 100 gives 50, a value
        // of 100 with base 120 gives 0. A null in either column also gives 0.
        const double naoTributado =
            Nulo(c, "BASECALC") || Nulo(c, "VALORLCTO") ? 0.0 : std::max(0.0, ArredondarCasas(N(c, "VALORLCTO") - N(c, "BASECALC"), 2));
        // PIS and COFINS share one base, BASEPIS: 200 at 1.65 percent gives 3.30. A null base
        // leaves the field blank, which is not the same as a base of zero, written as a number.
        const auto tributo = [&](double aliquota) {
            return Nulo(c, "BASEPIS") ? QString() : sped::Numero(ArredondarCasas(N(c, "BASEPIS") * aliquota / 100.0, 2));
        };
        l << sped::Data(D(c, "DATMOV")) << NV(c, "VALORLCTO") << NV(c, "DESCINC") << (Nulo(c, "TOTITENS") ? NV(c, "VALORLCTO") : NV(c, "TOTITENS"))
          << sped::Numero(naoTributado) << QString() << QString() << NV(c, "BASECALC") << NV(c, "ICM") << T(c, "CODOBS") << tributo(aliquotas.pis)
          << tributo(aliquotas.cofins) << QString() << g.Filial(QStringLiteral("TipoAssinante")).trimmed();
        w.Registro(QStringLiteral("D500"), l);
        for (analiticos.Ir(tabela, numint); analiticos.Em(tabela, numint); analiticos.Proximo()) {
            const db::Dataset &a = *analiticos;
            w.Registro(QStringLiteral("D590"), {T(a, "CST"), T(a, "CODFIS"), NV(a, "AliqICMS", 4), NV(a, "OPR"), NV(a, "BASE"), NV(a, "ICMS"), NV(a, "BST"),
                                                NV(a, "IST"), NV(a, "RED"), QString()});
        }
    }
}

}

bool TemDocumentosDoBlocoD(TGeracaoEFD &g)
{
    using namespace servicos;
    // The second count runs only when the first finds nothing. count(*) returns a row even when
    // there are no documents, so field(0) can be read without testing for an empty result.
    return g.Consulta(QStringLiteral("select count(*) from %1 t").arg(Transportes()))->field(0).asInteger() > 0
           || g.Consulta(QStringLiteral("select count(*) from %1 t").arg(Comunicacoes()))->field(0).asInteger() > 0;
}

// The order of the calls is the order in the file: the D100 group, then the D500 group. Neither
// part uses rows read by the other.
void EscreverBlocoD(TGeracaoEFD &g)
{
    servicos::EscreverTransportes(g);
    servicos::EscreverComunicacoes(g);
}

}
