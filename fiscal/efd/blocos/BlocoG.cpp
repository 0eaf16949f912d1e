/*
 * Writes the block of ICMS credits on fixed assets as nested loops: the period's apuração gives
 * one G110, the work table #EFDCIAP gives the G125 movements, and each movement pulls its G126,
 * G130 and G140 lines through further queries. VerificarApuracaoCIAP and EscreverBlocoG find the
 * apuração through the same ApuracaoCIAP, so what is accepted is what gets written. EscreverBlocoG
 * reads that row without testing for it, so the check has to have passed first. #EFDCIAP is a
 * temporary table and must already be filled on the same connection. Participants and items go to
 * the run's collector as their lines are built.
 */
#include "fiscal/efd/blocos/BlocoG.h"

#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/LeituraDosServicos.h"
#include "fiscal/efd/TabelasEFD.h"

#include "Repositorio/core/Numeros.h"

#include <QDateTime>

namespace fiscal::efd {

namespace bloco_g {

using namespace servicos;

// Midnight at the start of the day, the form in which the block binds its date limits. The ranges
// pair it with a later midnight and a strict less-than, so a stored time of day does not matter.
QDateTime Meia(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// The branch's calculated apuração of the period, each date taken as a whole day.
std::unique_ptr<db::Dataset> ApuracaoCIAP(TGeracaoEFD &g)
{
    // For a period starting on 01/03/2024, DataInicial matches from 01/03 00:00 up to but not
    // including 02/03 00:00, and DataFinal likewise on the last day, so an apuração of a longer or
    // shorter span is not found. A row whose ÚltimaAtualização is null does not count as
    // calculated. If several rows match, G110 takes the first, the one with the lowest
    // NumApuração.
    const TOpcoesEFD &o = g.Opcoes();
    return g.Consulta(QString::fromUtf8("select DataInicial, DataFinal, SALDO_IN_ICMS, SOM_PARC, VL_TRIB_EXP, VL_TOTAL, SOM_ICMS_OC "
                                        "from [ApuraçãoCIAPEFD] where Filial = :Filial and DataInicial >= :DataIni and DataInicial < :DiaSeguinteIni "
                                        "and DataFinal >= :DataFim and DataFinal < :DiaSeguinteFim and [ÚltimaAtualização] is not null "
                                        "order by [NumApuração]"),
                      {{QStringLiteral("Filial"), o.Filial.trimmed()},
                       {QStringLiteral("DataIni"), Meia(o.DataIni)},
                       {QStringLiteral("DiaSeguinteIni"), Meia(o.DataIni.addDays(1))},
                       {QStringLiteral("DataFim"), Meia(o.DataFim)},
                       {QStringLiteral("DiaSeguinteFim"), Meia(o.DataFim.addDays(1))}});
}

bool GeraCIAP(TGeracaoEFD &g)
{
    // A branch that is not in FILIAL gives no row and counts as not keeping the CIAP.
    auto f = g.Consulta(QStringLiteral("select GerarCIAPEFD from FILIAL where FILIAL = :Filial"), {{QStringLiteral("Filial"), g.Opcoes().Filial.trimmed()}});
    return !f->eof() && T(*f, "GerarCIAPEFD") == u"S";
}

// A movement that lists documents: the entries, and the exit documents of a sale or transfer.
bool ListaDocumentos(const QString &tipo)
{
    return Em(tipo, {"MC", "IA", "IM", "AT", "SI", "CI"});
}

}

double IndiceDeSaidas(double tributadas, double total, int casas)
{
    // The test also avoids a division by zero. 80 over 120 gives 0.66666667 at 8 places and 0.6667
    // at 4.
    return total > 0 ? ArredondarCasas(tributadas / total, casas) : 0.0;
}

QString VerificarApuracaoCIAP(TGeracaoEFD &g)
{
    using namespace servicos;
    using namespace bloco_g;
    // A branch whose flag is not S is not refused, whatever apurações it has.
    if (!GeraCIAP(g))
        return {};
    return ApuracaoCIAP(g)->eof() ? RecusasDaGeracao()[3] : QString();
}

bool TemApuracaoCIAP(TGeracaoEFD &g)
{
    // Unlike the refusal, this does not look at the branch's GerarCIAPEFD flag.
    return !bloco_g::ApuracaoCIAP(g)->eof();
}

bool TemBlocoG(TGeracaoEFD &g)
{
    using namespace servicos;
    using namespace bloco_g;
    // The flag is tested first, so the work table is not queried for a branch without the CIAP.
    if (g.Filial(QStringLiteral("GerarCIAPEFD")).trimmed() != u"S")
        return false;
    return !g.Consulta(QStringLiteral("select Numbem from #EFDCIAP"))->eof();
}

void EscreverBlocoG(TGeracaoEFD &g)
{
    using namespace servicos;
    using namespace bloco_g;
    // The phase is announced before the test, so the progress moves on even when the block has
    // nothing to write.
    g.Acompanhamento().Fase(FasesDaGeracao()[7]);
    if (!TemBlocoG(g))
        return;
    TEscritorSped &w = g.Linhas();
    const TOpcoesEFD &o = g.Opcoes();

    // The credit uses the index already rounded to 8 places, the figure the line itself shows, so
    // G110 can be recomputed from its own fields: SOM_PARC of 1000.00 with 80 over 120 gives 1000
    // x 0.66666667 = 666.67.
    auto g110 = ApuracaoCIAP(g);
    const double indice = IndiceDeSaidas(N(*g110, "VL_TRIB_EXP"), N(*g110, "VL_TOTAL"), 8);
    w.Registro(QStringLiteral("G110"), {sped::Data(D(*g110, "DataInicial")), sped::Data(D(*g110, "DataFinal")), NV(*g110, "SALDO_IN_ICMS"),
                                        NV(*g110, "SOM_PARC"), NV(*g110, "VL_TRIB_EXP"), NV(*g110, "VL_TOTAL"), sped::Numero(indice, 8),
                                        sped::Numero(ArredondarCasas(N(*g110, "SOM_PARC") * indice, 2)), NV(*g110, "SOM_ICMS_OC")});

    // The first day of the month even when the period starts later: from 10/03 it is still 01/03.
    // With the first of the next month as exclusive end, it bounds the asset entries whose
    // documents are listed whatever their presentation date.
    const QDate mes(o.DataIni.year(), o.DataIni.month(), 1);
    // each asset and movement, its movement types from SI down to AT
    auto g125 = g.Consulta(QString::fromUtf8(
        "select Numbem, DataEntradaCIAP, [DataSaídaCIAP], ParcelasApuradas, NR_PARC, Movimento, Tipo_Mov, "
        "sum(VL_IMOB_ICMS_OP) as VL_IMOB_ICMS_OP, sum(VL_IMOB_ICMS_ST) as VL_IMOB_ICMS_ST, sum(VL_IMOB_ICMS_FRT) as VL_IMOB_ICMS_FRT, "
        "sum(VL_IMOB_ICMS_DIF) as VL_IMOB_ICMS_DIF, sum(VL_TOTAL_ICMS) as VL_TOTAL_ICMS from #EFDCIAP "
        "group by Numbem, DataEntradaCIAP, [DataSaídaCIAP], ParcelasApuradas, NR_PARC, Movimento, Tipo_Mov "
        "order by Numbem, Tipo_Mov desc, Movimento"));
    // The query orders by Numbem, so an asset's rows are adjacent and comparing with the previous
    // row is enough to spot its first movement.
    QString bemAnterior;
    for (; !g125->eof(); g125->next()) {
        g.Acompanhamento().Item();
        const QString bem = T(*g125, "Numbem"), tipo = T(*g125, "Tipo_Mov"), movimento = T(*g125, "Movimento");
        // The date depends on the movement: an opening balance takes the period's first day, a
        // write-off its last, an entry or an exit the asset's own date. Any other text leaves the
        // date invalid.
        QDate dia;
        if (movimento == u"Saldo")
            dia = o.DataIni;
        else if (movimento == u"Baixa")
            dia = o.DataFim;
        else if (movimento == u"Entrada")
            dia = D(*g125, "DataEntradaCIAP");
        else if (movimento == QString::fromUtf8("Saída"))
            dia = D(*g125, "DataSaídaCIAP");
        // The number of instalments divides the asset's total credit: 4800.00 over 48 gives
        // 100.00. A count of zero gives 0 instead of a division.
        const double parcelas = N(*g125, "NR_PARC");
        w.Registro(QStringLiteral("G125"), {bem, sped::Data(dia), tipo, NV(*g125, "VL_IMOB_ICMS_OP"), NV(*g125, "VL_IMOB_ICMS_ST"),
                                            NV(*g125, "VL_IMOB_ICMS_FRT"), NV(*g125, "VL_IMOB_ICMS_DIF"),
                                            Nulo(*g125, "ParcelasApuradas") ? QStringLiteral("0") : T(*g125, "ParcelasApuradas"),
                                            sped::Numero(parcelas > 0 ? ArredondarCasas(N(*g125, "VL_TOTAL_ICMS") / parcelas, 2) : 0.0)});
        // One parameter list for both queries below; the G126 one names only the first three.
        // DataIni to DiaSeguinte covers the period's first day alone, which is how DataApuração
        // and DataApresentaçãoEFD are recognised as belonging to this period.
        const std::vector<std::pair<QString, QVariant>> doBem = {{QStringLiteral("Numbem"), bem.toLongLong()},
                                                                 {QStringLiteral("DataIni"), Meia(o.DataIni)},
                                                                 {QStringLiteral("DiaSeguinte"), Meia(o.DataIni.addDays(1))},
                                                                 {QStringLiteral("MesIni"), Meia(mes)},
                                                                 {QStringLiteral("MesFim"), Meia(mes.addMonths(1))}};
        // the asset's other credits once, under its first movement
        if (bem != bemAnterior) {
            bemAnterior = bem;
            auto g126 = g.Consulta(QString::fromUtf8("select distinct DataInicial, DataFinal, NumeroParcela, ValorParcela, VL_TRIB_OC, VL_TOTAL "
                                                     "from OutrosCreditosCIAP where Bem = :Numbem and [DataApuração] >= :DataIni "
                                                     "and [DataApuração] < :DiaSeguinte "
                                                     "order by NumeroParcela, DataInicial, ValorParcela"),
                                   doBem);
            for (; !g126->eof(); g126->next()) {
                // Four places here against the eight of G110. With 80 over 120 the index is
                // 0.6667, and an instalment of 30.00 gives 20.001, written as 20.00.
                const double i = IndiceDeSaidas(N(*g126, "VL_TRIB_OC"), N(*g126, "VL_TOTAL"), 4);
                w.Registro(QStringLiteral("G126"), {sped::Data(D(*g126, "DataInicial")), sped::Data(D(*g126, "DataFinal")), T(*g126, "NumeroParcela"),
                                                    NV(*g126, "ValorParcela"), NV(*g126, "VL_TRIB_OC"), NV(*g126, "VL_TOTAL"), sped::Numero(i, 4),
                                                    sped::Numero(ArredondarCasas(N(*g126, "ValorParcela") * i, 2))});
            }
        }
        // This test comes after G126, so a movement whose type lists no documents still carries
        // the asset's other credits when it is the first one.
        if (!ListaDocumentos(tipo))
            continue;
        // the documents not yet presented, presented in this period, or of an asset entered in its month
        auto g130 = g.Consulta(QString::fromUtf8(
                                   "select distinct Movimento, IndEmitente, NumEmitente, CodDocFiscal, coalesce(Serdoc, '') as Serdoc, Numdoc, "
                                   "Chave_NFE_CTE, [Emissão], [DataApresentaçãoEFD] from #EFDCIAP where Numbem = :Numbem and NumEmitente is not null "
                                   "and Numdoc is not null and CodDocFiscal is not null and ([DataApresentaçãoEFD] is null "
                                   "or ([DataApresentaçãoEFD] >= :DataIni and [DataApresentaçãoEFD] < :DiaSeguinte) "
                                   "or (DataEntradaCIAP >= :MesIni and DataEntradaCIAP < :MesFim)) "
                                   "order by Movimento, CodDocFiscal, Serdoc, Numdoc, NumEmitente, [DataApresentaçãoEFD]"),
                               doBem);
        // An AT movement lists only the exit documents, and the other listed types only those that
        // are not exits. The query does not separate them, so the loop drops the rest.
        const bool saidas = tipo == u"AT";
        for (; !g130->eof(); g130->next()) {
            const bool saida = T(*g130, "Movimento") == QString::fromUtf8("Saída");
            if (saidas != saida)
                continue;
            const QString participante = T(*g130, "NumEmitente");
            g.Coletor().Participante(participante);
            QStringList l = {T(*g130, "IndEmitente"), participante, T(*g130, "CodDocFiscal"), T(*g130, "Serdoc"), T(*g130, "Numdoc"),
                             T(*g130, "Chave_NFE_CTE"), sped::Data(D(*g130, "Emissão"))};
            // Field numbers count the record name: the seven values above make eight fields, so
            // field 9 is the next one, added blank for the periods whose layout has it.
            if (CampoExiste(QStringLiteral("G130"), 9, o.DataIni))
                l << QString();
            w.Registro(QStringLiteral("G130"), l);
            const QDate apresentado = D(*g130, "DataApresentaçãoEFD");
            auto g140 = g.Consulta(QString::fromUtf8("select c.ItemSequencial, c.Produto, c.Qtde, r.UNIDADE, c.VL_IMOB_ICMS_OP, c.VL_IMOB_ICMS_ST, "
                                                     "c.VL_IMOB_ICMS_FRT, c.VL_IMOB_ICMS_DIF, c.IDDocEntrada from #EFDCIAP c "
                                                     "left join REF r on r.NUMREF = c.Produto where c.Numbem = :Numbem and c.Movimento = :Movimento "
                                                     "and c.CodDocFiscal = :Modelo and coalesce(c.Serdoc, '') = :Serie and c.Numdoc = :Numero "
                                                     "and c.NumEmitente = :Participante and (:Todos = 1 or c.[DataApresentaçãoEFD] is null "
                                                     "or c.[DataApresentaçãoEFD] = :Apresentado) order by c.ItemSequencial, c.IDDocEntrada"),
                                   {{QStringLiteral("Numbem"), bem.toLongLong()},
                                    {QStringLiteral("Movimento"), T(*g130, "Movimento")},
                                    {QStringLiteral("Modelo"), T(*g130, "CodDocFiscal")},
                                    {QStringLiteral("Serie"), T(*g130, "Serdoc")},
                                    {QStringLiteral("Numero"), g130->fieldByName(QStringLiteral("Numdoc")).asLargeInt()},
                                    {QStringLiteral("Participante"), participante.toLongLong()},
                                    {QStringLiteral("Todos"), apresentado.isValid() ? 0 : 1},
                                    {QStringLiteral("Apresentado"), apresentado.isValid() ? QVariant(Meia(apresentado)) : QVariant(Meia(o.DataIni))}});
            for (; !g140->eof(); g140->next()) {
                const QString produto = T(*g140, "Produto");
                g.Coletor().Item(produto, T(*g140, "UNIDADE"));
                w.Registro(QStringLiteral("G140"), {T(*g140, "ItemSequencial"), produto, NV(*g140, "Qtde", 4), T(*g140, "UNIDADE"),
                                                    NV(*g140, "VL_IMOB_ICMS_OP"), NV(*g140, "VL_IMOB_ICMS_ST"), NV(*g140, "VL_IMOB_ICMS_FRT"),
                                                    NV(*g140, "VL_IMOB_ICMS_DIF")});
                // a document presented for the first time is stamped once the file is saved
                if (!saida && !apresentado.isValid() && !Nulo(*g140, "IDDocEntrada"))
                    g.CarimbarNoCIAP(g140->fieldByName(QStringLiteral("IDDocEntrada")).asLargeInt());
            }
        }
    }
}

}
