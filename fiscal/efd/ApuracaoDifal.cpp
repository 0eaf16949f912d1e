#include "fiscal/efd/ApuracaoDifal.h"

#include "fiscal/efd/ApuracaoST.h"
#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/TabelasEFD.h"

#include "Repositorio/core/Numeros.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QDateTime>

#include <map>

namespace fiscal::efd {

namespace apuracao_difal {

QString TextoDF(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

double NumeroDF(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

QString DiaDF(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? sped::Data(f->asDateTime().date()) : QString();
}

struct TTotais {
    qint64 debitos = 0, creditos = 0;
    std::map<TClasseDoAjusteDifal, qint64> ajustes;
    qint64 saldoAnterior = 0;
};

struct TEstadoDifal {
    TTotais difal, fcp;
    bool apuracao = false;
    qint64 numApuracao = 0;
};

}

TDestinoDoAjusteDifal ClasseDoAjusteDifal(const QString &codAjuste)
{
    using C = TClasseDoAjusteDifal;
    static const std::map<QString, TDestinoDoAjusteDifal> classes = {
        {"20", {false, C::TotalAjusteCred}}, {"21", {false, C::TotalAjusteCred}}, {"22", {false, C::TotalAjusteDeb}},
        {"23", {false, C::TotalAjusteDeb}},  {"24", {false, C::Deducoes}},        {"25", {false, C::DebEspeciais}},
        {"30", {true, C::TotalAjusteCred}},  {"31", {true, C::TotalAjusteCred}},  {"32", {true, C::TotalAjusteDeb}},
        {"33", {true, C::TotalAjusteDeb}},   {"34", {true, C::Deducoes}},         {"35", {true, C::DebEspeciais}}};
    const auto i = classes.find(codAjuste.trimmed().mid(2, 2));
    return i == classes.end() ? TDestinoDoAjusteDifal{} : i->second;
}

void EscreverApuracaoDifal(TGeracaoEFD &g)
{
    using namespace apuracao_difal;
    using C = TClasseDoAjusteDifal;
    using sped::Centavos;
    TEscritorSped &w = g.Linhas();
    const TOpcoesEFD &o = g.Opcoes();
    std::map<QString, TEstadoDifal> estados;

    // each item of the period's active sales once: the destination's share and FCP to the
    // customer's state, the origin's share to the branch's
    const QString origem = g.Filial(QStringLiteral("ESTADO")).trimmed().toUpper();
    auto itens = g.Consulta(QString::fromUtf8("select i.QTDE, i.ICMSUFDest, i.ICMSFCPUFDest, i.ICMSUFRemet, c.ESTADO from DOCRECIT i "
                                              "inner join DOCREC d on d.NUMINT = i.NUMINT left join CADASTRO c on c.NUMCAD = d.CLIENTE "
                                              "where coalesce(i.Componente, 'N') <> 'S' and i.NUMINT in (select Numint from #EFD where Tabela = 'DOCREC' "
                                              "and [Situação] = 'Ativo' and coalesce(Tipo, '') <> 'Retorno' "
                                              "and coalesce(Bloco, '') <> 'DESPESAS DOCREC SAÍDA')"));
    for (; !itens->eof(); itens->next()) {
        const double q = NumeroDF(*itens, "QTDE");
        const qint64 destino = sped::EmCentavos(q * NumeroDF(*itens, "ICMSUFDest"));
        const qint64 fcp = sped::EmCentavos(q * NumeroDF(*itens, "ICMSFCPUFDest"));
        const qint64 remetente = sped::EmCentavos(q * NumeroDF(*itens, "ICMSUFRemet"));
        const QString uf = TextoDF(*itens, "ESTADO").toUpper();
        if ((destino > 0 || fcp > 0) && !uf.isEmpty()) {
            estados[uf].difal.debitos += destino;
            estados[uf].fcp.debitos += fcp;
        }
        if ((remetente > 0 || destino > 0) && !origem.isEmpty())
            estados[origem].difal.debitos += remetente;
    }
    // the apurações the operator keeps; one without sales keeps its group
    auto apuracoes = g.Consulta(QString::fromUtf8("select [NumApuração], UF, SaldoCredorAnterior, SaldoCredorAnteriorFCP from [ApuraçãoICMSDifalEFD] "
                                                  "where Filial = :Filial and DataInicial = :DataIni and DataFinal = :DataFim order by UF"),
                                {{QStringLiteral("DataIni"), QDateTime(o.DataIni, QTime(0, 0))},
                                 {QStringLiteral("DataFim"), QDateTime(o.DataFim, QTime(0, 0))},
                                 {QStringLiteral("Filial"), o.Filial.trimmed()}});
    for (; !apuracoes->eof(); apuracoes->next()) {
        TEstadoDifal &e = estados[TextoDF(*apuracoes, "UF").toUpper()];
        e.apuracao = true;
        e.numApuracao = apuracoes->fieldByName(QString::fromUtf8("NumApuração")).asLargeInt();
        e.difal.saldoAnterior = sped::EmCentavos(NumeroDF(*apuracoes, "SaldoCredorAnterior"));
        e.fcp.saldoAnterior = sped::EmCentavos(NumeroDF(*apuracoes, "SaldoCredorAnteriorFCP"));
    }

    const auto consulta = [&g](const char *sql, qint64 chave) { return g.Consulta(QString::fromUtf8(sql), {{QStringLiteral("Chave"), chave}}); };
    const bool comFCP = o.DataIni >= QDate(2017, 1, 1);
    for (auto &[uf, e] : estados) {
        if (uf.isEmpty())
            continue;
        struct TAjuste {
            qint64 id;
            QStringList campos;
        };
        std::vector<TAjuste> ajustes;
        if (e.apuracao) {
            // each adjustment row counts once, by its own key, and each is listed
            auto a = consulta("select [NumApuraçãoIT], CodAjuste, ComplementoAjuste, ValorAjuste from [ApuraçãoICMSDifalEFDIT] "
                              "where [NumApuração] = :Chave order by CodAjuste, [NumApuraçãoIT]",
                              e.numApuracao);
            for (; !a->eof(); a->next()) {
                const qint64 valor = sped::EmCentavos(NumeroDF(*a, "ValorAjuste"));
                const TDestinoDoAjusteDifal d = ClasseDoAjusteDifal(TextoDF(*a, "CodAjuste"));
                (d.fcp ? e.fcp : e.difal).ajustes[d.classe] += valor;
                ajustes.push_back({a->fieldByName(QString::fromUtf8("NumApuraçãoIT")).asLargeInt(),
                                   {TextoDF(*a, "CodAjuste"), TextoDF(*a, "ComplementoAjuste"), Centavos(valor)}});
            }
        }
        w.Registro(QStringLiteral("E300"), {uf, sped::Data(o.DataIni), sped::Data(o.DataFim)});
        const auto saldos = [&](TTotais &t, const char *nome) {
            const TSaldosE210 s = SaldosE210(t.debitos + t.ajustes[C::TotalAjusteDeb], 0, 0, t.creditos + t.ajustes[C::TotalAjusteCred], 0, 0, 0,
                                             t.saldoAnterior, t.ajustes[C::Deducoes]);
            if (s.deducoesExcedem)
                g.OcorrenciaDoArquivo(QString::fromUtf8("As deduções da apuração do %1 de %2 excedem o saldo devedor.").arg(QString::fromUtf8(nome), uf));
            return s;
        };
        const TSaldosE210 s = saldos(e.difal, "DIFAL");
        QStringList l = {QStringLiteral("1"), Centavos(e.difal.saldoAnterior), Centavos(e.difal.debitos), Centavos(e.difal.ajustes[C::TotalAjusteDeb])};
        if (comFCP) {
            const TSaldosE210 f = saldos(e.fcp, "FCP");
            l << Centavos(e.difal.creditos) << Centavos(e.difal.ajustes[C::TotalAjusteCred]) << Centavos(s.saldo) << Centavos(e.difal.ajustes[C::Deducoes])
              << Centavos(s.aRecolher) << Centavos(s.credorATransportar) << Centavos(e.difal.ajustes[C::DebEspeciais]) << Centavos(e.fcp.saldoAnterior)
              << Centavos(e.fcp.debitos) << Centavos(e.fcp.ajustes[C::TotalAjusteDeb]) << Centavos(e.fcp.creditos)
              << Centavos(e.fcp.ajustes[C::TotalAjusteCred]) << Centavos(f.saldo) << Centavos(e.fcp.ajustes[C::Deducoes]) << Centavos(f.aRecolher)
              << Centavos(f.credorATransportar) << Centavos(e.fcp.ajustes[C::DebEspeciais]);
        } else {
            // before 2017 the FCP's debits and credits are shown beside the DIFAL's and enter no balance
            l << Centavos(e.fcp.debitos) << Centavos(e.difal.creditos) << Centavos(e.fcp.creditos) << Centavos(e.difal.ajustes[C::TotalAjusteCred])
              << Centavos(s.saldo) << Centavos(e.difal.ajustes[C::Deducoes]) << Centavos(s.aRecolher) << Centavos(s.credorATransportar)
              << Centavos(e.difal.ajustes[C::DebEspeciais]);
        }
        w.Registro(QStringLiteral("E310"), l);
        g.Acompanhamento().Item();
        for (const TAjuste &a : ajustes) {
            w.Registro(QStringLiteral("E311"), a.campos);
            auto p = consulta("select * from [ApuraçãoICMSDifalEFDProcs] where [NumApuraçãoIT] = :Chave order by ID", a.id);
            for (; !p->eof(); p->next())
                w.Registro(QStringLiteral("E312"), {TextoDF(*p, "NúmeroDA"), TextoDF(*p, "NúmeroProc"), TextoDF(*p, "Origem"),
                                                    TextoDF(*p, "DescriçãoProcesso"), TextoDF(*p, "DescriçãoComplementar")});
            auto d = consulta("select * from [ApuraçãoICMSDifalEFDDocs] where [NumApuraçãoIT] = :Chave order by ID", a.id);
            for (; !d->eof(); d->next()) {
                // block 0 describes the participants and items these lines name
                g.Coletor().Participante(TextoDF(*d, "NumEmitente"));
                g.Coletor().Item(TextoDF(*d, "ItemNumref"));
                w.Registro(QStringLiteral("E313"), {TextoDF(*d, "NumEmitente"), TextoDF(*d, "CodDocFiscal"), TextoDF(*d, "Série"), TextoDF(*d, "Subsérie"),
                                                    TextoDF(*d, "Número"), TextoDF(*d, "ChaveNfe"), DiaDF(*d, "Emissão"), TextoDF(*d, "ItemNumref"),
                                                    Centavos(sped::EmCentavos(NumeroDF(*d, "ValorAjuste")))});
            }
        }
        if (!e.apuracao)
            continue;
        g.Acompanhamento().Item();
        auto ob = consulta("select * from [ApuraçãoICMSDifalEFDITOpProp] where [NumApuração] = :Chave order by CodOR, ID", e.numApuracao);
        for (; !ob->eof(); ob->next()) {
            const bool processo = !TextoDF(*ob, "NúmeroProc").isEmpty();
            w.Registro(QStringLiteral("E316"), {TextoDF(*ob, "CodOR"), Centavos(sped::EmCentavos(NumeroDF(*ob, "ValorOR"))), DiaDF(*ob, "VencimentoOR"),
                                                TextoDF(*ob, "CodReceita"), TextoDF(*ob, "NúmeroProc"), processo ? TextoDF(*ob, "Origem") : QString(),
                                                processo ? TextoDF(*ob, "DescriçãoProcesso") : QString(), TextoDF(*ob, "DescriçãoComplementar"),
                                                TextoDF(*ob, "MêsReferência")});
        }
    }
}

}
