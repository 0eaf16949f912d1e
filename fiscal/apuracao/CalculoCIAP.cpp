#include "fiscal/apuracao/CalculoCIAP.h"

#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/LeituraDosServicos.h"

#include "Repositorio/core/Numeros.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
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
// the branch's state appropriates on the component, :Componente 1, a component) with an entry
// document, and, where it appropriates on the asset, a concluded built asset with a component still
// in the CIAP that has one. A second calculation of the same period counts nothing, as the last
// apuração's date is then the period's start. Each kind is one pass over the branch's assets where
// they stand, with no set of numbers gathered first (the built assets, which read the assets again
// for their components, are a statement of their own).
const char *const kContarParcelas =
    "update BENS set ParcelasApuradas = coalesce(ParcelasApuradas, 0) + 1, [DataÚltimaApuração] = :Inicio "
    "where LOCAL in (select lo.LOCAL from LOCAL lo where lo.FILIAL = :Filial) and NR_PARC > 0 "
    "and DataEntradaCIAP < :Fim and ([DataSaídaCIAP] is null or ([DataSaídaCIAP] >= :Inicio and [DataSaídaCIAP] < :Fim)) "
    "and coalesce(ParcelasApuradas, 0) < NR_PARC and ([DataÚltimaApuração] is null or [DataÚltimaApuração] < :Inicio) and ";
const char *const kBensEComponentes =
    "(Tipo_CIAP = 'B' or (Tipo_CIAP = 'C' and :Componente = 1)) and coalesce(nullif(eBemConstruido, ''), 'N') = 'N' "
    "and exists (select 1 from DocEntradaCIAP e where e.Bem = BENS.NUMBEM)";
const char *const kBensConstruidos =
    "Tipo_CIAP = 'B' and eBemConstruido = 'S' and [DataConclusão] is not null and NUMBEM in (select c.[BemConstruído] from BENS c "
    "inner join DocEntradaCIAP e on e.Bem = c.NUMBEM where c.Tipo_CIAP = 'C' and c.[DataSaídaCIAP] is null)";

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

    // the period's fiscal rows, in temporary tables of this connection and this run: two
    // calculations at once never read each other's
    etapa(1);
    efd::TGeracaoEFD trabalho(conexao, opcoes);
    etapa(2);
    trabalho.PrepararDocumentos();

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
        // where the branch's state appropriates: on the component or on the asset (also when
        // empty); a branch without its row counts nothing
        auto filial = Abrir(conexao, QStringLiteral("select ApurarCIAPBemComponente from FILIAL where FILIAL = :Filial"),
                            {{QStringLiteral("Filial"), opcoes.Filial}});
        const bool noComponente = !filial->eof() && T(*filial, "ApurarCIAPBemComponente") == u"C";
        for (const char *bens : {kBensEComponentes, kBensConstruidos}) {
            if (filial->eof() || (bens == kBensConstruidos && noComponente))
                break;
            db::Dataset parcelas;
            parcelas.setConnection(&conexao);
            parcelas.setCommandTimeout(0);
            parcelas.setSql(QString::fromUtf8(kContarParcelas) + QString::fromUtf8(bens));
            for (const auto &[n, v] : periodo)
                parcelas.paramByName(n).setValue(v);
            if (db::Param *p = parcelas.findParam(QStringLiteral("Componente")))
                p->setValue(noComponente ? 1 : 0);
            parcelas.execSQL();
        }

        // what the assets held at the period's start, and each asset's parcel once, from what it
        // holds (its balance or its entry: the rows of its exit repeat its values), in cents; read
        // from the assets' entry documents as the export's CIAP rows take them, in the asset's
        // order, and added up here asset by asset (the engine's grouping cost more than the rows)
        etapa(6);
        auto documentos = std::make_unique<db::Dataset>();
        documentos->setConnection(&conexao);
        documentos->setLockType(db::LockType::ReadOnly);
        documentos->setForwardOnly(true);
        documentos->setSql(QStringLiteral("select e.Bem, b.NR_PARC, coalesce(e.ICMS_OP, 0) + coalesce(e.ICMS_ST, 0) + coalesce(e.ICMS_FRT, 0) "
                                          "+ coalesce(e.ICMS_DIF, 0) as Valor, case when b.DataEntradaCIAP < :Inicio then 1 else 0 end as Saldo "
                                          "from DocEntradaCIAP e %1 order by e.Bem").arg(efd::BensDoCIAPNoPeriodo()));
        for (const auto &[n, v] : periodo)
            if (db::Param *x = documentos->findParam(n))
                x->setValue(v);
        documentos->open();
        etapa(7);
        qint64 parcelasEmCentavos = 0;
        double saldo = 0;
        const db::Field &bem = documentos->field(0), &nrParc = documentos->field(1), &valor = documentos->field(2),
                        &doSaldo = documentos->field(3);
        bool temBem = false;
        qint64 bemAtual = 0;
        double totalDoBem = 0, parcelas = 0;
        const auto fecharBem = [&] {
            if (temBem && parcelas > 0)
                parcelasEmCentavos += std::llround(ArredondarCasas(totalDoBem / parcelas, 2) * 100.0);
        };
        for (; !documentos->eof(); documentos->next()) {
            const qint64 numero = bem.asLargeInt();
            if (!temBem || numero != bemAtual) {
                fecharBem();
                temBem = true;
                bemAtual = numero;
                totalDoBem = 0;
                parcelas = nrParc.isNull() ? 0.0 : nrParc.asFloat();
            }
            const double v = valor.isNull() ? 0.0 : valor.asFloat();
            totalDoBem += v;
            if (doSaldo.asInteger() == 1)
                saldo += v;
        }
        fecharBem();
        t.SALDO_IN_ICMS = ArredondarCasas(saldo, 2);
        t.SOM_PARC = double(parcelasEmCentavos) / 100.0;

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
