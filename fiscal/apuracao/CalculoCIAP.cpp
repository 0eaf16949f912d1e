#include "fiscal/apuracao/CalculoCIAP.h"

#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/LeituraDosServicos.h"

#include "Repositorio/core/Numeros.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"

#include <cmath>
#include <map>

namespace fiscal {

namespace calculo_ciap {

using namespace efd::servicos;

QDateTime Dia(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

std::unique_ptr<db::Dataset> Abrir(db::Connection &conexao, const QString &sql, const std::vector<std::pair<QString, QVariant>> &p)
{
    auto d = std::make_unique<db::Dataset>();
    d->setConnection(&conexao);
    d->setLockType(db::LockType::ReadOnly);
    d->setSql(sql);
    for (const auto &[n, v] : p)
        if (db::Param *x = d->findParam(n))
            x->setValue(v);
    d->open();
    return d;
}

// One more parcel on each asset of the branch that takes part in the period, once: an asset (or, where
// the branch's state appropriates on the component, a component) with an entry document, and a
// concluded built asset with a component still in the CIAP that has one. A second calculation of the
// same period counts nothing, as the last apuração's date is then the period's start.
const char *const kContarParcelas =
    "update BENS set ParcelasApuradas = coalesce(ParcelasApuradas, 0) + 1, [DataÚltimaApuração] = :Inicio "
    "where NUMBEM in ("
    "select b.NUMBEM from BENS b inner join LOCAL lo on lo.LOCAL = b.LOCAL inner join FILIAL f on f.FILIAL = lo.FILIAL "
    "where lo.FILIAL = :Filial and (b.Tipo_CIAP = 'B' or (b.Tipo_CIAP = 'C' and coalesce(nullif(f.ApurarCIAPBemComponente, ''), 'B') = 'C')) "
    "and coalesce(nullif(b.eBemConstruido, ''), 'N') = 'N' and b.NR_PARC > 0 "
    "and exists (select 1 from DocEntradaCIAP e where e.Bem = b.NUMBEM) "
    "union "
    "select b.NUMBEM from BENS b inner join LOCAL lo on lo.LOCAL = b.LOCAL inner join FILIAL f on f.FILIAL = lo.FILIAL "
    "where lo.FILIAL = :Filial and b.Tipo_CIAP = 'B' and b.eBemConstruido = 'S' and b.[DataConclusão] is not null and b.NR_PARC > 0 "
    "and coalesce(nullif(f.ApurarCIAPBemComponente, ''), 'B') = 'B' "
    "and exists (select 1 from BENS c inner join DocEntradaCIAP e on e.Bem = c.NUMBEM where c.[BemConstruído] = b.NUMBEM "
    "and c.Tipo_CIAP = 'C' and c.[DataSaídaCIAP] is null)) "
    "and DataEntradaCIAP < :Fim and ([DataSaídaCIAP] is null or ([DataSaídaCIAP] >= :Inicio and [DataSaídaCIAP] < :Fim)) "
    "and coalesce(ParcelasApuradas, 0) < NR_PARC and ([DataÚltimaApuração] is null or [DataÚltimaApuração] < :Inicio)";

}

bool CFOPDeExportacaoCIAP(const QString &cfop)
{
    static const QStringList especificos = {QStringLiteral("5501"), QStringLiteral("5502"), QStringLiteral("5504"), QStringLiteral("5505"),
                                            QStringLiteral("6501"), QStringLiteral("6502"), QStringLiteral("6504"), QStringLiteral("6505")};
    const QString c = cfop.trimmed();
    return c.startsWith(u'7') || especificos.contains(c);
}

bool PrimeiraApuracaoCIAP(db::Connection &conexao, const QString &filial, const QDate &inicio, const QDate &fim)
{
    using namespace calculo_ciap;
    auto q = Abrir(conexao, QString::fromUtf8("select DataInicial, DataFinal from [ApuraçãoCIAPEFD] where Filial = :Filial order by DataInicial"),
                   {{QStringLiteral("Filial"), filial.trimmed()}});
    return !q->eof() && D(*q, "DataInicial") == inicio && D(*q, "DataFinal") == fim;
}

double IndiceDeParticipacaoCIAP(double tributadas, double total)
{
    return total > 0.0000004 ? ArredondarCasas(tributadas / total, 4) : 0.0;
}

double ICMSAApropriarCIAP(double somaDasParcelas, double indice)
{
    return ArredondarCasas(somaDasParcelas * indice, 2);
}

TTotaisCIAP CalcularApuracaoCIAP(db::Connection &conexao, int numero, const QDateTime &momento, const std::function<void(int)> &passo)
{
    using namespace calculo_ciap;
    const auto etapa = [&passo](int n) {
        if (passo)
            passo(n);
    };
    auto apuracao = Abrir(conexao, QString::fromUtf8("select Filial, DataInicial, DataFinal from [ApuraçãoCIAPEFD] where [NumApuração] = :N"),
                          {{QStringLiteral("N"), numero}});
    if (apuracao->eof())
        throw std::runtime_error("a apuração do CIAP não existe");
    efd::TOpcoesEFD opcoes;
    opcoes.Filial = T(*apuracao, "Filial");
    opcoes.DataIni = D(*apuracao, "DataInicial");
    opcoes.DataFim = D(*apuracao, "DataFinal");
    const std::vector<std::pair<QString, QVariant>> periodo = {{QStringLiteral("Filial"), opcoes.Filial},
                                                               {QStringLiteral("Inicio"), Dia(opcoes.DataIni)},
                                                               {QStringLiteral("Fim"), Dia(opcoes.DataFim.addDays(1))}};

    // the period's fiscal rows and CIAP rows, in temporary tables of this connection and this run:
    // two calculations at once never read each other's
    etapa(1);
    efd::TGeracaoEFD trabalho(conexao, opcoes);
    etapa(2);
    trabalho.Preparar();

    TTotaisCIAP t;
    conexao.beginTransaction();
    try {
        // the exits, not a simple billing nor a complementary note, with a tax situation
        etapa(3);
        auto saidas = trabalho.Consulta(QString::fromUtf8(
            "select CODICMS, CODFIS, BaseCalc, ValorContabilBloco, ICMSSTRIB from #EFD where Movimento = 'Saída' "
            "and coalesce(Tipo, '') not in ('Simples Faturamento', 'Nota complementar') and coalesce(CODICMS, '') <> ''"));
        double total = 0, tributadas = 0;
        for (; !saidas->eof(); saidas->next()) {
            const QString cst = T(*saidas, "CODICMS");
            const double valor = N(*saidas, "ValorContabilBloco") - N(*saidas, "ICMSSTRIB");
            if (cst != u"50")
                total += valor;
            const bool substituicao = cst == u"51" || cst == u"60";
            const bool exportacao = CFOPDeExportacaoCIAP(T(*saidas, "CODFIS"));
            if (!substituicao && !exportacao)
                tributadas += N(*saidas, "BaseCalc");
            else if (substituicao != exportacao)
                tributadas += valor;
        }
        t.VL_TOTAL = ArredondarCasas(total, 2);
        t.VL_TRIB_EXP = ArredondarCasas(tributadas, 2);

        // whether this is the branch's first apuração changes none of the rows read here
        etapa(4);

        etapa(5);
        db::Dataset parcelas;
        parcelas.setConnection(&conexao);
        parcelas.setCommandTimeout(0);
        parcelas.setSql(QString::fromUtf8(kContarParcelas));
        for (const auto &[n, v] : periodo)
            parcelas.paramByName(n).setValue(v);
        parcelas.execSQL();

        // what the assets held at the period's start
        etapa(6);
        auto saldo = trabalho.Consulta(QString::fromUtf8(
            "select sum(coalesce(VL_IMOB_ICMS_OP, 0) + coalesce(VL_IMOB_ICMS_ST, 0) + coalesce(VL_IMOB_ICMS_DIF, 0) "
            "+ coalesce(VL_IMOB_ICMS_FRT, 0)) as Saldo from #EFDCIAP where Tipo_Mov = 'SI' and Movimento = 'Saldo'"));
        t.SALDO_IN_ICMS = ArredondarCasas(N(*saldo, "Saldo"), 2);

        // each asset's parcel once, from what it holds (its exit rows repeat its values), in cents
        etapa(7);
        auto bens = trabalho.Consulta(QString::fromUtf8(
            "select Numbem, NR_PARC, sum(VL_TOTAL_ICMS) as VL_TOTAL_ICMS from #EFDCIAP where Movimento in ('Saldo', 'Entrada') "
            "group by Numbem, NR_PARC order by Numbem"));
        double soma = 0;
        for (; !bens->eof(); bens->next()) {
            const double n = N(*bens, "NR_PARC");
            if (n > 0)
                soma += ArredondarCasas(N(*bens, "VL_TOTAL_ICMS") / n, 2);
        }
        t.SOM_PARC = ArredondarCasas(soma, 2);

        // the other credits of the branch's assets for this apuração, each distinct row once
        etapa(8);
        auto outros = Abrir(conexao, QString::fromUtf8(
            "select distinct o.Bem, o.DataInicial, o.DataFinal, o.NumeroParcela, o.ValorParcela, o.VL_TRIB_OC, o.VL_TOTAL "
            "from OutrosCreditosCIAP o inner join BENS b on b.NUMBEM = o.Bem inner join LOCAL lo on lo.LOCAL = b.LOCAL "
            "where lo.FILIAL = :Filial and o.[DataApuração] >= :Inicio and o.[DataApuração] < :DiaSeguinte"),
            {{QStringLiteral("Filial"), opcoes.Filial}, {QStringLiteral("Inicio"), Dia(opcoes.DataIni)},
             {QStringLiteral("DiaSeguinte"), Dia(opcoes.DataIni.addDays(1))}});
        double oc = 0;
        for (; !outros->eof(); outros->next())
            if (N(*outros, "VL_TOTAL") > 0)
                oc += ArredondarCasas(N(*outros, "ValorParcela") * ArredondarCasas(N(*outros, "VL_TRIB_OC") / N(*outros, "VL_TOTAL"), 4), 2);
        t.SOM_ICMS_OC = ArredondarCasas(oc, 2);

        etapa(9);
        db::Dataset grava;
        grava.setConnection(&conexao);
        grava.setSql(QString::fromUtf8("update [ApuraçãoCIAPEFD] set SOM_PARC = :SOM_PARC, SALDO_IN_ICMS = :SALDO_IN_ICMS, VL_TOTAL = :VL_TOTAL, "
                                       "VL_TRIB_EXP = :VL_TRIB_EXP, SOM_ICMS_OC = :SOM_ICMS_OC, [ÚltimaAtualização] = :Momento "
                                       "where [NumApuração] = :N"));
        grava.paramByName(QStringLiteral("SOM_PARC")).setValue(t.SOM_PARC);
        grava.paramByName(QStringLiteral("SALDO_IN_ICMS")).setValue(t.SALDO_IN_ICMS);
        grava.paramByName(QStringLiteral("VL_TOTAL")).setValue(t.VL_TOTAL);
        grava.paramByName(QStringLiteral("VL_TRIB_EXP")).setValue(t.VL_TRIB_EXP);
        grava.paramByName(QStringLiteral("SOM_ICMS_OC")).setValue(t.SOM_ICMS_OC);
        grava.paramByName(QStringLiteral("Momento")).setValue(momento);
        grava.paramByName(QStringLiteral("N")).setValue(numero);
        grava.execSQL();
        conexao.commit();
    } catch (...) {
        conexao.rollback();
        throw;
    }
    return t;
}

}
