/*
 * Writes the period's utility bills, received and issued, from the work table #EFD, which must be
 * filled beforehand. One query gives a row per bill and another its totals by CST, CFOP and rate;
 * both are ordered by table and number and walked side by side, so a bill is followed at once by
 * its analytical lines. The record length depends on the layout valid on the first day of the
 * period, so values are added in field order and then padded to that length.
 */
#include "fiscal/efd/ContasDeConsumo.h"

#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/LeituraDosServicos.h"
#include "fiscal/efd/TabelasEFD.h"

#include "Repositorio/core/Numeros.h"

namespace fiscal::efd {

namespace servicos {

// Shared by the test and the writer, so both look at the same models. An empty group would leave
// in () in the queries, which SQL does not accept.
QString ModelosDasContas()
{
    QStringList l;
    for (const QString &m : ModelosDoGrupo(TGrupoDeModelo::ContaDeConsumo))
        l << u'\'' + m + u'\'';
    return l.join(u", ");
}

}

bool TemContasDeConsumo(TGeracaoEFD &g)
{
    return g.Consulta(QStringLiteral("select count(*) from #EFD where ModFiscal in (%1)").arg(servicos::ModelosDasContas()))->field(0).asInteger() > 0;
}

void EscreverContasDeConsumo(TGeracaoEFD &g)
{
    using namespace servicos;
    TEscritorSped &w = g.Linhas();
    const QDate inicio = g.Opcoes().DataIni;
    const QString modelos = ModelosDasContas();
    // one row per bill, whatever the number of its fiscal rows
    auto contas = g.Consulta(
        QString::fromUtf8("select w.Tabela, w.Numint, w.Movimento, w.Emitente, w.Numcad, w.ModFiscal, w.Tipo, w.SERDOC, w.NUMDOC, w.DATAEMI, w.DATMOV, "
                          "coalesce(p.SITPGTO, r.SITPGTO) as SITPGTO, coalesce(p.VALORLCTO, r.VALORLCTO) as VALORLCTO, "
                          "coalesce(p.DESCINC, r.DESCINC) as DESCINC, coalesce(p.TOTITENS, r.TOTITENS) as TOTITENS, "
                          "coalesce(p.BASECALC, r.BASECALC) as BASECALC, coalesce(p.ICM, r.ICM) as ICM, coalesce(p.BASESTRIB, r.BASESTRIB) as BASESTRIB, "
                          "coalesce(p.ICMSSTINC, r.ICMSSTINC) as ICMSSTINC, coalesce(p.CODOBS, r.CODOBS) as CODOBS, "
                          "coalesce(p.[Base PIS], r.[Base PIS]) as BASEPIS, p.ChaveNFE as CHAVE "
                          "from (select Tabela, Numint, min(Movimento) as Movimento, min(EmitenteNFEntrada) as Emitente, min(Numcad) as Numcad, "
                          "min(ModFiscal) as ModFiscal, min(Tipo) as Tipo, min(SERDOC) as SERDOC, min(NUMDOC) as NUMDOC, min(DataEmi) as DATAEMI, "
                          "min(DATMOV) as DATMOV from #EFD where ModFiscal in (%1) group by Tabela, Numint) w "
                          "left join DOCPAG p on w.Tabela = 'DOCPAG' and p.NUMINT = w.Numint "
                          "left join DOCREC r on w.Tabela = 'DOCREC' and r.NUMINT = w.Numint order by w.Tabela, w.Numint")
            .arg(modelos));
    // Rows of the block 'ICMS ST DOCPAG ENTRADA' stay out of the sums, and so do rows with a null
    // Bloco, because the comparison is then not true. The bill query has no such condition, so a
    // bill with only those rows still gets its C500, without any C590.
    TCursorDosDocumentos analiticos(g.Consulta(
        QStringLiteral("select Tabela, Numint, Origem + CODICMS as CST, CODFIS, AliqICMS, sum(ValorContabilBloco) as OPR, sum(coalesce(BaseCalc, 0)) as BASE, "
                       "sum(coalesce(ICM, 0)) as ICMS, sum(coalesce(BASESTRIB, 0)) as BST, sum(coalesce(ICMSSTRIB, 0)) as IST, "
                       "sum(coalesce(LF_BaseReduzida, 0)) as RED from #EFD where ModFiscal in (%1) and Bloco <> 'ICMS ST DOCPAG ENTRADA' "
                       "group by Tabela, Numint, Origem + CODICMS, CODFIS, AliqICMS order by Tabela, Numint, Origem + CODICMS, CODFIS, AliqICMS")
            .arg(modelos)));
    // an issued bill names the branch's own city as its destination
    auto cidade = g.Consulta(QString::fromUtf8("select [CódigoIBGE] from [Municípios] where Cidade = :Cidade and UF = :UF"),
                             {{QStringLiteral("Cidade"), g.Filial(QStringLiteral("CIDADE"))}, {QStringLiteral("UF"), g.Filial(QStringLiteral("ESTADO"))}});
    // A branch city missing from the municipality table gives an empty code, and issued bills then
    // leave that field blank.
    const QString municipio = cidade->isEmpty() ? QString() : cidade->field(0).asString().trimmed();
    const TAliquotasPISCOFINS aliquotas = AliquotasPISCOFINS(PISCOFINSNaoCumulativo(g.Filial(QString::fromUtf8("CálculoPISCOFINS"))));
    // The record name counts as a field of the layout but is passed to Registro apart from the
    // list, hence minus one: a layout of 33 fields leaves 32 values.
    const int campos = CamposDoRegistro(QStringLiteral("C500"), inicio) - 1;
    g.Acompanhamento().Preparar(10, contas->recordCount());
    g.Acompanhamento().Fase(FasesDaGeracao()[3]);
    for (; !contas->eof(); contas->next()) {
        g.Acompanhamento().Item();
        const db::Dataset &c = *contas;
        const QString tabela = T(c, "Tabela");
        const qint64 numint = c.fieldByName(QStringLiteral("Numint")).asLargeInt();
        // The table alone decides this, not the movement or the emitter.
        const bool emitida = tabela == u"DOCREC";
        const QString modelo = T(c, "ModFiscal");
        const QString codSit = SituacaoDoServico(T(c, "SITPGTO"), T(c, "Tipo"));
        const bool cancelada = FormaCurta(codSit);
        const QString codPart = T(c, "Numcad");
        // Ten values common to both forms. The consumption class comes from the branch: one for
        // model 06, another for 28, and the water class for whatever else is in the group.
        QStringList l = {T(c, "Movimento") == QString::fromUtf8("Saída") ? QStringLiteral("1") : QStringLiteral("0"),
                         T(c, "Emitente") == u"T" ? QStringLiteral("1") : QStringLiteral("0"),
                         cancelada ? QString() : codPart,
                         modelo,
                         codSit,
                         T(c, "SERDOC"),
                         QString(),
                         cancelada ? QString()
                                   : g.Filial(modelo == u"06"   ? QStringLiteral("CLASSECONSUMOENERGIA")
                                              : modelo == u"28" ? QString::fromUtf8("CLASSECONSUMOGÁS")
                                                                : QString::fromUtf8("CLASSECONSUMOÁGUA"))
                                         .trimmed(),
                         T(c, "NUMDOC"),
                         sped::Data(D(c, "DATAEMI"))};
        // A loop does the padding because the length varies with the period: with 32 values
        // expected, the ten above get 22 blanks.
        if (cancelada) {
            while (l.size() < campos)
                l << QString();
            w.Registro(QStringLiteral("C500"), l);
            continue;
        }
        if (codPart.isEmpty())
            g.OcorrenciaDoArquivo(QString::fromUtf8("A conta %1 não tem participante.").arg(T(c, "NUMDOC")));
        g.Coletor().Participante(codPart);
        if (!T(c, "CODOBS").isEmpty())
            g.Coletor().Informacoes.insert(T(c, "CODOBS"));
        const double valor = N(c, "VALORLCTO");
        // A value of 300 with base 180 gives 120; a base above the value, or a null base, gives 0.
        const double naoTributado = Nulo(c, "BASECALC") ? 0.0 : std::max(0.0, ArredondarCasas(valor - N(c, "BASECALC"), 2));
        const auto tributo = [&](double aliquota) {
            return Nulo(c, "BASEPIS") ? QString() : sped::Numero(ArredondarCasas(N(c, "BASEPIS") * aliquota / 100.0, 2));
        };
        // With these the list holds 24 values, fields 2 to 25 of the record, so the optional
        // groups below must start at field 26. A null total of items is replaced by the bill's
        // value.
        l << sped::Data(D(c, "DATMOV")) << NV(c, "VALORLCTO") << NV(c, "DESCINC") << (Nulo(c, "TOTITENS") ? NV(c, "VALORLCTO") : NV(c, "TOTITENS"))
          << sped::Numero(naoTributado) << QString() << QString() << NV(c, "BASECALC") << NV(c, "ICM") << NV(c, "BASESTRIB") << NV(c, "ICMSSTINC")
          << T(c, "CODOBS") << tributo(aliquotas.pis) << tributo(aliquotas.cofins);
        // Fields 26 and 27 are filled for electricity only; the other models send blanks so that
        // field 28 does not shift.
        if (CampoExiste(QStringLiteral("C500"), 26, inicio)) {
            const bool energia = modelo == u"06";
            l << (energia ? g.Filial(QString::fromUtf8("TIPOLIGAÇÃO")).trimmed() : QString())
              << (energia ? g.Filial(QString::fromUtf8("GRUPOTENSÃO")).trimmed() : QString());
        }
        // Six values, fields 28 to 33. A received bill gives its key, followed by a 1 only when
        // there is a key; an issued bill leaves both blank and gives a 1 and the branch's city
        // further on.
        if (CampoExiste(QStringLiteral("C500"), 28, inicio)) {
            const QString chave = emitida ? QString() : T(c, "CHAVE");
            l << chave << (chave.isEmpty() ? QString() : QStringLiteral("1")) << QString() << (emitida ? QStringLiteral("1") : QString())
              << (emitida ? municipio : QString()) << QString();
        }
        // Fills up a layout longer than the fields known here; it does not shorten a list that is
        // already too long.
        while (l.size() < campos)
            l << QString();
        w.Registro(QStringLiteral("C500"), l);
        for (analiticos.Ir(tabela, numint); analiticos.Em(tabela, numint); analiticos.Proximo()) {
            const db::Dataset &a = *analiticos;
            w.Registro(QStringLiteral("C590"), {T(a, "CST"), T(a, "CODFIS"), NV(a, "AliqICMS", 4), NV(a, "OPR"), NV(a, "BASE"), NV(a, "ICMS"), NV(a, "BST"),
                                                NV(a, "IST"), NV(a, "RED"), QString()});
        }
    }
}

}
